#include "platform/graphics.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/display.h"

namespace plat {

namespace {

TDrawState state;
int clsRed = 0, clsGreen = 0, clsBlue = 0;

// Pacing of the default synchronisation, and of flips that should wait
// for the vertical blank.
struct TPacing {
  bool fullscreen = false;
  int hertz = 0;
  bool scheduled = false;
  double nextDue = 0;  // ms on the clock when the next frame may be shown
  int refresh = 60;    // the display's rate, for flips that wait for it
  bool blankScheduled = false;
  double nextBlank = 0;  // ms on the clock of the next vertical blank expected
} pacing;

// A flip that waits for the vertical blank comes back at the display's
// refresh. One that comes back clearly sooner did not wait (drivers with
// the wait forced off, an X server without a display): the rest of the
// refresh is slept, the remainder carried from frame to frame, so the loop
// never spins. A flip that waited, or a late frame, restarts the schedule.
void PresentAtBlank(TBackend& backend) {
  backend.Present(true);
  const double period = 1000.0 / pacing.refresh;
  const double slack = std::min(2.0, period / 4);
  const double now = backend.Millisecs();
  if (pacing.blankScheduled && now < pacing.nextBlank - slack) {
    backend.Delay(int(pacing.nextBlank - now));
    pacing.nextBlank += period;
  } else {
    pacing.nextBlank = now + period;
    pacing.blankScheduled = true;
  }
}

TDrawCall MakeCall(DrawKind kind) {
  TDrawCall call;
  call.kind = kind;
  call.state = state;
  return call;
}

// A missing image or frame draws nothing.
void DrawFrame(DrawKind kind, const ImageRef& image, float x, float y, int frame) {
  if (!image || frame < 0 || frame >= image->FrameCount()) return;
  TDrawCall call = MakeCall(kind);
  call.image = image;
  call.frame = frame;
  call.x = x;
  call.y = y;
  Backend().Draw(call);
}

}  // namespace

void SetColor(int red, int green, int blue) {
  state.red = red;
  state.green = green;
  state.blue = blue;
}

void GetColor(int& red, int& green, int& blue) {
  red = state.red;
  green = state.green;
  blue = state.blue;
}

void SetAlpha(float alpha) {
  state.alpha = alpha;
}
float GetAlpha() {
  return state.alpha;
}

void SetScale(float scaleX, float scaleY) {
  state.scaleX = scaleX;
  state.scaleY = scaleY;
}

void GetScale(float& scaleX, float& scaleY) {
  scaleX = state.scaleX;
  scaleY = state.scaleY;
}

void SetRotation(float degrees) {
  state.rotation = degrees;
}
float GetRotation() {
  return state.rotation;
}
void SetBlend(int blend) {
  state.blend = blend;
}
int GetBlend() {
  return state.blend;
}

void SetViewport(int x, int y, int width, int height) {
  state.viewX = x;
  state.viewY = y;
  state.viewW = width;
  state.viewH = height;
}

void GetViewport(int& x, int& y, int& width, int& height) {
  x = state.viewX;
  y = state.viewY;
  width = state.viewW;
  height = state.viewH;
}

void SetOrigin(float x, float y) {
  state.originX = x;
  state.originY = y;
}

void GetOrigin(float& x, float& y) {
  x = state.originX;
  y = state.originY;
}

void SetClsColor(int red, int green, int blue) {
  clsRed = red;
  clsGreen = green;
  clsBlue = blue;
}

const TDrawState& DrawState() {
  return state;
}

void ResetDrawState() {
  state = TDrawState{};
  state.viewW = GraphicsWidth();
  state.viewH = GraphicsHeight();
  clsRed = clsGreen = clsBlue = 0;
}

void Cls() {
  TDrawCall call = MakeCall(DrawKind::Cls);
  call.clsRed = clsRed;
  call.clsGreen = clsGreen;
  call.clsBlue = clsBlue;
  Backend().Draw(call);
}

void DrawImage(const ImageRef& image, float x, float y, int frame) {
  DrawFrame(DrawKind::Image, image, x, y, frame);
}

void TileImage(const ImageRef& image, float x, float y, int frame) {
  DrawFrame(DrawKind::TiledImage, image, x, y, frame);
}

void DrawRect(float x, float y, float width, float height, bool filled) {
  TDrawCall call = MakeCall(DrawKind::Rect);
  call.x = x;
  call.y = y;
  call.x2 = width;
  call.y2 = height;
  call.filled = filled;
  Backend().Draw(call);
}

void DrawLine(float x1, float y1, float x2, float y2) {
  TDrawCall call = MakeCall(DrawKind::Line);
  call.x = x1;
  call.y = y1;
  call.x2 = x2;
  call.y2 = y2;
  Backend().Draw(call);
}

void DrawText(const std::string& text, float x, float y, bool centreX, bool centreY) {
  if (centreX) x -= float(TextWidth(text) / 2);
  if (centreY) y -= float(TextHeight(text) / 2);
  TDrawCall call = MakeCall(DrawKind::Text);
  call.x = x;
  call.y = y;
  call.text = text;
  Backend().Draw(call);
}

int TextWidth(const std::string& text) {
  return int(text.size()) * BUILTIN_FONT_W;
}

int TextHeight(const std::string& text) {
  (void)text;
  return BUILTIN_FONT_H;
}

// Called when a surface opens: the default synchronisation follows its rate.
// The display's rate is the surface's, else the desktop's, else 60 Hz.
void StartPacing(bool fullscreen, int hertz) {
  pacing = TPacing{};
  pacing.fullscreen = fullscreen;
  pacing.hertz = hertz;
  pacing.refresh = hertz > 0 ? hertz : Backend().DesktopMode().hertz;
  if (pacing.refresh <= 0) pacing.refresh = 60;
}

void Flip(int sync) {
  TBackend& backend = Backend();
  if (sync == SYNC_ON || (sync == SYNC_DEFAULT && pacing.hertz > 0 && pacing.fullscreen)) {
    PresentAtBlank(backend);
    return;
  }
  if (sync == SYNC_OFF || pacing.hertz <= 0) {
    backend.Present(false);
    return;
  }
  // A window sleeps to the rate: the fractional part of the period is kept
  // in nextDue, and a late frame restarts the schedule from now.
  const double period = 1000.0 / pacing.hertz;
  double now = backend.Millisecs();
  if (!pacing.scheduled || now > pacing.nextDue) {
    pacing.nextDue = now;
    pacing.scheduled = true;
  } else if (now < pacing.nextDue) {
    backend.Delay(int(pacing.nextDue - now));
  }
  backend.Present(false);
  pacing.nextDue += period;
}

TFrameCounts LastFrameCounts() {
  return Backend().FrameCounts();
}

}  // namespace plat
