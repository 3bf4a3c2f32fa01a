// Painting a dialogue: the backdrop, the gadget bodies tinted by where the
// pointer is, the labels, then the overlays (arrows, ticks, knobs, captions,
// icons and texts), all from the 24 x 24 frames of the gadget sheet.
#include <string>

#include "loop/input.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "render/borders.h"
#include "render/fonts.h"
#include "ui/dialogue.h"
#include "ui/widget_colours.h"

namespace {

// Frames of the gadget sheet.
enum : int {
  FRAME_BAR_TOP = 0,
  FRAME_BAR_RIGHT = 1,
  FRAME_BAR_BOTTOM = 2,
  FRAME_BAR_LEFT = 3,
  FRAME_BAR_MIDDLE_DOWN = 4,
  FRAME_BAR_MIDDLE_ACROSS = 5,
  FRAME_SQUARE = 6,
  FRAME_TICK = 7,
  FRAME_ARROW_UP = 8,
  FRAME_ARROW_RIGHT = 9,
  FRAME_ARROW_DOWN = 10,
  FRAME_ARROW_LEFT = 11,
  FRAME_KNOB = 12
};

constexpr int CELL = GADGET_ROW;
constexpr int LIST_INSET = GADGET_LIST_INSET;
constexpr int TRACK_INSET = GADGET_TRACK_INSET;
// List rows are a little darker than the other parts.
constexpr int ROW_OFFSET = -4;

void Frame(int frame, int x, int y) {
  plat::DrawImage(imgGUIButtons, float(x), float(y), frame);
}

// A middle piece stretched about its top-left corner.
void Stretched(int frame, int x, int y, float scaleX, float scaleY) {
  plat::SetScale(scaleX, scaleY);
  Frame(frame, x, y);
  plat::SetScale(1, 1);
}

void WholeScreenViewport() {
  plat::SetViewport(0, 0, scrWidth, scrHeight);
}

void PlainPartColour(int active) {
  SetColour(active ? PART_PLAIN : PART_DIMMED);
  plat::SetAlpha(1);
}

void OverlayColour(int active) {
  SetColour(active ? WHITE : OVERLAY_DIMMED);
  plat::SetAlpha(1);
}

// The icon a button label "|" + code stands for.
int IconFrame(const std::string& code) {
  if (code == "U") return FRAME_ARROW_UP;
  if (code == "D") return FRAME_ARROW_DOWN;
  if (code == "L") return FRAME_ARROW_LEFT;
  if (code == "R") return FRAME_ARROW_RIGHT;
  return FRAME_BAR_TOP;
}

void ButtonBody(const TGadget& g, int active) {
  const int X = g.x, Y = g.y, W = g.width;
  TDialogue::Color(X, Y, W, g.height, active, 0);
  if (W <= CELL) {
    Frame(FRAME_SQUARE, X, Y);
    return;
  }
  Frame(FRAME_BAR_LEFT, X, Y);
  if (W < 2 * CELL) {
    // The right end would cover the left one: only its right-hand part shows.
    plat::SetViewport(X + CELL, Y, W - CELL, CELL);
    Frame(FRAME_BAR_RIGHT, X + W - CELL, Y);
    WholeScreenViewport();
  } else {
    Frame(FRAME_BAR_RIGHT, X + W - CELL, Y);
  }
  if (W > 2 * CELL) Stretched(FRAME_BAR_MIDDLE_ACROSS, X + CELL, Y, float(W - 2 * CELL) / CELL, 1);
}

void ArrowsBody(const TGadget& g, int active) {
  const int X = g.x, Y = g.y, W = g.width;
  TDialogue::Color(X, Y, CELL, CELL, active, 0);
  Frame(FRAME_BAR_LEFT, X, Y);
  TDialogue::Color(X + W - CELL, Y, CELL, CELL, active, 0);
  Frame(FRAME_BAR_RIGHT, X + W - CELL, Y);
  if (W <= 2 * CELL) return;
  if (g.gType == GADGET_SELECTOR) {
    PlainPartColour(active);
  } else {
    // Lit while the pointer is over the track's hit zone.
    TDialogue::Color(X + TRACK_INSET, Y, W - 2 * TRACK_INSET, g.height, active, 0);
  }
  Stretched(FRAME_BAR_MIDDLE_ACROSS, X + CELL, Y, float(W - 2 * CELL) / CELL, 1);
}

// The vertical bar of a list's scroll column or of a scroll bar, `left` and
// `width` across.
void ColumnBody(const TGadget& g, int left, int width, int active) {
  const int Y = g.y, H = g.height;
  TDialogue::Color(left, Y, width, CELL, active, 0);
  Frame(FRAME_BAR_TOP, left, Y);
  TDialogue::Color(left, Y + H - CELL, width, CELL, active, 0);
  Frame(FRAME_BAR_BOTTOM, left, Y + H - CELL);
  if (H > 2 * CELL) {
    TDialogue::Color(left, Y + TRACK_INSET, width, H - 2 * TRACK_INSET, active, 0);
    Stretched(FRAME_BAR_MIDDLE_DOWN, left, Y + CELL, 1, float(H - 2 * CELL) / CELL);
  }
}

void ListRows(const TGadget& g, int active) {
  const int X = g.x, Y = g.y, W = g.width, H = g.height;
  const int left = X + LIST_INSET, rowWidth = W - 4 * LIST_INSET;
  plat::SetViewport(left, Y + LIST_INSET, rowWidth, H - 2 * LIST_INSET);
  int k = g.listStart;
  for (int slot = 0, ry = Y + LIST_INSET; slot < H / CELL; ++slot, ry += CELL) {
    const bool item = k < int(g.list.size());
    if (!item) {
      SetColour(active ? Shifted(PART_PLAIN, ROW_OFFSET) : PART_DIMMED);
      plat::SetAlpha(1);
    } else if (active && k == g.value) {
      SetColour(ORANGE);
      plat::SetAlpha(1);
    } else {
      TDialogue::Color(left, ry, rowWidth, CELL, active, ROW_OFFSET);
    }
    plat::DrawRect(float(left), float(ry), float(rowWidth), float(CELL));
    if (item) {
      OverlayColour(active);
      DrawMainFont(g.list[size_t(k)], left + rowWidth / 2, ry, ALIGN_CENTRE, ALIGN_START);
      ++k;
    }
  }
  WholeScreenViewport();
}

void ListBody(const TGadget& g, int active) {
  PlainPartColour(active);
  // The panel stops 8 pixels short of the scroll column.
  DrawBorder(g.x, g.y, g.width - 2 * LIST_INSET, g.height, BORDER_PANEL, g.list.empty() ? 1 : 0);
  if (!g.list.empty()) ListRows(g, active);
  ColumnBody(g, g.x + g.width - CELL, CELL, active);
}

void Body(const TGadget& g, int active) {
  switch (g.gType) {
    case GADGET_BUTTON:
      ButtonBody(g, active);
      break;
    case GADGET_CHECKBOX:
      TDialogue::Color(g.x, g.y, g.width, g.height, active, 0);
      Frame(FRAME_SQUARE, g.x, g.y);
      break;
    case GADGET_SELECTOR:
    case GADGET_SLIDER:
      ArrowsBody(g, active);
      break;
    case GADGET_LIST:
      ListBody(g, active);
      break;
    case GADGET_SCROLLBAR:
      ColumnBody(g, g.x, g.width, active);
      break;
    default:
      break;
  }
}

// Arrows, track line and knob of a scroll column at `left`; p is the knob's
// position in 0..maxValue.
void ColumnOverlay(const TGadget& g, int left, int p) {
  const int Y = g.y, H = g.height;
  Frame(FRAME_ARROW_UP, left, Y);
  Frame(FRAME_ARROW_DOWN, left, Y + H - CELL);
  plat::DrawRect(float(left + 11), float(Y + TRACK_INSET), 2, float(H - 2 * TRACK_INSET));
  float knobY = float(Y + CELL);
  if (g.maxValue >= 1) knobY += float(p) * float(H - 2 * TRACK_INSET) / float(g.maxValue);
  plat::DrawImage(imgGUIButtons, float(left), knobY, FRAME_KNOB);
}

void Overlay(const TGadget& g, int active) {
  const int X = g.x, Y = g.y, W = g.width, H = g.height;
  switch (g.gType) {
    case GADGET_BUTTON:
      if (!g.label.empty() && g.label[0] == '|') {
        Frame(IconFrame(g.label.substr(1)), X + W / 2 - CELL / 2, Y + H / 2 - CELL / 2);
      } else {
        DrawMainFont(g.label, X + W / 2, Y + H / 2, ALIGN_CENTRE, ALIGN_CENTRE);
      }
      break;
    case GADGET_CHECKBOX:
      if (g.value) Frame(FRAME_TICK, X, Y);
      break;
    case GADGET_SELECTOR:
    case GADGET_SLIDER:
      Frame(FRAME_ARROW_LEFT, X, Y);
      Frame(FRAME_ARROW_RIGHT, X + W - CELL, Y);
      if (g.gType == GADGET_SELECTOR) {
        DrawMainFont(g.label, X + W / 2, Y + H / 2, ALIGN_CENTRE, ALIGN_CENTRE);
      } else {
        const float track = float(W - 2 * TRACK_INSET);
        plat::DrawRect(float(X + TRACK_INSET), float(Y + 11), track, 2);
        // A slider is made with maxValue 1 or more; one that is not keeps
        // its knob at the start instead of dividing by zero.
        const float knob = g.maxValue != 0 ? float(g.value) * track / float(g.maxValue) : 0.0f;
        plat::DrawImage(imgGUIButtons, float(X + CELL) + knob, float(Y), FRAME_KNOB);
      }
      break;
    case GADGET_LIST:
      ColumnOverlay(g, X + W - CELL, g.listStart);
      break;
    case GADGET_SCROLLBAR:
      ColumnOverlay(g, X, g.value);
      break;
    case GADGET_BLANK:
      SetColour(BLACK);
      plat::DrawRect(float(X), float(Y), float(W), float(H));
      OverlayColour(active);
      break;
    default:
      break;
  }
}

}  // namespace

void TDialogue::Color(int x, int y, int width, int height, int active, int offset) {
  const bool under = active && x <= mx && mx < x + width && y <= my && my < y + height;
  if (under) {
    SetColour(Shifted(PART_LIT, offset));
  } else if (active) {
    SetColour(Shifted(PART_PLAIN, offset));
  } else {
    SetColour(PART_DIMMED);
  }
  plat::SetAlpha(1);
}

void TDialogue::Draw() const {
  if (showBack) {
    SetColour(active ? BOX_LIT : BOX_DIMMED);
    plat::SetAlpha(BOX_ALPHA);
    DrawBorder(x, y, width, height, BORDER_BOX, 1);
  }
  for (const auto& g : gadgetList) Body(*g, active);
  OverlayColour(active);
  for (const auto& label : labelList)
    DrawMainFont(label->text, label->x, label->y, label->cx, label->cy);
  for (const auto& g : gadgetList) Overlay(*g, active);
}
