/*
 * Turns the readable text of a level set into a TLevelSet, and writes a set out as text again.
 * TParser cuts the text into lines and walks them with one index, line_, shared by Parse,
 * ParseLevel and ReadRows, so that an error can name the line reached. Each statement line gets
 * its own TLineReader, and the first refusal ends the parse without a set. In the other direction
 * Quote writes the escapes that Quoted reads, ExtraKeys finds characters for codes the built-in
 * keys lack, and SETTINGS serves both the parser and the writer.
 */
#include "cave/level_source.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

#include "cave/map_codes.h"

namespace {

// The settings of a level, by their source names.
struct TSetting {
  const char* name;
  int TLevel::*field;
  // Largest value the parser accepts; the smallest is 0 for every setting.
  int limit;
};
// ParseLevel looks names up here and WriteLevelSource prints the rows in this order, so a new
// setting needs only a new row.
constexpr TSetting SETTINGS[] = {
    {"time", &TLevel::timeLimit, 65535},      {"gloop", &TLevel::gloopSpeed, 255},
    {"doors", &TLevel::doorDelay, 255},       {"monsters", &TLevel::monsterDelay, 255},
    {"difficulty", &TLevel::difficulty, 255}, {"version", &TLevel::version, 65535},
};

// Empty lines are kept, since they end a map and keep the line numbers right: "a\n\nb" gives "a",
// "" and "b". A newline at the very end adds no further line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Reads the words and quoted strings of one statement line.
class TLineReader {
 public:
  // Keeps a reference only, so the line must outlive the reader; TParser passes elements of
  // lines_, which stays unchanged while it parses.
  explicit TLineReader(const std::string& line) : line_(line) {}

  bool AtEnd() {
    SkipSpaces();
    return pos_ >= line_.size();
  }
  bool Word(std::string& word) {
    SkipSpaces();
    word.clear();
    // The cast is needed because isspace is undefined for negative values, which a plain char
    // above 127 can have.
    while (pos_ < line_.size() && !std::isspace(static_cast<unsigned char>(line_[pos_])))
      word.push_back(line_[pos_++]);
    return !word.empty();
  }
  // Leaves value untouched unless the whole word is a decimal number within low..high, both
  // included.
  bool Number(int& value, int low, int high) {
    std::string word;
    if (!Word(word)) return false;
    size_t used = 0;
    long number = 0;
    // stol throws when there are no digits or the number overflows a long; both count as an
    // unreadable number.
    try {
      number = std::stol(word, &used);
    } catch (...) {
      return false;
    }
    // stol stops at the first character it cannot use, so "12a" leaves used at 2 against a size of
    // 3 and is refused. For the same reason a space must separate a number from a following quoted
    // string.
    if (used != word.size() || number < low || number > high) return false;
    value = int(number);
    return true;
  }
  // Gives false if the opening or closing quote is missing or an escape is unknown; text may then
  // hold the part read so far.
  bool Quoted(std::string& text) {
    SkipSpaces();
    text.clear();
    if (pos_ >= line_.size() || line_[pos_] != '"') return false;
    ++pos_;
    while (pos_ < line_.size()) {
      char c = line_[pos_++];
      if (c == '"') return true;
      if (c != '\\') {
        text.push_back(c);
        continue;
      }
      if (pos_ >= line_.size()) return false;
      c = line_[pos_++];
      if (c == 'x') {
        // Exactly two hex digits belong to the escape, so "\x414" yields the byte 0x41 followed by
        // the character 4.
        if (pos_ + 2 > line_.size()) return false;
        const std::string hex = line_.substr(pos_, 2);
        if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
            !std::isxdigit(static_cast<unsigned char>(hex[1])))
          return false;
        text.push_back(static_cast<char>(std::stoi(hex, nullptr, 16)));
        pos_ += 2;
      } else if (c == '"' || c == '\\') {
        text.push_back(c);
      } else {
        return false;
      }
    }
    return false;
  }

 private:
  void SkipSpaces() {
    while (pos_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[pos_]))) ++pos_;
  }
  const std::string& line_;
  size_t pos_ = 0;
};

bool IsComment(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line[first] == '#';
}

