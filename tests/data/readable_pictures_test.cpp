// The pictures the game tints, and the frame round the screen, as the game
// draws them: a tinted font or overlay picture shows its tint's own colour,
// not a darker one, and the frame's corners leave the corner texts clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/image.h"

namespace {

const std::string GFX = std::string(QUARMOTH_BINARY_DIR) + "/data/Gfx/";

struct TRgb {
  double red, green, blue;  // 0..255
};

struct TLab {
  double l, a, b;
};

// CIE L*a*b* (D65) of an sRGB colour.
TLab ToLab(const TRgb& c) {
  auto linear = [](double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double r = linear(c.red), g = linear(c.green), b = linear(c.blue);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const TRgb& one, const TRgb& two) {
  const TLab p = ToLab(one), q = ToLab(two);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

// A font or picture with the tints the game draws it in.
struct TTinted {
  const char* file;
  int cell;    // 0: a single picture
  int frames;  // glyphs of a font
  std::vector<TRgb> tints;
};

void PrintTo(const TTinted& spec, std::ostream* out) {
  *out << spec.file;
}

// Every colour the drawing code sets before drawing each of them.
const TTinted TINTED[] = {
    // Labels, lists and corner lines in white, greyed-out dialogue labels,
    // the yellow hall-of-fame rows, reminder, position line and door count,
    // the entry just made, and the HUD's box and bar labels.
    {"fontMain.png",
     24,
     95,
     {{255, 255, 255},
      {64, 64, 64},
      {255, 255, 0},
      {160, 205, 255},
      {192, 255, 255},
      {255, 255, 128}}},
    // The HUD's score, level and lives.
    {"fontRock.png", 32, 59, {{255, 255, 255}}},
    // Intro, bonus table, pause and welcome: white, yellow, the grey count
    // of levels to go, orange headings and carried time, the bonus rows.
    {"fontLargeRock.png",
     64,
     59,
     {{255, 255, 255}, {255, 255, 0}, {160, 160, 160}, {255, 180, 0}, {224, 224, 0}}},
    {"ouch.png", 0, 1, {{255, 255, 50}}},
    {"gameOver.png", 0, 1, {{250, 200, 150}}},
    {"timeOut.png", 0, 1, {{200, 250, 150}}},
};

class TintTest : public testing::TestWithParam<TTinted> {};

// The face of a picture is what is neither its dark outline nor its shadow:
// opaque pixels with every channel above a dark grey, the bevels counted,
// the one-pixel blend at the outline left out. Tinted, each face pixel
// differs from the tint by its colour difference (CIE76). On average the
// face stays close to its tint, and its darkest tenth (the shaded bevels)
// does not turn a colour of another name: a yellow gone olive lies 20 and
// more from its tint.
TEST_P(TintTest, TintedFaceShowsTheTintsOwnColour) {
  const TTinted& spec = GetParam();
  plat::ImageRef image =
      spec.cell ? plat::LoadAnimImage(GFX + spec.file, spec.cell, spec.cell, 0, spec.frames)
                : plat::LoadImage(GFX + spec.file);
  ASSERT_TRUE(image) << spec.file;
  std::vector<TRgb> face;
  for (int frame = 0; frame < image->FrameCount(); ++frame) {
    plat::TFrameLock lock(*image, frame);
    auto light = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= lock.Width() || y >= lock.Height()) return false;
      const uint32_t p = lock.ReadPixel(x, y);
      return (p >> 24) == 255 && std::min({p >> 16 & 255, p >> 8 & 255, p & 255}) >= 80;
    };
    for (int y = 0; y < lock.Height(); ++y)
      for (int x = 0; x < lock.Width(); ++x) {
        bool inside = true;  // the blend with the outline left out
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) inside = inside && light(x + dx, y + dy);
        if (!inside) continue;
        const uint32_t p = lock.ReadPixel(x, y);
        face.push_back({double(p >> 16 & 255), double(p >> 8 & 255), double(p & 255)});
      }
  }
  ASSERT_GT(face.size(), 100u) << spec.file;
  for (const TRgb& tint : spec.tints) {
    std::vector<double> apart;
    for (const TRgb& p : face)
      apart.push_back(DeltaE(
          {p.red * tint.red / 255, p.green * tint.green / 255, p.blue * tint.blue / 255}, tint));
    std::sort(apart.begin(), apart.end());
    double mean = 0;
    for (double d : apart) mean += d / double(apart.size());
    const double darkestTenth = apart[apart.size() * 9 / 10];
    const std::string what = std::string(spec.file) + " in (" + std::to_string(int(tint.red)) +
                             ", " + std::to_string(int(tint.green)) + ", " +
                             std::to_string(int(tint.blue)) + ")";
    EXPECT_LE(mean, 10.0) << what;
    EXPECT_LE(darkestTenth, 16.0) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Gfx, TintTest, testing::ValuesIn(TINTED),
                         [](const testing::TestParamInfo<TTinted>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// The front end writes its corner lines along the bottom of the screen, on
// the frame: from x = 16 to W - 16, their 24-pixel cells at H - 64 and
// H - 40. The frame's bottom cells (corner, stretched edge, corner; 128
// pixels high, drawn at H - 128) hold nothing there, so no ornament cuts a
// letter whatever the screen's size and the texts' lengths.
TEST(GameBorderTest, BottomCornersLeaveTheCornerTextsClear) {
  constexpr int CELL = 128, INSET = 16, TOP = CELL - 64, BOTTOM = CELL - 16;
  plat::ImageRef border = plat::LoadAnimImage(GFX + "gameBorder.png", CELL, CELL, 0, 9);
  ASSERT_TRUE(border);
  struct TPart {
    int frame, from, to;  // columns of the cell under the texts
  };
  for (const TPart& part : {TPart{6, INSET, CELL}, TPart{7, 0, CELL}, TPart{8, 0, CELL - INSET}}) {
    plat::TFrameLock lock(*border, part.frame);
    int covered = 0;
    for (int y = TOP; y < BOTTOM; ++y)
      for (int x = part.from; x < part.to; ++x) covered += lock.ReadAlpha(x, y) != 0;
    EXPECT_EQ(covered, 0) << "cell " << part.frame;
  }
}

}  // namespace
