// The generated keyboard layouts, read the way the game reads a layout file:
// every key a player can bind has a name in every layout, the name can be
// drawn in the main font and fits its button, and each layout names the keys
// by what its own keyboard prints in that place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/image.h"

namespace {

const std::string DATA = std::string(QUARMOTH_BINARY_DIR) + "/data/";
const std::filesystem::path KEY_MAPS = DATA + "Key Maps/Linux";

const char* const LAYOUTS[] = {"United Kingdom", "United States", "Germany", "France"};

// The codes the controller-mapping dialog can capture.
std::vector<int> CapturableCodes() {
  std::vector<int> codes = {8, 9, 27};
  for (int c = 32; c <= 40; ++c) codes.push_back(c);
  for (int c = 48; c <= 57; ++c) codes.push_back(c);
  for (int c = 65; c <= 92; ++c) codes.push_back(c);
  for (int c = 96; c <= 107; ++c) codes.push_back(c);
  codes.push_back(109);
  for (int c = 111; c <= 123; ++c) codes.push_back(c);
  for (int c : {160, 161, 162, 164}) codes.push_back(c);
  for (int c = 186; c <= 192; ++c) codes.push_back(c);
  for (int c : {219, 221, 222, 226}) codes.push_back(c);
  return codes;
}

// The key-code line's number: leading blanks, an optional sign, then the
// digits up to the first other character; 0 without digits.
int ReadCode(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  int sign = 1;
  if (line[i] == '+' || line[i] == '-') sign = line[i++] == '-' ? -1 : 1;
  int value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    value = value * 10 + line[i] - '0';
  return sign * value;
}

struct TLayoutFile {
  bool opened = false;
  std::vector<std::string> lines;
  std::map<int, std::string> names;
  std::vector<int> codes;  // in file order, repeats included
};

// A line ends at a line feed or a zero byte; carriage returns are dropped
// wherever they stand. Lines pair up as a code, then its name.
TLayoutFile ReadLayout(const std::string& country) {
  TLayoutFile file;
  std::ifstream in(KEY_MAPS / (country + ".keymap"), std::ios::binary);
  file.opened = static_cast<bool>(in);
  std::string line;
  bool pending = false;
  for (char c; in.get(c);) {
    if (c == '\r') continue;
    if (c == '\n' || c == '\0') {
      file.lines.push_back(line);
      line.clear();
      pending = false;
    } else {
      line += c;
      pending = true;
    }
  }
  if (pending) file.lines.push_back(line);
  for (size_t i = 0; i < file.lines.size(); i += 2) {
    const int code = ReadCode(file.lines[i]);
    file.codes.push_back(code);
    file.names[code] = i + 1 < file.lines.size() ? file.lines[i + 1] : "";
  }
  return file;
}

// Glyph widths of the main font as the game measures them: one more than the
// rightmost column holding any visible pixel; the space advances 8.
class TMainFont {
 public:
  TMainFont() {
    image_ = plat::LoadAnimImage(DATA + "Gfx/fontMain.png", 24, 24, 0, 95);
    if (!image_) return;
    widths_.assign(95, 0);
    widths_[0] = 8;
    for (int g = 1; g < 95; ++g) {
      plat::TFrameLock lock(*image_, g);
      for (int x = 23; x >= 0 && !widths_[g]; --x)
        for (int y = 0; y < 24; ++y)
          if (lock.ReadAlpha(x, y) != 0) {
            widths_[g] = x + 1;
            break;
          }
    }
  }
  bool Loaded() const { return image_ != nullptr; }
  int Width(const std::string& text) const {
    int width = 0;
    for (unsigned char c : text)
      if (c >= 32 && c <= 126) width += widths_[c - 32];
    return width;
  }