bool IsBlank(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

class TParser {
 public:
  // keys_ is a copy, so key statements change the characters for this parse alone and not the
  // shared built-in table.
  TParser(const std::string& text, std::string* error)
      : lines_(SplitLines(text)), error_(error), keys_(DefaultMapKeys()) {}

  std::unique_ptr<TLevelSet> Parse() {
    auto set = std::make_unique<TLevelSet>();
    int scores = 0;
    // ParseLevel moves line_ on to the level's "end", and the increment here then steps past it.
    for (line_ = 0; line_ < lines_.size(); ++line_) {
      const std::string& line = lines_[line_];
      if (IsBlank(line) || IsComment(line)) continue;
      TLineReader reader(line);
      std::string word;
      reader.Word(word);
      if (word == "title" || word == "creator") {
        std::string& text = word == "title" ? set->title : set->creator;
        const size_t limit = word == "title" ? TITLE_FIELD - 1 : CREATOR_FIELD - 1;
        if (!reader.Quoted(text) || !reader.AtEnd()) return Fail("expected " + word + " \"text\"");
        // The limit counts bytes after the escapes are decoded, so \x41 counts as one.
        if (text.size() > limit) return Fail(word + " longer than " + std::to_string(limit));
      } else if (word == "key") {
        std::string character;
        int code = 0;
        // One byte exactly, so a character that UTF-8 encodes in several bytes is refused.
        if (!reader.Word(character) || character.size() != 1 ||
            !reader.Number(code, 0, NUM_MAP_CODES - 1) || !reader.AtEnd())
          return Fail("expected key <character> <code 0..168>");
        // Takes effect from here on: it must stand before the levels that use it, and holds for
        // all later ones. Inside a level a key statement is unknown.
        keys_[character[0]] = code;
      } else if (word == "score") {
        if (scores == HISCORE_ENTRIES) return Fail("more than 20 scores");
        std::string name;
        if (!reader.Number(set->hiScores[scores], INT32_MIN, INT32_MAX) ||
            !reader.Number(set->hiFirst[scores], 0, 255) ||
            !reader.Number(set->hiLast[scores], 0, 255) || !reader.Quoted(name) || !reader.AtEnd())
          return Fail("expected score <points> <first 0..255> <last 0..255> \"name\"");
        // The name is checked before it is stored, and scores rises only after a complete entry,
        // so entries fill the table in the order of the text.
        if (name.size() > size_t(HISCORE_NAME_FIELD - 1)) return Fail("name longer than 31");
        set->hiNames[scores++] = name;
      } else if (word == "level") {
        if (!reader.AtEnd()) return Fail("level takes nothing more");
        if (set->levels.size() == size_t(MAX_LEVELS)) return Fail("more than 255 levels");
        set->levels.emplace_back();
        // ParseLevel has already written the reason, so calling Fail here would overwrite it.
        if (!ParseLevel(set->levels.back())) return nullptr;
      } else {
        return Fail("unknown statement '" + word + "'");
      }
    }
    if (set->levels.empty()) {
      line_ = lines_.size() - 1;
      return Fail("no levels");
    }
    set->numLevels = int(set->levels.size());
    return set;
  }

 private:
  // Returns nullptr so that Parse can return the result directly as an empty pointer. line_ counts
  // from 0, the message from 1. A null error_ drops the reason.
  std::nullptr_t Fail(const std::string& reason) {
    if (error_) *error_ = "line " + std::to_string(line_ + 1) + ": " + reason;
    return nullptr;
  }

  // The same report for the methods that return bool.
  bool Refuse(const std::string& reason) {
    Fail(reason);
    return false;
  }

  // From the line after "level" up to its "end".
  bool ParseLevel(TLevel& level) {
    bool haveMap = false;
    for (++line_; line_ < lines_.size(); ++line_) {
      const std::string& line = lines_[line_];
      if (IsBlank(line) || IsComment(line)) continue;
      TLineReader reader(line);
      std::string word;
      reader.Word(word);
      if (word == "end") {
        if (!haveMap) return Refuse("level without a map");
        std::string why;
        // Checked only at "end", because transporter and pad records may come before or after the
        // map they refer to.
        if (!CheckLevel(level, &why)) return Refuse(why);
        return true;
      }
      if (word == "map" || word == "codes") {
        if (haveMap) return Refuse("second map");
        if (!reader.AtEnd()) return Refuse(word + " takes nothing more");
        // ReadRows stops on the empty line after the rows, and the loop's increment then passes
        // it.
        if (!(word == "map" ? ReadCharacterRows(level) : ReadCodeRows(level))) return false;
        haveMap = true;
        continue;
      }
      if (word == "transporter" || word == "pad") {
        const bool transporter = word == "transporter";
        // Both kinds of record have the same form, so count and record point into the arrays of
        // the kind at hand and the rest is shared.
        int& count = transporter ? level.numTrans : level.numPads;
        if (count == MAX_RECORDS) return Refuse("more than 64 " + word + " records");
        int* record = transporter ? level.trans[count] : level.pads[count];
        for (int v = 0; v < 4; ++v)
          if (!reader.Number(record[v], 0, 255))
            return Refuse("expected " + word + " <x> <y> <x> <y>");
        if (!reader.AtEnd()) return Refuse("expected " + word + " <x> <y> <x> <y>");
        ++count;
        continue;
      }
      bool known = false;
      for (const TSetting& setting : SETTINGS) {
        if (word != setting.name) continue;
        known = true;
        // A setting given twice keeps the later value.
        if (!reader.Number(level.*setting.field, 0, setting.limit) || !reader.AtEnd())
          return Refuse("expected " + word + " <0.." + std::to_string(setting.limit) + ">");
      }
      if (!known) return Refuse("unknown statement '" + word + "' in a level");
    }
    // No "end" was found, so the error is reported on the last line of the text.
    line_ = lines_.size() - 1;
    return Refuse("level without end");
  }

  // Rows of cells from the next line up to an empty line; each row is split
  // by `cells`, which gives false on a cell it cannot read.
  template <typename SplitRow>
  bool ReadRows(TLevel& level, SplitRow cells) {
    int y = 0;
    // Comments are not skipped here, since '#' is a built-in map character. A statement straight
    // after the rows, without an empty line between, would be read as another row.
    for (++line_; line_ < lines_.size() && !IsBlank(lines_[line_]); ++line_, ++y) {
      // Refused before the row is stored, so y stays within the map array; the column check below
      // does the same for x.
      if (y == MAX_CAVE_SIZE) return Refuse("more than 64 rows");
      std::vector<int> row;
      if (!cells(lines_[line_], row)) return false;
      if (row.size() > size_t(MAX_CAVE_SIZE)) return Refuse("more than 64 columns");
      // The first row sets the width and the others must match it: after "#@.*.E#", which gives 7,
      // a row of 6 is refused.
      if (y == 0) level.width = int(row.size());
      if (int(row.size()) != level.width) return Refuse("row of another width");
      for (int x = 0; x < level.width; ++x) level.map[x][y] = row[x];
    }
    level.height = y;
    if (y == 0) return Refuse("empty map");
    return true;
  }

  bool ReadCharacterRows(TLevel& level) {
    return ReadRows(level, [this](const std::string& text, std::vector<int>& row) {
      // Spaces are not trimmed, and no key can stand for one because Word skips them, so a stray
      // space in a row is an error.
      for (char c : text) {
        const auto key = keys_.find(c);
        if (key == keys_.end()) return Refuse(std::string("unknown map character '") + c + "'");
        row.push_back(key->second);
      }
      return true;
    });
  }

  bool ReadCodeRows(TLevel& level) {
    return ReadRows(level, [this](const std::string& text, std::vector<int>& row) {
      TLineReader reader(text);
      while (!reader.AtEnd()) {
        int code = 0;
        if (!reader.Number(code, 0, NUM_MAP_CODES - 1)) return Refuse("expected codes 0..168");
        row.push_back(code);
      }
      return true;
    });
  }

  std::vector<std::string> lines_;
  std::string* error_;
  std::map<char, int> keys_;
  // Index from 0 of the line being read.
  size_t line_ = 0;
};

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      // Control characters must be escaped: a raw newline would split the statement in two and a
      // raw '\r' would be dropped by SplitLines.
      out += c;
    } else if (byte < 32 || byte >= 127) {
      // Room for a backslash, 'x', two digits and the terminating zero. The unsigned byte keeps
      // the value at two digits.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Characters for the codes the built-in keys lack, from the printable ones
// left over; codes beyond what is left get none.
std::map<int, char> ExtraKeys(const TLevelSet& set) {
  std::set<char> used;
  for (const auto& [character, code] : DefaultMapKeys()) used.insert(character);
  std::map<int, char> byCode;
  for (const auto& [character, code] : DefaultMapKeys()) byCode[code] = character;
  std::map<int, char> extra;
  char next = '!';
  for (const TLevel& level : set.levels) {
    for (int y = 0; y < level.height; ++y) {
      for (int x = 0; x < level.width; ++x) {
        const int code = level.map[x][y];
        // Codes get characters in the order they first appear, level by level and row by row. The
        // first gets '!' and the second '$', since '"' is skipped and '#' is taken.
        if (byCode.count(code) || extra.count(code)) continue;
        while (next <= '~' && (used.count(next) || next == '"')) ++next;
        if (next > '~') continue;
        extra[code] = next;
        used.insert(next++);
      }
    }
  }
  return extra;
}

}  // namespace

