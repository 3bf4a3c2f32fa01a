// Gfx/animData.ini and Gfx/tileData.ini, written from the frame layout the
// sheets are drawn with. Lines of comma-separated integers; any line that
// does not begin with a digit is a comment. Lines end with CR LF.
#include <string>
#include <vector>

#include "layout.h"
#include "output.h"

namespace art {
namespace {

// Collects the lines of one table in call order. Comments start with a semicolon, which keeps them
// apart from data lines, whose first character is a digit as long as the first value is not
// negative.
class TLines {
 public:
  void Comment(const std::string& text) { text_ += "; " + text + "\r\n"; }
  void Values(const std::vector<int>& values) {
    std::string line;
    // The comma goes before every value but the first, so no line ends with one.
    for (size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + std::to_string(values[i]);
    text_ += line + "\r\n";
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Lists consecutive frame numbers: Run(40, 4) gives 40, 41, 42, 43. A count of zero gives an empty
// list.
std::vector<int> Run(int first, int count) {
  std::vector<int> frames;
  for (int i = 0; i < count; ++i) frames.push_back(first + i);
  return frames;
}

// An animation row: the delay, the frames, the end mark.
std::vector<int> Row(int delay, const std::vector<int>& frames, int end) {
  std::vector<int> row{delay};
  row.insert(row.end(), frames.begin(), frames.end());
  row.push_back(end);
  return row;
}

// These rows carry no key, so only their position tells them apart. The order differs from the
// sheet's: the push rows come before walking up and down.
std::string AnimData() {
  using namespace nubb;
  // Frame numbers start at 0, so negative end marks cannot be mistaken for frames.
  constexpr int LOOP = -1, kHold = -2;
  TLines t;
  t.Comment("Quarmoth character animations");
  t.Comment("A row: ticks per frame, the frames, then -1 to loop or -2 to hold the last frame.");
  t.Comment("Nubb (nubb.png): idle, walk left, walk right, push left, push right,");
  t.Comment("walk up, walk down, death; the line after the death row is the touch frame.");
  t.Values(Row(24, Run(IDLE, IDLE_FRAMES), LOOP));
  t.Values(Row(3, Run(WALK_LEFT, WALK_FRAMES), LOOP));
  t.Values(Row(3, Run(WALK_RIGHT, WALK_FRAMES), LOOP));
  t.Values(Row(7, Run(PUSH_LEFT, PUSH_FRAMES), LOOP));
  t.Values(Row(7, Run(PUSH_RIGHT, PUSH_FRAMES), LOOP));
  t.Values(Row(3, Run(WALK_UP, WALK_FRAMES), LOOP));
  t.Values(Row(3, Run(WALK_DOWN, WALK_FRAMES), LOOP));
  t.Values(Row(15, Run(DEATH, DEATH_FRAMES), kHold));
  // A single frame number, with neither delay nor end mark.
  t.Values({COLLISION});
  t.Comment("Monsters (nasties.png): style (0 animated), first eye frame, eye x, eye y");
  t.Values({0, nasties::EYE, 10, 6});
  t.Comment("Monster rows: idle, left, right, up, down; then the pulsator row");
  // Both layout namespaces define IDLE, the WALK names and others. Unqualified names here mean
  // nubb's, so dropping the prefix would still compile but write the wrong frames.
  t.Values(Row(15, Run(nasties::IDLE, nasties::IDLE_FRAMES), LOOP));
  t.Values(Row(8, Run(nasties::WALK_LEFT, nasties::WALK_FRAMES), LOOP));
  t.Values(Row(8, Run(nasties::WALK_RIGHT, nasties::WALK_FRAMES), LOOP));
  t.Values(Row(8, Run(nasties::WALK_UP, nasties::WALK_FRAMES), LOOP));
  t.Values(Row(8, Run(nasties::WALK_DOWN, nasties::WALK_FRAMES), LOOP));
  t.Values(Row(12, Run(nasties::PULSATOR, nasties::PULSATOR_FRAMES), LOOP));
  return t.Text();
}

// Unlike the character rows, each row here begins with its map code and gives its frame count, so
// it needs no end mark.
std::string TileData() {
  using namespace anims;
  TLines t;
  t.Comment("Quarmoth tile animations");
  t.Comment("A row: map code, ticks per frame, frame count, the frames of mapAnim.png");
  struct TRow {
    const char* name;
    int code, delay, first, count;
  };
  const TRow rows[] = {
      {"gloop surface", 21, 12, GLOOP, 8},
      {"pressure pad target", 167, 10, PAD_TARGET, 8},
      {"exit switch, live", 35, 10, EXIT_SWITCH, 8},
      {"transporter", 14, 8, TRANSPORTER, 8},
      {"exit, open", 33, 12, EXIT_OPEN, 8},
      {"heart", 23, 14, HEART, 8},
      {"timer reset", 27, 12, TIMER, 8},
      {"arrow up", 17, 12, ARROWS, ARROW_FRAMES},
      {"arrow right", 18, 12, ARROWS + ARROW_FRAMES, ARROW_FRAMES},
      {"arrow down", 19, 12, ARROWS + 2 * ARROW_FRAMES, ARROW_FRAMES},
      {"arrow left", 20, 12, ARROWS + 3 * ARROW_FRAMES, ARROW_FRAMES},
      {"skull", 22, 20, SKULL, SKULL_FRAMES},
      {"cage", 15, 20, CAGE, CAGE_FRAMES},
  };
  for (const TRow& row : rows) {
    t.Comment(row.name);
    // The "arrow right" entry starts at 56 + 4 and is written as 18,12,4,60,61,62,63.
    std::vector<int> values{row.code, row.delay, row.count};
    for (int frame : Run(row.first, row.count)) values.push_back(frame);
    t.Values(values);
  }
  return t.Text();
}

}  // namespace

// Works from the layout constants alone, without reading any picture, so it does not matter
// whether the sheets are drawn before or after it.
void MakeTables(const TOutput& out) {
  SaveText(out, "animData.ini", AnimData());
  SaveText(out, "tileData.ini", TileData());
}

}  // namespace art
