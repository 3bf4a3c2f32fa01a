// A drawing colour as one value, for the tables of colours that the
// presentation's layers use.
#pragma once

#include "platform/graphics.h"

struct TColour {
  int red, green, blue;
};

inline void SetColour(const TColour& c) {
  plat::SetColor(c.red, c.green, c.blue);
}

// Every channel raised by `by` (lowered when negative).
constexpr TColour Shifted(const TColour& c, int by) {
  return {c.red + by, c.green + by, c.blue + by};
}

constexpr TColour BLACK{0, 0, 0};
constexpr TColour WHITE{255, 255, 255};
constexpr TColour RED{255, 0, 0};
constexpr TColour YELLOW{255, 255, 0};
constexpr TColour ORANGE{255, 180, 0};
// Pictures and text shown dimmed, and a lighter grey.
constexpr TColour GREY{128, 128, 128};
constexpr TColour LIGHT_GREY{160, 160, 160};
