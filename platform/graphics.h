// 2D drawing: the global drawing state and the draw operations. Every draw
// operation is handed to the backend as one TDrawCall carrying the whole
// state in force, so the real screen and the headless recorder see the same.
#pragma once

#include <cstdint>
#include <string>

#include "platform/image.h"

namespace plat {

enum : int {
  SOLIDBLEND = 1,  // no blending, alpha ignored
  MASKBLEND = 2,   // pixels with alpha below one half are dropped
  ALPHABLEND = 3,  // the game's default: colour over what is there by alpha
  LIGHTBLEND = 4,  // additive
  SHADEBLEND = 5   // multiplicative
};

struct TDrawState {
  int red = 255, green = 255, blue = 255;
  float alpha = 1;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // degrees, clockwise on screen
  int blend = MASKBLEND;
  // Clip rectangle in screen pixels; it never moves the origin.
  int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
  float originX = 0, originY = 0;  // added to every drawing position
};

enum class DrawKind { Cls, Image, TiledImage, Rect, Line, Text };

struct TDrawCall {
  DrawKind kind = DrawKind::Cls;
  TDrawState state;
  ImageRef image;  // Image, TiledImage
  int frame = 0;
  // Image, TiledImage: the position (anchor for tiling). Rect: x, y, w, h.
  // Line: x, y to x2, y2. Text: x, y. All before the origin is added.
  float x = 0, y = 0, x2 = 0, y2 = 0;
  bool filled = true;                         // Rect
  std::string text;                           // Text
  int clsRed = 0, clsGreen = 0, clsBlue = 0;  // Cls
};

// --- drawing state --------------------------------------------------------
void SetColor(int red, int green, int blue);
void GetColor(int& red, int& green, int& blue);
void SetAlpha(float alpha);
float GetAlpha();
void SetScale(float scaleX, float scaleY);
void GetScale(float& scaleX, float& scaleY);
void SetRotation(float degrees);
float GetRotation();
void SetBlend(int blend);
int GetBlend();
void SetViewport(int x, int y, int width, int height);
void GetViewport(int& x, int& y, int& width, int& height);
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
void SetClsColor(int red, int green, int blue);
const TDrawState& DrawState();
// Puts every setting back to its start value, with the viewport on the
// whole surface (done when a surface opens).
void ResetDrawState();

// --- drawing --------------------------------------------------------------
void Cls();
// Draws a frame placed by its handle, tinted by the colour, scaled and
// rotated round the handle.
void DrawImage(const ImageRef& image, float x, float y, int frame = 0);
// Tiles one frame over the whole viewport, one tile placed by its handle at
// (x, y) from the origin. Tiles are tinted and blended but not scaled.
void TileImage(const ImageRef& image, float x = 0, float y = 0, int frame = 0);
void DrawRect(float x, float y, float width, float height, bool filled = true);
void DrawLine(float x1, float y1, float x2, float y2);
// Text in the built-in font, top-left at (x, y); centred on the point when
// asked. Tinted by the colour.
void DrawText(const std::string& text, float x, float y, bool centreX = false,
              bool centreY = false);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// --- presenting -----------------------------------------------------------
enum : int { SYNC_DEFAULT = -1, SYNC_OFF = 0, SYNC_ON = 1 };
// Presents the frame. SYNC_ON waits for the vertical blank, SYNC_OFF presents
// at once. SYNC_DEFAULT follows the rate the surface was opened with: full
// screen with a rate waits for the vertical blank; a window with a rate
// sleeps so that frames follow each other at that rate (the remainder carried
// from frame to frame, the schedule restarted when a frame is late); a rate
// of 0 presents at once. A flip that should wait for the vertical blank but
// comes back clearly sooner than the display's refresh (the surface's rate,
// else the desktop's, else 60 Hz) sleeps the rest of it the same way.
void Flip(int sync = SYNC_DEFAULT);

// What the last presented frame cost the real screen: draw calls handed to
// the driver and changes of drawing state. Zero where nothing is drawn.
struct TFrameCounts {
  int drawCalls = 0;
  int stateChanges = 0;
};
TFrameCounts LastFrameCounts();

// The built-in font: fixed cells, one byte per character (codes 32..126;
// others draw as nothing and measure as a blank).
constexpr int BUILTIN_FONT_W = 8;
constexpr int BUILTIN_FONT_H = 16;
// The built-in font as an image of 95 frames of 8 x 16 (frame = code - 32),
// white in a translucent black outline on transparent, for backends that
// draw text from a texture.
const ImageRef& BuiltinFontImage();

}  // namespace plat
