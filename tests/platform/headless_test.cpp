// The headless backend itself: its fake clock, the delivery of scripted
// events, draw calls grouped by page flip, message boxes, the environment,
// a fresh install and the end of the program as an exception.
#include "support/headless.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

using plat::THeadlessBackend;
using plat::TScriptedEvent;

// --- the fake clock -------------------------------------------------------------

TEST(FakeClock, MovesOnlyWhenTold) {
  // The two zero readings in a row show that asking for the time does not move it while clockStep
  // keeps its initial value. Advance and Delay move the same counter, so 30 and then 25 read back
  // as 55.
  THeadlessBackend& backend = plat::InstallHeadless();
  EXPECT_EQ(plat::Millisecs(), 0u);
  EXPECT_EQ(plat::Millisecs(), 0u);
  backend.Advance(30);
  EXPECT_EQ(plat::Millisecs(), 30u);
  plat::Delay(25);
  EXPECT_EQ(plat::Millisecs(), 55u);
  // Zero and negative waits must leave the clock at 55. A plain addition of -5 would take it back
  // to 50, and time would run backwards for the callers.
  plat::Delay(0);
  plat::Delay(-5);
  EXPECT_EQ(plat::Millisecs(), 55u);
}

// Covers loops that wait by asking for the time over and over. Nothing else moves the fake clock
// inside such a loop, so without clockStep it would never end.
TEST(FakeClock, ClockStepEndsAWaitOnTheClock) {
  for (uint32_t step : {1u, 5u, 7u, 250u}) {
    SCOPED_TRACE(step);
    THeadlessBackend& backend = plat::InstallHeadless();
    backend.clockStep = step;
    uint32_t first = plat::Millisecs();
    EXPECT_EQ(plat::Millisecs(), first + step);  // every query moves it on
    uint32_t start = plat::Millisecs();
    // The cap of 1000 ends the loop if the clock stands still. The slowest case, a step of 1,
    // needs only 99 spins, so the cap never affects a correct result.
    int spins = 0;
    while (plat::Millisecs() - start < 100 && spins < 1000) ++spins;
    // The k-th query after start reads k * step, and the loop ends at the first k where that
    // reaches 100, which is 100 / step rounded up; spins counts the queries before it. A step of 7
    // gives 106 / 7 = 15, so 14 spins; a step of 250 ends at once with 0.
    EXPECT_EQ(spins, int((100 + step - 1) / step) - 1);
  }
}

// --- scripted events ---------------------------------------------------------------

struct TDeliveryCase {
  const char* name;
  uint32_t eventTime;
  std::vector<uint32_t> pollTimes;
  size_t deliveringPoll;  // index into pollTimes
};

// GoogleTest finds this overload through the parameter's own namespace, so it has to stay beside
// TDeliveryCase. A failing case then prints its name and not its raw bytes.
void PrintTo(const TDeliveryCase& c, std::ostream* os) {
  *os << c.name;
}

class ScriptedEvents : public ::testing::TestWithParam<TDeliveryCase> {};

TEST_P(ScriptedEvents, DeliveredByTheFirstPollAtOrAfterTheirTime) {
  const TDeliveryCase& c = GetParam();
  THeadlessBackend& backend = plat::InstallHeadless();
  backend.Schedule({c.eventTime, TScriptedEvent::KeyPress, 65});
  for (size_t i = 0; i < c.pollTimes.size(); ++i) {
    SCOPED_TRACE(c.pollTimes[i]);
    // Sets the time outright, so each poll happens at exactly the listed moment, whatever the
    // previous one was.
    backend.now = c.pollTimes[i];
    // KeyHit also uses up the hit it reports, so 0 is expected again after the delivering poll. In
    // AtItsTime the polls at 0, 50 and 99 give 0, the one at 100 gives 1 and the one at 101 gives
    // 0; an event delivered early, late or twice fails.
    EXPECT_EQ(plat::KeyHit(65), i == c.deliveringPoll ? 1 : 0);  // the query polls
  }
}

