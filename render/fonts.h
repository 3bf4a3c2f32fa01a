// The three bitmap fonts of the game: the main font (24-pixel cells, the
// characters 32 to 126) and two capitals fonts (32- and 64-pixel cells, 32
// to 90); measuring, aligned drawing, word wrap and row counting in the main
// font, and two text helpers. A character without a glyph in a font is
// skipped alike when drawing and when measuring.
#pragma once

#include <string>
#include <vector>

// Alignment codes; every negative value acts as ALIGN_START and every
// positive one as ALIGN_END.
enum : int { ALIGN_START = -1, ALIGN_CENTRE = 0, ALIGN_END = 1 };

// One line in the colour, alpha, blend and scale in force; none of them is
// changed. Horizontally the point is the text's left edge, centre or right
// edge; vertically the cell's top, middle or bottom. Result 0.
int DrawMainFont(const std::string& text, int x, int y, int alignX, int alignY);
// The 32-pixel capitals font (imgFontLarge).
int DrawRockFont(const std::string& text, int x, int y, int alignX, int alignY);
// The 64-pixel capitals font (imgFontRock).
int DrawLargeFont(const std::string& text, int x, int y, int alignX, int alignY);

int GetMainFontWidth(const std::string& text);
int GetRockFontWidth(const std::string& text);
int GetLargeFontWidth(const std::string& text);

// The text word-wrapped to `wrapWidth` pixels in the main font, one line
// every 24 pixels down from y; centring 1 centres each line on x, any other
// value starts it at x. A word wider than the whole width gets a line of its
// own. Result 0.
int DrawMainFontWrap(const std::string& text, int x, int y, int wrapWidth, int centring);
// The number of lines DrawMainFontWrap draws for the same text and width,
// at least 1.
int GetMainFontRows(const std::string& text, int wrapWidth);
// The lines themselves, as DrawMainFontWrap draws them.
std::vector<std::string> WrapMainFont(const std::string& text, int wrapWidth);

// The decimal text of a number with "," between groups of three digits.
std::string FormatNumber(const std::string& text);
// The text upper-cased, with every character the capitals fonts lack
// (below the blank or above "Z") replaced by a blank.
std::string StripIllegalChars(const std::string& text);