const std::map<char, int>& DefaultMapKeys() {
  // Built on the first call and kept to the end of the program. Each code appears once, so turning
  // the table round into code to character loses nothing.
  static const std::map<char, int> keys = {
      {'.', EMPTY},
      {'*', GEM},
      {':', EARTH},
      {'o', BOULDER},
      {'e', EGG},
      {'W', SAFE_1},
      {'X', SAFE_2},
      {'Y', SAFE_3},
      {'Z', SAFE_4},
      {'w', KEY_1},
      {'x', KEY_2},
      {'y', KEY_3},
      {'z', KEY_4},
      {'T', TRANSPORTER},
      {'C', CAGE},
      {'_', INVISIBLE_WALL},
      {'^', ARROW_UP},
      {'>', ARROW_RIGHT},
      {'v', ARROW_DOWN},
      {'<', ARROW_LEFT},
      {'g', GLOOP},
      {'K', SKULL},
      {'h', HEART},
      {'|', TIME_DOOR_CLOSED},
      {'/', TIME_DOOR_OPEN},
      {'d', DOOR_SWITCH},
      {'t', TIMER_RESET},
      {'~', BLOCKADE_OPEN},
      {'=', BLOCKADE_CLOSED},
      {'p', PRESSURE_PAD},
      {'m', MAP},
      {'E', EXIT_CLOSED},
      {'s', EXIT_SWITCH_IDLE},
      {'1', TASK_DOOR_GEMS},
      {'2', TASK_DOOR_SAFES},
      {'3', TASK_DOOR_TRANSPORTERS},
      {'4', TASK_DOOR_MONSTERS},
      {'5', TASK_DOOR_PULSATORS},
      {'B', BONUS_LETTER_1},
      {'O', BONUS_LETTER_2},
      {'N', BONUS_LETTER_3},
      {'U', BONUS_LETTER_4},
      {'S', BONUS_LETTER_5},
      {'%', WALL_SET1},
      {'#', WALL_SET0},
      {'H', WALL_SET3},
      {'+', WALL_SET2},
      {'@', PLAYER},
      {'&', PULSATOR},
  };
  return keys;
}

