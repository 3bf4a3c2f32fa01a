/*
 * Builds dialogues out of labels and gadgets and turns a held mouse button into an answer string.
 * Adding a gadget also records its clickable zones, each pointing back to the gadget, and Check
 * looks only at those zones. An answer is the zone's id, which for compound gadgets is the
 * gadget's id plus a letter for the part hit. Slider positions travel beside the answer in two
 * globals, so a caller reads them right after Check. Check leaves a slider's own value alone; the
 * caller shows a new one through Update.
 */
#include "ui/dialogue.h"

#include <algorithm>
#include <cmath>

#include "loop/input.h"
#include "media/display_modes.h"

float guiSliderRel = 0;
int guiSliderActual = 0;
std::unique_ptr<TDialogue> dialogue;

namespace {

constexpr int LIST_INSET = GADGET_LIST_INSET;
constexpr int ARROW = GADGET_ROW;
constexpr int TRACK_INSET = GADGET_TRACK_INSET;

// The furthest a list can scroll, with its last item on the bottom row: 10 items with 6 visible
// rows give 4, and a list that fits gives 0.
int ListMaxValue(size_t items, int height) {
  const int visible = (height - 2 * LIST_INSET) / GADGET_ROW;
  return std::max(0, int(items) - visible);
}

// Replaces the items and resets the selection (-1 is none) and the scroll position, since the old
// ones may lie beyond the new end. The gadget's height must already be set.
void SetList(TGadget& gadget, std::vector<std::string> items) {
  gadget.list = std::move(items);
  gadget.maxValue = ListMaxValue(gadget.list.size(), gadget.height);
  gadget.value = -1;
  gadget.listStart = 0;
}

// `offset` pixels into a track `extent` long; a track squeezed to nothing
// reads as its start rather than dividing by zero.
void SetSlider(const TZone& zone, int offset, int extent) {
  const float rel = extent > 0 ? float(offset) / float(extent) : 0.0f;
  guiSliderRel = rel;
  // Rounds to the nearest step: 96 pixels into a track of 384 with maxValue 100 gives 0.25 and 25.
  guiSliderActual = int(std::floor(float(zone.gadget->maxValue) * rel + 0.5f));
}

}  // namespace

// Centres the dialogue on the screen size of the moment. The caller owns the result; the global
// dialogue is not touched here.
std::unique_ptr<TDialogue> TDialogue::Create(int width, int height, int showBack) {
  auto created = std::make_unique<TDialogue>();
  created->x = (scrWidth - width) / 2;
  created->y = (scrHeight - height) / 2;
  created->width = width;
  created->height = height;
  created->showBack = showBack;
  created->active = 1;
  return created;
}

// Stores screen coordinates, so changing the dialogue's x or y later would not move labels already
// added.
void TDialogue::AddLabel(const std::string& text, int lx, int ly, int cx, int cy) {
  auto label = std::make_unique<TLabel>();
  label->x = x + lx;
  label->y = y + ly;
  label->cx = cx;
  label->cy = cy;
  label->text = text;
  labelList.push_back(std::move(label));
}

