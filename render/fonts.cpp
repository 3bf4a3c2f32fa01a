#include "render/fonts.h"

#include <span>

#include "media/assets.h"
#include "platform/graphics.h"

namespace {

constexpr int LINE_HEIGHT = 24;

struct TFont {
  const plat::ImageRef& image;
  std::span<const int> widths;  // one per glyph; glyph g is the character 32 + g
  int cell;
};

TFont MainFont() {
  return {imgFontSmall, fontWidthSmall, 24};
}
TFont RockFont() {
  return {imgFontLarge, fontWidthLarge, 32};
}
TFont LargeFont() {
  return {imgFontRock, fontWidthRock, 64};
}

// The glyph of a character, -1 when the font has none.
int Glyph(const TFont& font, char c) {
  const int glyph = int(static_cast<unsigned char>(c)) - 32;
  return glyph >= 0 && glyph < int(font.widths.size()) ? glyph : -1;
}

int Width(const TFont& font, const std::string& text) {
  int width = 0;
  for (char c : text) {
    const int glyph = Glyph(font, c);
    if (glyph >= 0) width += font.widths[glyph];
  }
  return width;
}

// Moves a position by the alignment: 0 by half the extent (rounded down),
// above 0 by all of it.
int Align(int at, int code, int extent) {
  if (code == 0) return at - extent / 2;
  if (code > 0) return at - extent;
  return at;
}

int DrawLine(const TFont& font, const std::string& text, int x, int y, int alignX, int alignY) {
  x = Align(x, alignX, Width(font, text));
  y = Align(y, alignY, font.cell);
  for (char c : text) {
    const int glyph = Glyph(font, c);
    if (glyph < 0) continue;
    plat::DrawImage(font.image, float(x), float(y), glyph);
    x += font.widths[glyph];
  }
  return 0;
}

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// Without leading and trailing characters of codes 0 to 32.
std::string Trim(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace

int DrawMainFont(const std::string& text, int x, int y, int alignX, int alignY) {
  return DrawLine(MainFont(), text, x, y, alignX, alignY);
}

int DrawRockFont(const std::string& text, int x, int y, int alignX, int alignY) {
  return DrawLine(RockFont(), text, x, y, alignX, alignY);
}

int DrawLargeFont(const std::string& text, int x, int y, int alignX, int alignY) {
  return DrawLine(LargeFont(), text, x, y, alignX, alignY);
}

int GetMainFontWidth(const std::string& text) {
  return Width(MainFont(), text);
}

int GetRockFontWidth(const std::string& text) {
  return Width(RockFont(), text);
}

int GetLargeFontWidth(const std::string& text) {
  return Width(LargeFont(), text);
}

std::vector<std::string> WrapMainFont(const std::string& text, int wrapWidth) {
  std::vector<std::string> lines;
  // Every word is followed by a space, the last one too.
  std::string remaining = Trim(text) + " ";
  bool usedUp = false;
  while (!usedUp) {
    std::string line;
    for (;;) {
      const size_t space = remaining.find(' ');
      if (space == std::string::npos) {
        usedUp = true;
        break;
      }
      const std::string word = remaining.substr(0, space);
      // A line holding no word yet takes the next one whatever its width,
      // so an oversized word stands on a line of its own.
      const bool lineEmpty = Trim(line).empty();
      if (!lineEmpty && GetMainFontWidth(line + word) > wrapWidth) break;
      line += word + " ";
      remaining.erase(0, space + 1);
    }
    lines.push_back(Trim(line));
  }
  return lines;
}

int DrawMainFontWrap(const std::string& text, int x, int y, int wrapWidth, int centring) {
  const int alignX = centring == 1 ? ALIGN_CENTRE : ALIGN_START;
  for (const std::string& line : WrapMainFont(text, wrapWidth)) {
    DrawMainFont(line, x, y, alignX, ALIGN_START);
    y += LINE_HEIGHT;
  }
  return 0;
}

int GetMainFontRows(const std::string& text, int wrapWidth) {
  return int(WrapMainFont(text, wrapWidth).size());
}

std::string FormatNumber(const std::string& text) {
  // A sign stays in front of the grouped digits.
  if (!text.empty() && text[0] == '-') return "-" + FormatNumber(text.substr(1));
  std::string result;
  int taken = 0;
  for (size_t i = text.size(); i > 0; --i) {
    result.insert(result.begin(), text[i - 1]);
    if (++taken % 3 == 0 && i > 1) result.insert(result.begin(), ',');
  }
  return result;
}

std::string StripIllegalChars(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    const int code = static_cast<unsigned char>(c);
    if (code < 32 || code > 90) c = ' ';
  }
  return result;
}
