// Where the game's frame sits in a window of another size: scaled to fit
// with its shape kept, centred, the rest left black. Also the mapping of
// pointer positions between window and game pixels.
#pragma once

#include <algorithm>
#include <cmath>

namespace plat {

struct TFitRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const TFitRect&) const = default;
};

inline TFitRect FitRect(int gameW, int gameH, int areaW, int areaH) {
  if (gameW <= 0 || gameH <= 0 || areaW <= 0 || areaH <= 0) return {0, 0, areaW, areaH};
  if (gameW == areaW && gameH == areaH) return {0, 0, areaW, areaH};
  double scale = std::min(double(areaW) / gameW, double(areaH) / gameH);
  TFitRect fit;
  fit.w = std::min(areaW, int(std::lround(gameW * scale)));
  fit.h = std::min(areaH, int(std::lround(gameH * scale)));
  fit.x = (areaW - fit.w) / 2;
  fit.y = (areaH - fit.h) / 2;
  return fit;
}

inline long long FloorDiv(long long a, long long b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A window position to the game pixel under it, kept inside the game frame.
inline void WindowToGame(const TFitRect& fit, int gameW, int gameH, int wx, int wy, int& gx,
                         int& gy) {
  if (fit.w <= 0 || fit.h <= 0 || gameW <= 0 || gameH <= 0) {
    gx = wx;
    gy = wy;
    return;
  }
  gx = int(std::clamp(FloorDiv((long long)(wx - fit.x) * gameW, fit.w), 0LL, gameW - 1LL));
  gy = int(std::clamp(FloorDiv((long long)(wy - fit.y) * gameH, fit.h), 0LL, gameH - 1LL));
}

// A game pixel to the first window position that maps back to it.
inline void GameToWindow(const TFitRect& fit, int gameW, int gameH, int gx, int gy, int& wx,
                         int& wy) {
  if (fit.w <= 0 || fit.h <= 0 || gameW <= 0 || gameH <= 0) {
    wx = gx;
    wy = gy;
    return;
  }
  wx = fit.x - int(FloorDiv(-(long long)gx * fit.w, gameW));
  wy = fit.y - int(FloorDiv(-(long long)gy * fit.h, gameH));
}

}  // namespace plat
