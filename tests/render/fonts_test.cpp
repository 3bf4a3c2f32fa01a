// The three fonts: measuring, alignment, glyph placement, word wrap and the
// row count, and the two text helpers.
#include "render/fonts.h"

#include <map>

#include "media/assets.h"
#include "render_test.h"

namespace {

// Checks text measuring, alignment, drawing and wrapping against the test's glyph widths, then two
// helpers that work on strings alone. One draw call is one glyph, whose frame is the character
// code less 32, so text can be read back from the calls. Measuring and drawing must agree on which
// characters count and how wide they are: a character without a glyph adds no width and leaves no
// gap.
class FontsTest : public TRenderTest {
 protected:
  // The glyphs drawn, as text per line top (a drawn space included).
  std::map<int, std::string> DrawnLines() {
    // A std::map keeps the lines in order of their tops, and characters join a line in drawing
    // order.
    std::map<int, std::string> lines;
    for (const plat::TDrawCall& call : CallsOf(imgFontSmall))
      lines[int(call.y)].push_back(char(call.frame + 32));
    return lines;
  }
};

TEST_F(FontsTest, WidthIsTheSumOfTheAdvances) {
  EXPECT_EQ(GetMainFontWidth(""), 0);
  // 5 for the j and 20 for the W; the next one is 10 + 8 + 10 with its space.
  EXPECT_EQ(GetMainFontWidth("jW"), 25);
  EXPECT_EQ(GetMainFontWidth("a b"), 28);
  EXPECT_EQ(GetRockFontWidth("AB C"), 16 + 16 + 10 + 16);
  EXPECT_EQ(GetLargeFontWidth("A B"), 40 + 20 + 40);
}

struct TAlignCase {
  // Values beyond the named ones count by sign in the cases below: negative starts at the point,
  // positive ends there.
  int alignX, alignY;
  int left, top;
};

TEST_F(FontsTest, AlignmentPlacesTheFirstGlyph) {
  // "jW" is 25 wide; the main font's cell is 24 high.
  const TAlignCase cases[] = {
      {ALIGN_START, ALIGN_START, 100, 50},
      {ALIGN_CENTRE, ALIGN_CENTRE, 88, 38},
      {ALIGN_END, ALIGN_END, 75, 26},
      {-7, 3, 100, 26},
      {5, -2, 75, 50},
  };
  // Centred, the 25 pixels begin at 100 - 12 = 88 and the 24 rows at 50 - 12 = 38.
  for (const TAlignCase& c : cases) {
    ClearCalls();
    DrawMainFont("jW", 100, 50, c.alignX, c.alignY);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].x, c.left) << c.alignX << "," << c.alignY;
    EXPECT_EQ(Calls()[0].y, c.top) << c.alignX << "," << c.alignY;
    EXPECT_EQ(Calls()[1].x, c.left + 5);
  }
}

TEST_F(FontsTest, EachFontUsesItsOwnImageAndCell) {
  DrawLargeFont("A", 100, 100, ALIGN_START, ALIGN_END);
  DrawRockFont("A", 100, 100, ALIGN_CENTRE, ALIGN_CENTRE);
  ASSERT_EQ(Calls().size(), 2u);
  // DrawLargeFont draws from imgFontRock and DrawRockFont from imgFontLarge. The heights are 64
  // (100 - 64 = 36) and 32 (100 - 16 = 84).
  EXPECT_EQ(Calls()[0].image, imgFontRock);
  EXPECT_EQ(Calls()[0].y, 36);
  EXPECT_EQ(Calls()[1].image, imgFontLarge);
  EXPECT_EQ(Calls()[1].x, 92);
  EXPECT_EQ(Calls()[1].y, 84);
  EXPECT_EQ(Calls()[1].frame, 'A' - 32);
}

TEST_F(FontsTest, DrawingLeavesTheStateAsTheCallerSetIt) {
  // Unusual values throughout, so that a reset shows. Unlike DrawBorder, text drawing also leaves
  // the scale as it was.
  plat::SetColor(1, 2, 3);
  plat::SetAlpha(0.25f);
  plat::SetScale(2, 2);
  DrawMainFont("Hi", 0, 0, ALIGN_START, ALIGN_START);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].state.red, 1);
  EXPECT_FLOAT_EQ(Calls()[0].state.alpha, 0.25f);
  EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.25f);
  float sx, sy;
  plat::GetScale(sx, sy);
  EXPECT_EQ(sx, 2.0f);
}

TEST_F(FontsTest, CharactersWithoutAGlyphAreSkipped) {
  // 127 and the byte 0xE9 are outside the main font; lower case and "_"
  // are outside the capitals fonts.
  const std::string text = std::string("A\x7f") + "\xE9" + "\x01" + "B";
  EXPECT_EQ(GetMainFontWidth(text), 20);
  DrawMainFont(text, 0, 0, ALIGN_START, ALIGN_START);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[1].frame, 'B' - 32);
  // The B follows the A at once: skipped characters leave no gap.
  EXPECT_EQ(Calls()[1].x, 10);
  EXPECT_EQ(GetRockFontWidth("a_Z"), 16);
  EXPECT_EQ(GetLargeFontWidth("[Z]"), 40);
  ClearCalls();
  DrawRockFont("a_Z", 0, 0, ALIGN_CENTRE, ALIGN_START);
  ASSERT_EQ(Calls().size(), 1u);
  // Centring uses the 16 pixels of the Z alone.
  EXPECT_EQ(Calls()[0].x, -8);
}