void TDialogue::AddGadget(const std::string& id, int gType, int gx, int gy, int w, int h, int value,
                          const std::string& label, int maxValue,
                          const std::vector<std::string>& list) {
  // Each gadget has its own heap allocation because zones keep raw pointers to it, which must
  // survive gadgetList growing.
  auto owned = std::make_unique<TGadget>();
  TGadget& g = *owned;
  g.id = id;
  g.gType = gType;
  g.x = x + gx;
  g.y = y + gy;
  g.width = w;
  g.height = h;
  g.label = label;
  if (gType == GADGET_LIST) {
    // The value and maxValue arguments are ignored for a list; SetList derives both.
    SetList(g, list);
  } else {
    g.value = value;
    g.maxValue = maxValue;
  }
  gadgetList.push_back(std::move(owned));

  const int X = g.x, Y = g.y, W = w, H = h;
  auto zone = [&](const std::string& zoneId, int kind, int zx, int zy, int zw, int zh) {
    zoneList.push_back(TZone{zoneId, &g, zx, zy, zw, zh, kind});
  };
  switch (gType) {
    case GADGET_SLIDER:
    case GADGET_SELECTOR:
      zone(id + "L", gType, X, Y, ARROW, H);
      zone(id + "R", gType, X + W - ARROW, Y, ARROW, H);
      if (gType == GADGET_SLIDER)
        zone(id + "S", GADGET_SLIDER, X + TRACK_INSET, Y, W - 2 * TRACK_INSET, H);
      break;
    case GADGET_LIST:
      zone(id + "L", GADGET_LIST, X + LIST_INSET, Y + LIST_INSET, W - 4 * LIST_INSET,
           H - 2 * LIST_INSET);
      zone(id + "T", GADGET_LIST, X + W - ARROW, Y, ARROW, ARROW);
      zone(id + "B", GADGET_LIST, X + W - ARROW, Y + H - ARROW, ARROW, ARROW);
      // The zone is of scrollbar kind although its gadget is a list; Check relies on that pair to
      // move listStart.
      zone(id + "S", GADGET_SCROLLBAR, X + W - ARROW, Y + TRACK_INSET, ARROW, H - 2 * TRACK_INSET);
      break;
    case GADGET_SCROLLBAR:
      zone(id + "T", GADGET_SCROLLBAR, X, Y, W, ARROW);
      zone(id + "B", GADGET_SCROLLBAR, X, Y + H - ARROW, W, ARROW);
      zone(id + "S", GADGET_SCROLLBAR, X, Y + TRACK_INSET, W, H - 2 * TRACK_INSET);
      break;
    default:  // button, check box, blank, and kinds the toolkit does not know
      zone(id, gType, X, Y, W, H);
      break;
  }
}

// Changes the first gadget with this id; an unknown id is ignored. An empty list argument means
// only the value changes, so emptying a list takes the special first item "*". When items are
// given, value is ignored, and an empty label keeps the old one.
void TDialogue::Update(const std::string& id, int value, const std::string& label,
                       const std::vector<std::string>& list) {
  auto found = std::find_if(gadgetList.begin(), gadgetList.end(),
                            [&](const std::unique_ptr<TGadget>& g) { return g->id == id; });
  if (found == gadgetList.end()) return;
  TGadget& g = **found;
  if (list.empty()) {
    g.value = value;
  } else if (list.front() == "*") {
    SetList(g, {});
  } else {
    SetList(g, list);
  }
  if (!label.empty()) g.label = label;
}

std::string TDialogue::Check() {
  // Answers repeat on every call while the button is held, unless MouseRelease is called in
  // between.
  if (zoneList.empty() || !active || (mb != 1 && mb != 2)) return "";
  auto hit = std::find_if(zoneList.begin(), zoneList.end(), [](const TZone& z) {
    // The right edge counts as inside, so a slider can reach exactly 1. Where zones share an edge,
    // the one added first wins.
    return z.x <= mx && mx <= z.x + z.width && z.y <= my && my < z.y + z.height;
  });
  if (hit == zoneList.end()) return "";
  const TZone& zone = *hit;
  TGadget& g = *zone.gadget;
  std::string answer = zone.id;
  switch (zone.gType) {
    case GADGET_SLIDER:
      SetSlider(zone, mx - zone.x, zone.width);
      break;
    case GADGET_SCROLLBAR:
      SetSlider(zone, my - zone.y, zone.height);
      if (g.gType == GADGET_LIST) g.listStart = guiSliderActual;
      break;
    case GADGET_LIST:
      // The last letter of the zone id, appended by AddGadget, tells the arrows from the rows.
      switch (zone.id.back()) {
        case 'T':
          if (g.listStart > 0) --g.listStart;
          MouseRelease();
          break;
        case 'B':
          if (g.listStart < g.maxValue) ++g.listStart;
          MouseRelease();
          break;
        default: {  // the rows
          // Counts rows from the first one shown: the third visible row with listStart 3 is item
          // 5, and a list "A" then answers "AL*5".
          const int k = (my - zone.y) / GADGET_ROW + g.listStart;
          if (k < int(g.list.size())) {
            g.value = k;
            answer += "*" + std::to_string(k);
            MouseRelease();
          } else {
            // A click below the last item counts as no answer and keeps the selection.
            answer.clear();
          }
          break;
        }
      }
      break;
    default:
      break;
  }
  return answer;
}