// The lambda turns the case name into part of the test name, which GoogleTest limits to letters,
// digits and underscores. Names must also be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedEvents,
    ::testing::Values(TDeliveryCase{"AtItsTime", 100, {0, 50, 99, 100, 101}, 3},
                      TDeliveryCase{"FirstPollAfter", 100, {0, 150, 200}, 1},
                      TDeliveryCase{"AtTimeZero", 0, {0, 1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// All events of a case are already due at the first query, so only the order of delivery decides
// the final key state. In ScheduledLateFirst the press at 10 must go before the release at 20
// although it was scheduled second; otherwise the key would end up held.
TEST(ScriptedEventOrder, ByTimeThenInTheOrderScheduled) {
  struct {
    const char* name;
    std::vector<TScriptedEvent> events;
    bool downAfter;
  } cases[] = {
      {"ScheduledLateFirst",
       {{20, TScriptedEvent::KeyRelease, 65}, {10, TScriptedEvent::KeyPress, 65}},
       false},
      {"SameTimePressThenRelease",
       {{10, TScriptedEvent::KeyPress, 65}, {10, TScriptedEvent::KeyRelease, 65}},
       false},
      {"SameTimeReleaseThenPress",
       {{10, TScriptedEvent::KeyRelease, 65}, {10, TScriptedEvent::KeyPress, 65}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    THeadlessBackend& backend = plat::InstallHeadless();
    for (const auto& e : c.events) backend.Schedule(e);
    backend.Advance(20);
    EXPECT_EQ(plat::KeyDown(65), c.downAfter);
    // Every case holds exactly one press, and it counts as a hit even where the key is already up
    // again.
    EXPECT_EQ(plat::KeyHit(65), 1);
  }
}

TEST(ScriptedEventOrder, OnPollRunsAtEveryPollAfterTheDueEvents) {
  THeadlessBackend& backend = plat::InstallHeadless();
  std::vector<int> seenX;
  // Records the pointer position the callback sees, which shows whether due events were applied
  // before it ran.
  backend.onPoll = [&](THeadlessBackend& b) { seenX.push_back(b.pointerX); };
  backend.Schedule({5, TScriptedEvent::MouseMove, 70, 80});
  plat::PollSystem();
  backend.Advance(5);
  plat::PollSystem();
  plat::PollSystem();
  // The first poll comes at time 0, before the move is due at 5, and sees 0. The second sees 70,
  // and the third sees 70 again because the callback runs even with no event due. There are three
  // entries for three polls, so Advance alone does not run the callback.
  EXPECT_EQ(seenX, (std::vector<int>{0, 70, 70}));
}

TEST(ScriptedEventOrder, SuspendResumeAndTerminate) {
  THeadlessBackend& backend = plat::InstallHeadless();
  // The events lie 10 apart, so each Advance(10) below makes exactly one more of them due. Nothing
  // here calls PollSystem, so the new state must show through Advance and the queries alone.
  backend.Schedule({10, TScriptedEvent::Suspend});
  backend.Schedule({20, TScriptedEvent::Resume});
  backend.Schedule({30, TScriptedEvent::Terminate});
  EXPECT_FALSE(plat::AppSuspended());
  backend.Advance(10);
  EXPECT_TRUE(plat::AppSuspended());
  EXPECT_FALSE(plat::AppTerminate());
  backend.Advance(10);
  EXPECT_FALSE(plat::AppSuspended());
  backend.Advance(10);
  EXPECT_TRUE(plat::AppTerminate());
}

// --- draw calls ----------------------------------------------------------------------------

TEST(DrawRecord, CallsWithTheirStateGroupedByPageFlip) {
  THeadlessBackend& backend = plat::InstallHeadless();
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 0));
  plat::Cls();
  plat::SetColor(10, 20, 30);
  plat::DrawRect(1, 2, 3, 4);
  plat::Flip(plat::SYNC_ON);
  // Moves the clock between the two flips, so that the frames carry different times, 0 and 40.
  backend.Advance(40);
  plat::DrawLine(5, 6, 7, 8);
  plat::SetAlpha(0.5f);
  plat::DrawText("hi", 9, 10);
  plat::Flip(plat::SYNC_OFF);
  // Drawn after the last flip, so it belongs to no frame and must stay in pending.
  plat::DrawRect(0, 0, 1, 1, false);

  ASSERT_EQ(backend.frames.size(), 2u);
  const auto& first = backend.frames[0];
  // SetColor is not a call of its own: it only changes the state stored with later calls. That
  // leaves Cls and the rectangle, two entries and not three.
  ASSERT_EQ(first.calls.size(), 2u);
  EXPECT_EQ(first.calls[0].kind, plat::DrawKind::Cls);
  EXPECT_EQ(first.calls[1].kind, plat::DrawKind::Rect);
  EXPECT_EQ(first.calls[1].state.red, 10);
  EXPECT_EQ(first.calls[1].state.green, 20);
  EXPECT_EQ(first.calls[1].state.blue, 30);
  EXPECT_EQ(first.calls[1].x, 1);
  // For a rectangle y2 keeps the fourth argument as passed, 4, and not its sum with y, 6.
  EXPECT_EQ(first.calls[1].y2, 4);
  EXPECT_TRUE(first.vsync);
  EXPECT_EQ(first.time, 0u);

  const auto& second = backend.frames[1];
  ASSERT_EQ(second.calls.size(), 2u);
  EXPECT_EQ(second.calls[0].kind, plat::DrawKind::Line);
  // The line was drawn before SetAlpha in the same frame and must keep 1.0, so each call needs its
  // own copy of the state and not the state at the flip.
  EXPECT_EQ(second.calls[0].state.alpha, 1.0f);
  EXPECT_EQ(second.calls[1].kind, plat::DrawKind::Text);
  EXPECT_EQ(second.calls[1].text, "hi");
  EXPECT_EQ(second.calls[1].state.alpha, 0.5f);
  EXPECT_FALSE(second.vsync);
  EXPECT_EQ(second.time, 40u);

  ASSERT_EQ(backend.pending.size(), 1u);  // not flipped yet
  EXPECT_FALSE(backend.pending[0].filled);
}

// --- system -------------------------------------------------------------------------------------

TEST(System, MessageBoxesAreRecorded) {
  THeadlessBackend& backend = plat::InstallHeadless();
  plat::MessageBox("Quarmoth", "Failed to load fonts");
  plat::MessageBox("Quarmoth", "Failed to load graphics");
  using Box = std::pair<std::string, std::string>;
  EXPECT_EQ(backend.messageBoxes, (std::vector<Box>{{"Quarmoth", "Failed to load fonts"},
                                                    {"Quarmoth", "Failed to load graphics"}}));
}

TEST(System, UnattendedMessageBoxGoesToTheErrorOutput) {
  THeadlessBackend& backend = plat::InstallHeadless();
  // Set in the backend's map, so the environment of the real process stays untouched.
  backend.env["QUARMOTH_MESSAGEBOX"] = "stderr";
  ::testing::internal::CaptureStderr();
  plat::MessageBox("Quarmoth", "Failed to load fonts");
  std::string written = ::testing::internal::GetCapturedStderr();
  // A box sent to the error output is not recorded as well; a test that looks for messageBoxes
  // must leave this variable unset.
  EXPECT_TRUE(backend.messageBoxes.empty());
  EXPECT_NE(written.find("Failed to load fonts"), std::string::npos);
}

TEST(System, EndThrowsWithTheStatus) {
  for (int status : {0, 1, 3}) {
    plat::InstallHeadless();
    // End reports through an exception, so the test program survives it. The failure line is
    // reached only if End returns, and status 0 has to throw like the others.
    try {
      plat::End(status);
      ADD_FAILURE() << "End returned";
    } catch (const plat::TProgramEnded& ended) {
      EXPECT_EQ(ended.status, status);
    }
  }
}

TEST(System, EnvironmentIsOnlyTheBackendsMap) {
  THeadlessBackend& backend = plat::InstallHeadless();
  // Without a PATH in the real environment the next check would prove nothing, as a lookup that
  // reached the process would find none either.
  ASSERT_NE(::getenv("PATH"), nullptr);
  EXPECT_EQ(plat::GetEnv("PATH"), "");
  backend.env["USER"] = "tester";
  EXPECT_EQ(plat::GetEnv("USER"), "tester");
  EXPECT_EQ(plat::GetEnv("HOME"), "");
}

TEST(Install, AFreshBackendStartsWithNothingHeldOrScripted) {
  THeadlessBackend& old = plat::InstallHeadless();
  old.PressKey(65);
  old.PressMouse(1);
  EXPECT_TRUE(plat::KeyDown(65));
  // Due at 100, exactly the time the fresh backend is advanced to below, so an event left over
  // from the old script would press key 66.
  old.Schedule({100, TScriptedEvent::KeyPress, 66});
  plat::SetColor(1, 2, 3);

  THeadlessBackend& fresh = plat::InstallHeadless();
  fresh.Advance(100);
  EXPECT_FALSE(plat::KeyDown(65));
  EXPECT_FALSE(plat::KeyDown(66));
  EXPECT_FALSE(plat::MouseDown(1));
  int r, g, b;
  // The drawing colour is set through plat functions and not on the backend object, yet an install
  // must bring it back to white; a leftover would read 1, 2, 3.
  plat::GetColor(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
}

}  // namespace

// A requested depth or rate of 0 asks for any; a listed rate of 0 is one the
// display does not report, so it offers the mode at whatever rate is asked.
TEST(Display, ModeExistsMatchesUnknownRatesAndDepthsOfZero) {
  THeadlessBackend& backend = plat::InstallHeadless();
  backend.modes = {{1024, 768, 32, 75}, {1280, 1024, 24, 0}};
  struct TCase {
    int width, height, depth, hertz;
    bool exists;
  };
  // Size and depth have to match exactly, not just be covered: 16 bits fail against the listed 32,
  // and 32 fail against the listed 24. A rate of 60 fails on the first mode, which reports 75, but
  // passes on the second, which reports none.
  for (const TCase& c : std::vector<TCase>{{1024, 768, 32, 75, true},
                                           {1024, 768, 32, 60, false},
                                           {1024, 768, 16, 75, false},
                                           {1024, 768, 0, 0, true},
                                           {1280, 1024, 24, 60, true},
                                           {1280, 1024, 24, 0, true},
                                           {1280, 1024, 32, 60, false},
                                           {1280, 800, 24, 60, false}}) {
    EXPECT_EQ(plat::GraphicsModeExists(c.width, c.height, c.depth, c.hertz), c.exists)
        << c.width << "x" << c.height << "x" << c.depth << " @ " << c.hertz;
  }
}
