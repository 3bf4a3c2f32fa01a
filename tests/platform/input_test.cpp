// Input state driven through the headless backend's script: held states, hit
// counts, the flush rule, typed characters, the mouse and the joystick.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "support/headless.h"

namespace {

using plat::THeadlessBackend;

// Keys, mouse buttons and joystick buttons follow the same held-and-hit rules.
struct TSwitchKind {
  // Forms part of the generated test names, so it must be unique among the kinds and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  int id;
  // The press and release members put reports into the backend's script, while down, hit and flush
  // are free functions that read or clear the input state.
  void (THeadlessBackend::*press)(int);
  void (THeadlessBackend::*release)(int);
  bool (*down)(int);
  int (*hit)(int);
  void (*flush)();  // nullptr: the kind has no flush of its own
};

const TSwitchKind kKey{"Key",
                       65,
                       &THeadlessBackend::PressKey,
                       &THeadlessBackend::ReleaseKey,
                       plat::KeyDown,
                       plat::KeyHit,
                       plat::FlushKeys};
// HitCounts also queries the id plus one, so the id must leave a valid neighbour: here 2 leaves
// button 3.
const TSwitchKind kMouse{"MouseButton",
                         2,
                         &THeadlessBackend::PressMouse,
                         &THeadlessBackend::ReleaseMouse,
                         plat::MouseDown,
                         plat::MouseHit,
                         plat::FlushMouse};
const TSwitchKind kJoy{
    "JoyButton",
    5,
    &THeadlessBackend::PressJoy,
    &THeadlessBackend::ReleaseJoy,
    plat::JoyDown,
    plat::JoyHit,
    nullptr,
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the pointers.
void PrintTo(const TSwitchKind& kind, std::ostream* os) {
  *os << kind.name;
}

// Plays a script of 'P' (a press reported) and 'R' (a release reported),
// either all taken in by one poll or each by a poll of its own.
void Play(THeadlessBackend& backend, const TSwitchKind& kind, const std::string& script,
          bool pollEach) {
  for (char step : script) {
    (backend.*(step == 'P' ? kind.press : kind.release))(kind.id);
    // A hit query here would poll as well, but it would reset the count that the caller checks
    // after the script.
    if (pollEach) kind.down(kind.id);  // polls, takes no hits
  }
}

struct THitCase {
  const char* name;
  std::string script;
  // Counts changes from up to down, not reports. In "PPRP" the second P finds the switch already
  // down, so the four steps give 2.
  int hits;
  bool down;
};

void PrintTo(const THitCase& c, std::ostream* os) {
  *os << c.name;
}

// The tuple holds the kind, the script with its expected result, and whether each step gets a poll
// of its own.
class HitCounts : public ::testing::TestWithParam<std::tuple<TSwitchKind, THitCase, bool>> {
 protected:
  // GoogleTest builds a new fixture for each test, so this initialiser installs a backend again
  // before every case.
  THeadlessBackend& backend_ = plat::InstallHeadless();
};

TEST_P(HitCounts, CountUpToDownChangesAndResetOnQuery) {
  const auto& [kind, c, pollEach] = GetParam();
  // One body serves all three kinds, so the stick is connected for keys and mouse buttons too.
  backend_.joysticks = 1;
  Play(backend_, kind, c.script, pollEach);
  // In the OnePoll cases this is the first query after the script, so it takes in all the steps at
  // once. It must leave the hits for the next line.
  EXPECT_EQ(kind.down(kind.id), c.down);
  EXPECT_EQ(kind.hit(kind.id), c.hits);
  EXPECT_EQ(kind.hit(kind.id), 0);  // the query took them
  // Taking the hits must not change the held state: after "P" the switch still reads down.
  EXPECT_EQ(kind.down(kind.id), c.down);
  EXPECT_EQ(kind.hit(kind.id + 1), 0);  // a neighbour saw nothing
  EXPECT_FALSE(kind.down(kind.id + 1));
}

// Three kinds, eight scripts and two ways of polling make 48 tests. Both ways must give the same
// counts, so no tap may be lost when several reports arrive in one poll.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitCounts,
    ::testing::Combine(::testing::Values(kKey, kMouse, kJoy),
                       ::testing::Values(THitCase{"Nothing", "", 0, false},
                                         THitCase{"Press", "P", 1, true},
                                         THitCase{"PressRelease", "PR", 1, false},
                                         THitCase{"TwoTaps", "PRPR", 2, false},
                                         THitCase{"TapThenHeld", "PRP", 2, true},
                                         THitCase{"RepeatWhileHeld", "PPP", 1, true},
                                         THitCase{"RepeatReleasePress", "PPRP", 2, true},
                                         THitCase{"ReleaseOnly", "R", 0, false}),
                       ::testing::Values(false, true)),
    [](const auto& info) {
      // Gives names such as Key_TwoTaps_PollEach. Each part of the tuple is in the name, which
      // keeps the names unique.
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
             (std::get<2>(info.param) ? "_PollEach" : "_OnePoll");
    });

TEST(HitCountsKept, HitsOfOneKeyWaitWhileAnotherIsQueried) {
  THeadlessBackend& backend = plat::InstallHeadless();
  backend.TapKey(13);
  backend.TapKey(32);
  // This query also takes in the tap of key 32, whose hit has to stay stored until that key is
  // asked about.
  EXPECT_EQ(plat::KeyHit(13), 1);
  backend.TapKey(13);
  // The earlier hit of key 13 was already taken, so the second tap reads as 1 and not 2.
  EXPECT_EQ(plat::KeyHit(13), 1);
  EXPECT_EQ(plat::KeyHit(32), 1);
}

// --- flushing -----------------------------------------------------------------------

class Flush : public ::testing::TestWithParam<TSwitchKind> {
 protected:
  THeadlessBackend& backend_ = plat::InstallHeadless();
  const TSwitchKind& kind_ = GetParam();
  void Press() { (backend_.*kind_.press)(kind_.id); }
  void Release() { (backend_.*kind_.release)(kind_.id); }
};

// Before the flush there are two hits and the key is down, so both the count and the held state
// have something to lose.
TEST_P(Flush, ForgetsHitsAndTheHeldState) {
  Press();
  Release();
  Press();
  kind_.flush();
  EXPECT_FALSE(kind_.down(kind_.id));
  EXPECT_EQ(kind_.hit(kind_.id), 0);
}

TEST_P(Flush, TakesInTheWaitingEventsFirst) {
  Press();  // not yet polled when the flush comes
  // A flush that cleared the state without polling would leave the press waiting, and the next
  // query would report it as down with one hit.
  kind_.flush();
  EXPECT_FALSE(kind_.down(kind_.id));
  EXPECT_EQ(kind_.hit(kind_.id), 0);
}

TEST_P(Flush, HeldThroughItReadsUpUntilReleasedAndPressedAgain) {
  Press();
  // Polls the press in, so the flush meets a key already known to be held, unlike the case above.
  kind_.down(kind_.id);
  kind_.flush();
  backend_.Advance(100);  // still held: nothing is reported
  EXPECT_FALSE(kind_.down(kind_.id));
  EXPECT_EQ(kind_.hit(kind_.id), 0);
  // The release shows no change to the caller, since the key already reads up, but it is what lets
  // the next press count again.
  Release();
  EXPECT_FALSE(kind_.down(kind_.id));
  EXPECT_EQ(kind_.hit(kind_.id), 0);
  Press();
  EXPECT_TRUE(kind_.down(kind_.id));
  EXPECT_EQ(kind_.hit(kind_.id), 1);
}

// A repeated press report of a key held through a flush (it is still held,
// so this is no new press) must neither count nor make the key read as held.
TEST_P(Flush, RepeatOfAKeyHeldThroughItAddsNoHit) {
  Press();
  kind_.down(kind_.id);
  kind_.flush();
  Press();  // auto-repeat or a repeated report while still held
  EXPECT_FALSE(kind_.down(kind_.id));
  EXPECT_EQ(kind_.hit(kind_.id), 0);
}

// The joystick kind must stay out of this list: its flush is nullptr and every test here calls it.
INSTANTIATE_TEST_SUITE_P(Kinds, Flush, ::testing::Values(kKey, kMouse),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlushScope, KeyFlushLeavesTheMouseAndMouseFlushLeavesTheKeys) {
  THeadlessBackend& backend = plat::InstallHeadless();
  backend.PressKey(37);
  backend.PressMouse(1);
  backend.TypeText("a");
  // The key, the button and the character are all still waiting here. The flush may drop only the
  // button.
  plat::FlushMouse();
  EXPECT_TRUE(plat::KeyDown(37));
  EXPECT_EQ(plat::GetChar(), 'a');
  EXPECT_FALSE(plat::MouseDown(1));

  // Key 37 is still held and its hit has not been asked for, so the key flush has both to forget.
  backend.PressMouse(3);
  backend.TypeText("b");
  plat::FlushKeys();
  EXPECT_FALSE(plat::KeyDown(37));
  EXPECT_EQ(plat::KeyHit(37), 0);
  EXPECT_EQ(plat::GetChar(), 0);  // typed characters are forgotten too
  EXPECT_TRUE(plat::MouseDown(3));
  // The press of button 3 was reported before the key flush and must come through it with its hit.
  EXPECT_EQ(plat::MouseHit(3), 1);
}

// --- typed characters ------------------------------------------------------------------

TEST(TypedCharacters, ComeInOrderWithBackspaceAsEight) {
  THeadlessBackend& backend = plat::InstallHeadless();
  // The last character must come back as 0xe9, that is 233, and not as a negative number where
  // char is signed.
  backend.TypeText("Hi\b\r\xe9");
  backend.Advance(10);
  backend.TypeText("!");
  // The two zeros at the end check that an empty queue reads 0, and does so again on the next
  // call.
  const int expected[] = {'H', 'i', 8, 13, 0xe9, '!', 0, 0};
  for (int code : expected) EXPECT_EQ(plat::GetChar(), code);
}

// --- mouse ------------------------------------------------------------------------------------

TEST(Mouse, PositionAndTheThreeButtons) {
  THeadlessBackend& backend = plat::InstallHeadless();
  backend.MoveMouseTo(100, 200);
  EXPECT_EQ(plat::MouseX(), 100);
  EXPECT_EQ(plat::MouseY(), 200);
  for (int pressed = 1; pressed <= 3; ++pressed) {
    SCOPED_TRACE(pressed);
    backend.PressMouse(pressed);
    for (int button = 1; button <= 3; ++button) {
      EXPECT_EQ(plat::MouseDown(button), button == pressed);
      // Reading a hit also resets it, so the count from one pass cannot show up in the next.
      EXPECT_EQ(plat::MouseHit(button), button == pressed ? 1 : 0);
    }
    backend.ReleaseMouse(pressed);
    EXPECT_FALSE(plat::MouseDown(pressed));
  }
}

// The accepted codes are 0 to 255 for keys, 1 to 3 for mouse buttons and 0 to 15 for joystick
// buttons. The values tried lie just outside these ranges, plus 1000 far beyond.
TEST(OutOfRange, CodesOutsideTheTablesReadAsNothing) {
  THeadlessBackend& backend = plat::InstallHeadless();
  backend.joysticks = 1;
  for (int code : {-1, 256, 1000}) backend.PressKey(code);
  for (int button : {0, 4, -1}) backend.PressMouse(button);
  for (int button : {-1, 16}) backend.PressJoy(button);
  for (int code : {-1, 256, 1000}) {
    EXPECT_FALSE(plat::KeyDown(code));
    EXPECT_EQ(plat::KeyHit(code), 0);
  }
  for (int button : {0, 4, -1}) {
    EXPECT_FALSE(plat::MouseDown(button));
    EXPECT_EQ(plat::MouseHit(button), 0);
  }
  for (int button : {-1, 16}) {
    EXPECT_FALSE(plat::JoyDown(button));
    EXPECT_EQ(plat::JoyHit(button), 0);
  }
  // The last valid entries must be untouched too: a press of 256 or 16 that was clamped into the
  // table would show up here.
  EXPECT_FALSE(plat::KeyDown(255));
  EXPECT_FALSE(plat::JoyDown(15));
}

// --- joystick --------------------------------------------------------------------------------

TEST(Joystick, AbsentAxesReadExactlyMinusOne) {
  THeadlessBackend& backend = plat::InstallHeadless();
  backend.joysticks = 1;
  backend.joyAxisPresent[plat::JOY_AXIS_R] = true;
  // R is present and rests at 0, which tells it apart from an absent axis, whose reading is -1.
  backend.joyAxes[plat::JOY_AXIS_R] = 0;
  EXPECT_EQ(plat::JoyCount(), 1);
  // X is not set up by this test: the headless backend gives a stick that axis by itself, but not
  // Z.
  EXPECT_TRUE(plat::JoyAxisPresent(plat::JOY_AXIS_X));
  EXPECT_FALSE(plat::JoyAxisPresent(plat::JOY_AXIS_Z));
  EXPECT_TRUE(plat::JoyAxisPresent(plat::JOY_AXIS_R));
  EXPECT_EQ(plat::JoyAxis(plat::JOY_AXIS_X), 0.0f);
  EXPECT_EQ(plat::JoyAxis(plat::JOY_AXIS_Z), -1.0f);
  EXPECT_EQ(plat::JoyAxis(plat::JOY_AXIS_R), 0.0f);
  // A present axis that is pushed, and an absent one that is "pushed".
  backend.Schedule({0, plat::TScriptedEvent::JoyAxisSet, plat::JOY_AXIS_Y, 0, 0.75f});
  // Presence decides, not the stored value: the 0.5 set for Z must never reach the caller.
  backend.Schedule({0, plat::TScriptedEvent::JoyAxisSet, plat::JOY_AXIS_Z, 0, 0.5f});
  EXPECT_EQ(plat::JoyAxis(plat::JOY_AXIS_Y), 0.75f);
  EXPECT_EQ(plat::JoyAxis(plat::JOY_AXIS_Z), -1.0f);
}

TEST(Joystick, NoStickNoAxes) {
  plat::InstallHeadless();
  EXPECT_EQ(plat::JoyCount(), 0);
  // Relies on the axis constants being consecutive, from X up to R. Without a stick even X reads
  // as absent.
  for (int axis = plat::JOY_AXIS_X; axis <= plat::JOY_AXIS_R; ++axis) {
    EXPECT_FALSE(plat::JoyAxisPresent(axis));
    EXPECT_EQ(plat::JoyAxis(axis), -1.0f);
  }
}

// --- every query takes in the waiting events -------------------------------------------------

TEST(Polling, EachQueryAloneSeesNewInput) {
  struct {
    const char* name;
    // The first field is the time in ms at which the event falls due, followed by its type and
    // values.
    plat::TScriptedEvent event;
    std::function<int()> query;
    int before, after;
  } cases[] = {
      {"KeyDown",
       {50, plat::TScriptedEvent::KeyPress, 65},
       [] { return int(plat::KeyDown(65)); },
       0,
       1},
      {"KeyHit", {50, plat::TScriptedEvent::KeyPress, 65}, [] { return plat::KeyHit(65); }, 0, 1},
      {"GetChar", {50, plat::TScriptedEvent::Char, 'q'}, [] { return plat::GetChar(); }, 0, 'q'},
      {"MouseX",
       {50, plat::TScriptedEvent::MouseMove, 33, 44},
       [] { return plat::MouseX(); },
       0,
       33},
      {"MouseY",
       {50, plat::TScriptedEvent::MouseMove, 33, 44},
       [] { return plat::MouseY(); },
       0,
       44},
      {"MouseHit",
       {50, plat::TScriptedEvent::MousePress, 1},
       [] { return plat::MouseHit(1); },
       0,
       1},
      {"JoyHit", {50, plat::TScriptedEvent::JoyPress, 3}, [] { return plat::JoyHit(3); }, 0, 1},
      {"JoyAxis",
       {50, plat::TScriptedEvent::JoyAxisSet, plat::JOY_AXIS_X, 0, 1.0f},
       [] { return int(plat::JoyAxis(plat::JOY_AXIS_X)); },
       0,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new backend for each case starts the clock at 0 and ensures that no earlier query has done
    // the polling for this one.
    THeadlessBackend& backend = plat::InstallHeadless();
    backend.joysticks = 1;
    backend.Schedule(c.event);
    // The event is due at 50, so at 49 the query must still give the old value. One more ms makes
    // it due, and the query itself has to fetch it.
    backend.Advance(49);
    EXPECT_EQ(c.query(), c.before);
    backend.Advance(1);
    EXPECT_EQ(c.query(), c.after);
  }
}

}  // namespace