std::unique_ptr<TLevelSet> ParseLevelSource(const std::string& text, std::string* error) {
  return TParser(text, error).Parse();
}

std::string WriteLevelSource(const TLevelSet& set) {
  std::ostringstream out;
  out << "# Quarmoth level set\n";
  out << "title " << Quote(set.title) << "\n";
  out << "creator " << Quote(set.creator) << "\n";

  std::map<int, char> keys;
  for (const auto& [character, code] : DefaultMapKeys()) keys[code] = character;
  for (const auto& [code, character] : ExtraKeys(set)) {
    out << "key " << character << " " << code << "\n";
    keys[code] = character;
  }

  // Entries are written up to the last used one, with empty ones in between, because the parser
  // places them by order alone. If entries 0 and 2 are used, three lines are written.
  int lastScore = -1;
  for (int i = 0; i < HISCORE_ENTRIES; ++i)
    if (set.hiScores[i] != 0 || set.hiFirst[i] != 0 || set.hiLast[i] != 0 ||
        !set.hiNames[i].empty())
      lastScore = i;
  for (int i = 0; i <= lastScore; ++i)
    out << "score " << set.hiScores[i] << " " << set.hiFirst[i] << " " << set.hiLast[i] << " "
        << Quote(set.hiNames[i]) << "\n";

  for (const TLevel& level : set.levels) {
    out << "\nlevel\n";
    for (const TSetting& setting : SETTINGS)
      out << setting.name << " " << level.*setting.field << "\n";
    // One code without a character switches the whole level to numbers, since a level takes a
    // single map in one form.
    bool allKeyed = true;
    for (int y = 0; y < level.height; ++y)
      for (int x = 0; x < level.width; ++x) allKeyed = allKeyed && keys.count(level.map[x][y]);
    out << (allKeyed ? "map\n" : "codes\n");
    for (int y = 0; y < level.height; ++y) {
      for (int x = 0; x < level.width; ++x) {
        if (allKeyed)
          out << keys[level.map[x][y]];
        else
          out << (x ? " " : "") << level.map[x][y];
      }
      out << "\n";
    }
    // This empty line ends the rows; without it the next statement would be read as part of the
    // map.
    out << "\n";
    for (int t = 0; t < level.numTrans; ++t)
      out << "transporter " << level.trans[t][0] << " " << level.trans[t][1] << " "
          << level.trans[t][2] << " " << level.trans[t][3] << "\n";
    for (int p = 0; p < level.numPads; ++p)
      out << "pad " << level.pads[p][0] << " " << level.pads[p][1] << " " << level.pads[p][2] << " "
          << level.pads[p][3] << "\n";
    out << "end\n";
  }
  return out.str();
}