 private:
  plat::ImageRef image_;
  std::vector<int> widths_;
};

TEST(KeyMapFolderTest, HoldsEveryShippedLayoutAndNoSavedChoice) {
  std::set<std::string> stems;
  for (const auto& entry : std::filesystem::directory_iterator(KEY_MAPS))
    if (entry.path().extension() == ".keymap") stems.insert(entry.path().stem().string());
  for (const char* country : LAYOUTS) EXPECT_TRUE(stems.count(country)) << country;
  // Without a saved choice the game starts on "United Kingdom"; a shipped
  // choice file would override that for every player.
  EXPECT_FALSE(std::filesystem::exists(KEY_MAPS / "config"));
}

class LayoutTest : public testing::TestWithParam<const char*> {};

TEST_P(LayoutTest, NamesEveryCapturableKeyOnce) {
  const TLayoutFile file = ReadLayout(GetParam());
  ASSERT_TRUE(file.opened);
  EXPECT_EQ(file.lines.size() % 2, 0u) << "a key code without its name line";
  std::set<int> seen;
  for (int code : file.codes) {
    EXPECT_GE(code, 1) << "a key-code line that reads as " << code;
    EXPECT_LE(code, 254);
    EXPECT_TRUE(seen.insert(code).second) << "code " << code << " is given twice";
  }
  std::map<std::string, int> owner;
  for (int code : CapturableCodes()) {
    const auto it = file.names.find(code);
    ASSERT_NE(it, file.names.end()) << "code " << code << " has no name";
    EXPECT_FALSE(it->second.empty()) << "code " << code;
    const auto [other, fresh] = owner.emplace(it->second, code);
    EXPECT_TRUE(fresh) << "codes " << other->second << " and " << code << " are both \""
                       << it->second << "\"";
  }
}

TEST_P(LayoutTest, NamesAreDrawableAndFitTheirButtons) {
  const TLayoutFile file = ReadLayout(GetParam());
  ASSERT_TRUE(file.opened);
  const TMainFont font;
  ASSERT_TRUE(font.Loaded());
  // The mapping dialog's key buttons are 128 pixels wide; leave room for
  // the border on both sides.
  constexpr int ROOM = 120;
  for (const auto& [code, name] : file.names) {
    for (unsigned char c : name)
      EXPECT_TRUE(c >= 32 && c <= 126)
          << "code " << code << " \"" << name << "\" holds a character the main font lacks";
    EXPECT_LE(font.Width(name), ROOM) << "code " << code << " \"" << name << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(KeyMaps, LayoutTest, testing::ValuesIn(LAYOUTS),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase(name, ' ');
                           return name;
                         });

// Codes stand for physical places, named after the US keyboard; each layout
// must name the key its own keyboard has there.
struct TPlace {
  const char* country;
  int code;
  const char* name;
};

const TPlace PLACES[] = {
    {"United Kingdom", 65, "A"},
    {"United Kingdom", 220, "#"},
    {"United Kingdom", 226, "\\"},
    {"United Kingdom", 192, "`"},
    {"United Kingdom", 32, "Space"},
    {"United States", 220, "\\"},
    {"United States", 222, "'"},
    {"United States", 89, "Y"},
    {"Germany", 89, "Z"},
    {"Germany", 90, "Y"},
    {"Germany", 186, "O Umlaut"},
    {"Germany", 222, "A Umlaut"},
    {"Germany", 219, "U Umlaut"},
    {"Germany", 191, "-"},
    {"Germany", 226, "<"},
    {"Germany", 162, "Left Strg"},
    {"France", 65, "Q"},
    {"France", 81, "A"},
    {"France", 87, "Z"},
    {"France", 90, "W"},
    {"France", 77, ","},
    {"France", 186, "M"},
    {"France", 49, "1"},
    {"France", 27, "Echap"},
};

TEST(LayoutPlaceTest, EachLayoutNamesTheKeyItsKeyboardHasThere) {
  std::map<std::string, TLayoutFile> files;
  for (const TPlace& place : PLACES) {
    auto it = files.find(place.country);
    if (it == files.end()) it = files.emplace(place.country, ReadLayout(place.country)).first;
    EXPECT_EQ(it->second.names[place.code], place.name) << place.country << ", code " << place.code;
  }
}

}  // namespace