struct TWrapCase {
  const char* what;
  const char* text;
  // Greatest line width in pixels; a single word may be wider.
  int width;
  std::vector<std::string> lines;
};

// With the test widths: "one" and "two" 30, "three" 50, a space 8, so
// "one two" is 68 wide and "one two three" 126.
const TWrapCase WRAP_CASES[] = {
    {"two words fit, the third goes below", "one two three", 68, {"one two", "three"}},
    {"as wide as the width stays on one line", "one two", 68, {"one two"}},
    {"one pixel short breaks", "one two", 67, {"one", "two"}},
    {"empty text is one empty row", "", 100, {""}},
    {"spaces alone are one empty row", "    ", 100, {""}},
    {"ends are trimmed", "  one two \t", 200, {"one two"}},
    {"a double space stays inside the line", "A  B", 200, {"A  B"}},
    {"a double space at a break vanishes", "one  two", 40, {"one", "two"}},
    {"an oversized word gets its own line", "a WWWWWWWWWW b", 50, {"a", "WWWWWWWWWW", "b"}},
    {"an oversized first word too", "WWWWWWWWWW b c", 50, {"WWWWWWWWWW", "b c"}},
    {"an oversized word after a double space", "a  WWWWWWWWWW", 50, {"a", "WWWWWWWWWW"}},
    {"every word oversized", "WWW WWW", 10, {"WWW", "WWW"}},
    {"a zero width still ends", "ab cd", 0, {"ab", "cd"}},
};

TEST_F(FontsTest, WrapBreaksLinesAndTheRowCountAgrees) {
  for (const TWrapCase& c : WRAP_CASES) {
    EXPECT_EQ(WrapMainFont(c.text, c.width), c.lines) << c.what;
    EXPECT_EQ(GetMainFontRows(c.text, c.width), int(c.lines.size())) << c.what;
    // What is drawn: the same lines, 24 pixels apart from y.
    ClearCalls();
    DrawMainFontWrap(c.text, 10, 100, c.width, 0);
    std::map<int, std::string> expected;
    // Empty rows have no glyphs, so they are left out here although they count as rows.
    for (size_t k = 0; k < c.lines.size(); ++k)
      if (!c.lines[k].empty()) expected[100 + 24 * int(k)] = c.lines[k];
    EXPECT_EQ(DrawnLines(), expected) << c.what;
  }
}

TEST_F(FontsTest, WrappedLinesStartAtXOrAreCentredOnIt) {
  DrawMainFontWrap("one two three", 300, 0, 68, 0);
  const auto started = CallsOf(imgFontSmall);
  EXPECT_EQ(started.front().x, 300);
  EXPECT_EQ(started.back().x, 300 + 40);  // the "e" of "three"
  ClearCalls();
  DrawMainFontWrap("one two three", 300, 0, 68, 1);
  const auto centred = CallsOf(imgFontSmall);
  // The lines are centred one by one: half of 68 is 34, half of 50 is 25.
  EXPECT_EQ(centred.front().x, 300 - 34);
  EXPECT_EQ(centred.back().x, 300 - 25 + 40);
  EXPECT_EQ(centred.back().y, 24);
  // Any other value than 1 starts the lines at x, as an alignment would not.
  ClearCalls();
  DrawMainFontWrap("one", 300, 0, 68, -1);
  EXPECT_EQ(Calls().front().x, 300);
}

TEST(FormatNumber, GroupsOfThree) {
  const std::pair<const char*, const char*> cases[] = {
      {"7", "7"},          {"999", "999"},        {"1000", "1,000"},
      {"12345", "12,345"}, {"100000", "100,000"}, {"1000000", "1,000,000"},
      {"0", "0"},          {"-1234", "-1,234"},
  };
  // The minus sign is not a digit, so -1234 gets one comma and none after the sign.
  for (auto [text, formatted] : cases) EXPECT_EQ(FormatNumber(text), formatted) << text;
}

TEST(StripIllegalChars, CapitalsAndBlanks) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ann-Marie_1", "ANN-MARIE 1"},
      {"Ren\xE9", "REN "},  // an accented letter of one byte
      {"a{b}~", "A B  "},
      {"tab\tend", "TAB END"},
      {"", ""},
      {"ZED 90!", "ZED 90!"},
  };
  for (const auto& [text, stripped] : cases) {
    EXPECT_EQ(StripIllegalChars(text), stripped) << text;
    // One character in, one out: an unusable one becomes a space and is not dropped.
    EXPECT_EQ(StripIllegalChars(text).size(), text.size());
  }
}

}  // namespace
