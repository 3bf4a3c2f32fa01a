// The controller mappings pane: the nine controls by device, and the
// capture of a new binding. A capture greys the pane and takes, tick by
// tick, the first acceptable input of its device; the code is taken from
// every other control of that device, and a joypad axis on a direction is
// bound to the opposite direction as well.
#include <algorithm>
#include <array>

#include "loop/input.h"
#include "loop/keymap.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "render/borders.h"
#include "render/colour.h"
#include "render/fonts.h"
#include "startup/controls.h"
#include "ui/dialogue.h"
#include "ui/settings_dialogs.h"
#include "ui/settings_pane.h"

namespace {

constexpr int ROW_TOP = 64;
constexpr int ROW_STEP = 28;
constexpr int CELL_WIDTH = 128;
constexpr int CELL_X[DEVICE_COUNT] = {168, 312, 456};
const char* const CELL_PREFIX[DEVICE_COUNT] = {"KE", "MO", "JO"};
const char* const PROMPT = "Make your new selection";

// The keys a keyboard capture takes, in the order it asks for them. Enter
// is not among them: it leaves the pane.
constexpr auto CAPTURABLE = [] {
  std::array<int, 91> codes{};
  size_t n = 0;
  auto run = [&](int from, int to) {
    for (int code = from; code <= to; ++code) codes[n++] = code;
  };
  run(8, 9);
  run(27, 27);
  run(32, 40);
  run(48, 57);
  run(65, 92);
  run(96, 107);
  run(109, 109);
  run(111, 123);
  run(160, 162);
  run(164, 164);
  run(186, 192);
  run(219, 219);
  run(221, 222);
  run(226, 226);
  return codes;
}();

// Which cells exist: the keyboard and joypad for every control but
// Move / Stop, the mouse (whose directions are its pointer axes) only from
// Move / Stop on, the joypad only when one was found.
bool HasCell(int device, int action) {
  switch (device) {
    case DEVICE_KEYBOARD:
      return action != CONTROL_MOVE_STOP;
    case DEVICE_MOUSE:
      return action >= CONTROL_MOVE_STOP;
    default:
      return joypadsConnected != 0 && action != CONTROL_MOVE_STOP;
  }
}

std::string NonKeyName(int code) {
  return code >= 0 && code < int(nonKeyNames.size()) ? nonKeyNames[size_t(code)] : "";
}

// What a binding shows; "" when unbound. A key the layout does not name, as
// an edited profile file may bring, shows blank like an unbound one.
std::string CodeText(int device, int code) {
  switch (device) {
    case DEVICE_KEYBOARD:
      return code >= 0 && code < TKeymap::NAMES && TKeymap::map ? TKeymap::map->names[size_t(code)]
                                                                : "";
    case DEVICE_MOUSE:
      // The buttons' names stand after the joystick's.
      return NonKeyName(code >= 1 && code <= 3 ? code + 19 : code);
    default:
      return code <= AXIS_R ? NonKeyName(code) : "";
  }
}

std::string CellId(int device, int action) {
  return CELL_PREFIX[device] + std::to_string(action);
}

// A cell's new value and text; an empty text would keep the old one.
void ShowCell(int device, int action) {
  if (!HasCell(device, action)) return;
  const int code = currentCtrlConfig[device][action];
  const std::string text = CodeText(device, code);
  dialogue->Update(CellId(device, action), code, text.empty() ? " " : text, {});
}

void Bind(int device, int action, int code) {
  for (int j = 0; j < CONTROL_COUNT; ++j) {
    if (currentCtrlConfig[device][j] != code) continue;
    currentCtrlConfig[device][j] = UNBOUND;
    ShowCell(device, j);
  }
  currentCtrlConfig[device][action] = code;
  ShowCell(device, action);
  if (device == DEVICE_JOYPAD && code >= AXIS_X && action <= CONTROL_MOVE_DOWN) {
    // An axis steers both ways: left pairs with right, up with down.
    const int opposite = action ^ 1;
    currentCtrlConfig[device][opposite] = code;
    ShowCell(device, opposite);
  }
}

void EndCapture() {
  dialogue->active = 1;
  waitController = -1;
  waitAction = -1;
  FlushAll();
}

int CapturedKey() {
  for (int code : CAPTURABLE) {
    if (plat::KeyHit(code) > 0 && !CodeText(DEVICE_KEYBOARD, code).empty()) return code;
  }
  return -1;
}

// A click of any mouse button outside the rows of cells.
bool ClickedOutsideGrid() {
  bool clicked = false;
  for (int button = 1; button <= plat::MOUSE_BUTTONS; ++button)
    clicked |= plat::MouseHit(button) > 0;
  if (!clicked) return false;
  const int top = dialogue->y + ROW_TOP, bottom = top + ROW_STEP * CONTROL_COUNT;
  const int left = dialogue->x, right = dialogue->x + dialogue->width;
  return mx < left || mx >= right || my < top || my >= bottom;
}

// One tick of a running capture. Keyboard and mouse captures run until
// their device gives an input (Escape is a key like any other, and every
// click counts); a joypad capture, which an unplugged stick would never
// end, is also given up by Escape or a click outside the grid.
void CaptureStep() {
  int code = -1;
  bool abandon = false;
  switch (waitController) {
    case DEVICE_KEYBOARD:
      code = CapturedKey();
      break;
    case DEVICE_MOUSE:
      code = MouseWait();
      if (code >= AXIS_X) code = -1;  // only a button is taken
      break;
    default:
      code = WaitJoy(waitAction > CONTROL_MOVE_DOWN ? 1 : 0);
      abandon = code < 0 && (plat::KeyHit(plat::KEY_ESCAPE) > 0 || ClickedOutsideGrid());
      break;
  }
  if (code >= 0) {
    Bind(waitController, waitAction, code);
    EndCapture();
  } else if (abandon) {
    EndCapture();
  }
}

void StartCapture(const std::string& id) {
  FlushAll();
  const std::string prefix = id.substr(0, 2);
  waitController = prefix == "KE" ? DEVICE_KEYBOARD : prefix == "MO" ? DEVICE_MOUSE : DEVICE_JOYPAD;
  if (waitController == DEVICE_MOUSE) {
    lastMx = mx;
    lastMy = my;
  }
  waitAction = id[2] - '0';
  dialogue->active = 0;
  // Waits for the button that started the capture to come up, so that
  // click is not what is captured.
  FlushAll();
}

}  // namespace

