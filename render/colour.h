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
