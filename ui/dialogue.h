// The dialogue widget toolkit under the settings dialogs, the profile
// manager, the level select and the message and text-entry boxes: a
// rectangle centred on the screen holding text labels and gadgets (buttons,
// check boxes, sliders, selectors, scrolling lists, scroll bars and blank
// areas), each gadget with hit zones that answer a string id.
//
// Click protocol: Check answers the id of the first zone under the pointer
// on every tick while the left or the right button alone is held. Only list
// rows and list arrows wait for the release inside Check; a screen that acts
// once per click calls MouseRelease itself after acting. Slider and list
// tracks never wait, so holding the button and moving drags the knob.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Gadget kinds (TGadget::gType), also the zone kinds that say how a hit is
// handled.
enum : int {
  GADGET_BUTTON = 1,     // value free for the screen; label a caption or "|" + icon
  GADGET_CHECKBOX = 2,   // value 0 clear, else ticked
  GADGET_SCROLLBAR = 3,  // vertical: value 0..maxValue
  GADGET_SLIDER = 4,     // horizontal: value 0..maxValue, maxValue at least 1
  GADGET_SELECTOR = 5,   // arrows round the label the screen shows
  GADGET_LIST = 6,       // rows of `list`; value the selection, -1 for none
  GADGET_BLANK = 7       // a black rectangle that answers clicks
};

// Rows of a list and the height of buttons, sliders and selectors; also the
// size of an arrow and of a list's scroll column.
constexpr int GADGET_ROW = 24;
// A list's rows fill its panel's inner area, inset this much on each side.
constexpr int GADGET_LIST_INSET = 16;
// Slider and scroll tracks start this far from their gadget's ends.
constexpr int GADGET_TRACK_INSET = 36;

class TLabel {
 public:
  int x = 0, y = 0;    // the anchor on the screen
  int cx = 0, cy = 0;  // ALIGN_* codes of the main font
  std::string text;
};

class TGadget {
 public:
  std::string id;
  int gType = 0;
  int x = 0, y = 0;  // top-left corner on the screen
  int width = 0, height = 0;
  int value = 0;
  int maxValue = 0;  // for a list: the largest first visible row
  std::vector<std::string> list;
  int listStart = 0;  // a list's first visible row, within 0..maxValue
  std::string label;
};

class TZone {
 public:
  std::string id;             // the answer of a hit
  TGadget* gadget = nullptr;  // owned by the dialogue
  int x = 0, y = 0, width = 0, height = 0;
  int gType = 0;
};

class TDialogue {
 public:
  int x = 0, y = 0;  // fixed at creation
  int width = 0, height = 0;
  std::vector<std::unique_ptr<TLabel>> labelList;
  std::vector<std::unique_ptr<TGadget>> gadgetList;
  std::vector<TZone> zoneList;
  int active = 0;    // 0: drawn greyed and deaf to clicks
  int showBack = 0;  // not 0: the backdrop box is drawn

  // An active dialogue of that size, centred on the screen.
  static std::unique_ptr<TDialogue> Create(int width, int height, int showBack);
  // A label anchored at (x, y) from the dialogue's corner.
  void AddLabel(const std::string& text, int x, int y, int cx, int cy);
  // A gadget with its top-left corner at (x, y) from the dialogue's corner,
  // and its hit zones. A list ignores value and maxValue (no selection, its
  // maxValue from its items and height); other kinds ignore the list.
  void AddGadget(const std::string& id, int gType, int x, int y, int width, int height, int value,
                 const std::string& label, int maxValue, const std::vector<std::string>& list);
  // Changes the first gadget with exactly this id: an empty list sets its
  // value; a list whose first item is "*" empties the item list, any other
  // replaces it (no selection, scrolled to the top); a label "" keeps the
  // old label.
  void Update(const std::string& id, int value, const std::string& label,
              const std::vector<std::string>& list);
  // Paints the dialogue from the last mouse sample; leaves the scale at 1,
  // the viewport on the whole screen, alpha 1 and the overlay colour set.
  void Draw() const;
  // Sets the colour of a part over that rectangle: lit while the pointer is
  // on it (right and bottom edges outside) in an active dialogue, offset by
  // `offset` in brightness; greyed when inactive. Alpha 1.
  static void Color(int x, int y, int width, int height, int active, int offset);
  // This tick's answer: the id of the first zone under the pointer while the
  // left or right button alone is held (right edge inside, bottom edge
  // outside), "" for none. A list row answers its zone id, "*" and the item
  // index, and selects the item.
  std::string Check();
};

// Where the last hit on a slider track or arrow (across) or on a scroll
// track (down) fell, 0..1, and the value it stands for with that gadget's
// maxValue.
extern float guiSliderRel;
extern int guiSliderActual;

// The open dialogue of a front-end screen, or none.
extern std::unique_ptr<TDialogue> dialogue;