int CreateKeyDialogue() {
  const int width = joypadsConnected != 0 ? 608 : 464;
  dialogue = TDialogue::Create(width, 384, 1);
  TDialogue& d = *dialogue;
  d.AddLabel("Control", 24, 24, ALIGN_START, ALIGN_START);
  d.AddLabel("Keyboard", 232, 24, ALIGN_CENTRE, ALIGN_START);
  d.AddLabel("Mouse", 376, 24, ALIGN_CENTRE, ALIGN_START);
  if (joypadsConnected != 0) d.AddLabel("Joypad", 520, 24, ALIGN_CENTRE, ALIGN_START);
  for (int action = 0; action < CONTROL_COUNT; ++action) {
    const int y = ROW_TOP + ROW_STEP * action;
    d.AddLabel(controlNames[size_t(action)], 24, y, ALIGN_START, ALIGN_START);
    for (int device = 0; device < DEVICE_COUNT; ++device) {
      const int code = currentCtrlConfig[device][action];
      if (HasCell(device, action)) {
        d.AddGadget(CellId(device, action), GADGET_BUTTON, CELL_X[device], y, CELL_WIDTH, 24, code,
                    CodeText(device, code), 0, {});
      } else if (device == DEVICE_MOUSE) {
        // The mouse's directions are its pointer axes: shown, not changed.
        d.AddLabel(CodeText(device, code), 376, y, ALIGN_CENTRE, ALIGN_START);
      }
    }
  }
  d.AddGadget("OK", GADGET_BUTTON, width / 2 - 48, 336, 96, 24, 0, "Done", 0, {});
  menuActive = PANE_MAPPINGS;
  return 0;
}

int CheckKeysDialogue() {
  std::string id = dialogue->Check();
  if (!dialogue->active) {
    CaptureStep();
    return 0;
  }
  id = PaneAnswer(id, "OK", "OK");
  if (id.empty()) return 0;
  if (id.compare(0, 2, "OK") == 0) {
    dialogue.reset();
    menuActive = PANE_CONTROLS;
    CreateControlsDialogue();
    MouseRelease();
    return 0;
  }
  StartCapture(id);
  return 0;
}

void DrawCapturePrompt() {
  if (waitController < 0) return;
  SetColour(ORANGE);
  plat::SetAlpha(1);
  const int w = GetMainFontWidth(PROMPT) + 32;
  DrawBorder((scrWidth - w) / 2, (scrHeight - 56) / 2, w, 56, BORDER_BOX, 1);
  SetColour(WHITE);
  plat::SetAlpha(1);
  DrawMainFont(PROMPT, scrWidth / 2, scrHeight / 2, ALIGN_CENTRE, ALIGN_CENTRE);
}
