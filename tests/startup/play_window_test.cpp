// The real game played from outside, as a player would: on an X server of
// the test's own, xdotool moves the pointer, clicks and presses keys, and the
// test waits for what the window shows (or the log and the files say) before
// each next move. Start, skip the intro, the main menu, a game from level 1,
// a walk to the nearest gem, pause, quit to the title and its hall of fame,
// the hall of fame again from the menu, quit; then the saved files and a
// second start in the same display mode. The frames looked at are kept in
// the build folder as play_*.png. Skipped without Xvfb, xdotool or the
// generated data.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <thread>

#include "cave/level_set.h"
#include "cave/map_codes.h"
#include "cave/startup_sets.h"
#include "support/game_process.h"
#include "support/screen.h"
#include "support/xdo.h"
#include "temp_home.h"
#include "x_capture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Lines_t = std::vector<std::string>;

constexpr int CELL = 64;  // a cave cell on the screen, in pixels

int Red(uint32_t p) {
  return int(p >> 16 & 0xFF);
}
int Green(uint32_t p) {
  return int(p >> 8 & 0xFF);
}
int Blue(uint32_t p) {
  return int(p & 0xFF);
}
int Distance(uint32_t a, uint32_t b) {
  return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}
// A menu or dialogue button's face, in its resting blue-grey or in the
// green of the button under the pointer; neither is the grey-blue of stone
// walls (more green than red) nor the green of moss (less far from red).
bool RestingFace(uint32_t p) {
  return Blue(p) >= Red(p) + 36 && std::abs(Red(p) - Green(p)) <= 4 && Blue(p) > 95 &&
         Blue(p) < 160;
}
bool HoveredFace(uint32_t p) {
  return Green(p) > Red(p) + 90 && Green(p) > Blue(p) + 50;
}
// The blue of the level's task bar.
bool BarBlue(uint32_t p) {
  return Blue(p) > 150 && Red(p) < 80 && Green(p) < 80;
}
// The yellow of the large overlay texts and of the hall of fame's places;
// FullYellow only once a text has faded in completely.
bool Yellow(uint32_t p) {
  return Red(p) > 190 && Green(p) > 190 && Blue(p) < 90;
}
bool FullYellow(uint32_t p) {
  return Red(p) > 245 && Green(p) > 245 && Blue(p) < 40;
}

int Count(const TShot& shot, int x0, int y0, int x1, int y1, bool (*is)(uint32_t)) {
  int count = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x) count += is(shot.At(x, y));
  return count;
}
// Whether a button's face, resting or (with `hovered`) under the pointer,
// is round (x, y).
bool ButtonAt(const TShot& shot, int x, int y, bool hovered) {
  const int face = Count(shot, x - 40, y - 12, x + 40, y + 12, HoveredFace) +
                   (hovered ? 0 : Count(shot, x - 40, y - 12, x + 40, y + 12, RestingFace));
  return face > 60;
}

// A menu's buttons, top to bottom: the bands of rows across the middle of
// the screen that are mostly button face.
struct TButton {
  int top, bottom;
  bool hovered;
  int Middle() const { return (top + bottom) / 2; }
};
std::vector<TButton> MenuButtons(const TShot& shot) {
  std::vector<TButton> buttons;
  const int x0 = shot.width / 2 - 110, x1 = shot.width / 2 + 110;
  bool inside = false;
  for (int y = 0; y <= shot.height; ++y) {
    int face = 0, hovered = 0;
    for (int x = x0; y < shot.height && x < x1; ++x) {
      face += RestingFace(shot.At(x, y));
      hovered += HoveredFace(shot.At(x, y));
    }
    // A button's text leaves some of its face between the letters; the gap
    // between two buttons leaves none.
    const bool row = face + hovered > (inside ? 10 : 100);
    if (row && !inside) buttons.push_back({y, y, hovered > face});
    if (row) buttons.back().bottom = y;
    inside = row;
  }
  // Bands thinner or thicker than a button are something else.
  std::erase_if(buttons,
                [](const TButton& b) { return b.bottom - b.top < 20 || b.bottom - b.top > 60; });
  return buttons;
}

// How far the picture outside the middle (where the player stands and digs)
// differs from another one: the share of sample points that changed, with
// the other one's content moved by (dx, dy).
double Changed(const TShot& now, const TShot& before, int dx = 0, int dy = 0) {
  const int cx = now.width / 2, cy = now.height / 2;
  // Clear of the head-up display at the edges.
  const int left = cx - 400, right = cx + 400, top = cy - 290, bottom = cy + 290;
  int points = 0, changed = 0;
  for (int y = top; y < bottom; y += 5)
    for (int x = left; x < right; x += 5) {
      if (std::abs(x - cx) < 96 && std::abs(y - cy) < 96) continue;
      const int bx = x + dx, by = y + dy;
      if (bx < left || bx >= right || by < top || by >= bottom) continue;
      ++points;
      changed += Distance(now.At(x, y), before.At(bx, by)) > 60;
    }
  return points ? double(changed) / points : 1.0;
}

struct TCell {
  int x, y;
  bool operator==(const TCell&) const = default;
  bool operator<(const TCell& o) const { return x != o.x ? x < o.x : y < o.y; }
};

// The route through earth and open floor from the player's cell to the
// nearest gem, one cell a step; never under a rock or an egg, which would
// fall into the dug cell. Empty when there is none.
std::vector<TCell> RouteToGem(const TLevel& level, TCell from) {
  auto at = [&](TCell c) { return level.map[c.x][c.y]; };
  auto inside = [&](TCell c) {
    return c.x >= 0 && c.y >= 0 && c.x < level.width && c.y < level.height;
  };
  std::map<TCell, TCell> cameFrom{{from, from}};
  std::deque<TCell> open{from};
  while (!open.empty()) {
    const TCell c = open.front();
    open.pop_front();
    if (at(c) == GEM) {
      std::vector<TCell> route;
      for (TCell step = c; !(step == from); step = cameFrom[step]) route.push_back(step);
      std::reverse(route.begin(), route.end());
      return route;
    }
    for (TCell d : {TCell{1, 0}, TCell{-1, 0}, TCell{0, -1}, TCell{0, 1}}) {
      const TCell n{c.x + d.x, c.y + d.y};
      if (!inside(n) || cameFrom.count(n)) continue;
      const int code = at(n);
      if (code != EARTH && code != EMPTY && code != GEM) continue;
      if (n.y > 0 && (level.map[n.x][n.y - 1] == BOULDER || level.map[n.x][n.y - 1] == EGG))
        continue;
      cameFrom[n] = c;
      open.push_back(n);
    }
  }
  return {};
}

class PlayWindowTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    if (!OnPath("xdotool")) GTEST_SKIP() << "no xdotool";
    const std::string shipped = std::string(QUARMOTH_BINARY_DIR) + "/data/";
    if (!fs::exists(shipped + "Levels/" + DEFAULT_LEVEL_SET + ".QMTH") ||
        !fs::exists(shipped + "Gfx/animData.ini"))
      GTEST_SKIP() << "the data folder is not generated yet";
    if (!PrivateDisplay()) GTEST_SKIP() << "no Xvfb";
    // On the test's own server, which PrivateDisplay has just named.
    capture = std::make_unique<TXCapture>();
    ASSERT_TRUE(capture->Open());
    product = home + "share/Korvane/Quarmoth/";
  }
  void TearDown() override {
    // The frame last looked at, to see what the test saw instead.
    if (HasFailure() && !shot.pixels.empty()) {
      Keep("failed", shot);
      for (const TButton& b : MenuButtons(shot))
        std::printf("button rows %d-%d%s\n", b.top, b.bottom, b.hovered ? " (hovered)" : "");
    }
    // Whatever failed, no key or button stays held on the test's server.
    if (capture) {
      Xdo({"keyup", "Right", "Left", "Up", "Down"});
      Xdo({"mouseup", "1"});
    }
    TTempHome::TearDown();
  }

  Lines_t Log() { return FileLines(product + "DebugLog"); }
  // The player's copy of the playing set, as the game last saved it.
  std::unique_ptr<TLevelSet> PlayersSet(std::string& why) {
    std::ifstream in(product + "Levels/" + DEFAULT_LEVEL_SET + ".QMTH", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return TLevelSet::FromBytes(std::move(bytes), &why);
  }
  bool Logged(const std::string& line) {
    const Lines_t log = Log();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // The line after `line` in the log, "" when there is none.
  std::string LoggedAfter(const std::string& line) {
    const Lines_t log = Log();
    auto at = std::find(log.begin(), log.end(), line);
    return at != log.end() && at + 1 != log.end() ? *(at + 1) : "";
  }

  // Starts the game, waits for its window and gives it the focus.
  void Start() {
    ASSERT_TRUE(game.Start(home));
    window.clear();
    ASSERT_TRUE(game.WaitFor([&] {
      const Lines_t found = XdoLines("search --onlyvisible --name Quarmoth");
      if (!found.empty()) window = found.back();
      return !window.empty();
    })) << "no window";
    Xdo({"windowfocus", "--sync", window});
  }
  // Waits until start-up has handed over to the main loop: the log closed.
  bool WaitForHandOver() {
    return game.WaitFor([&] {
      const Lines_t log = Log();
      return !log.empty() && log.back() == "*** END LOG ***";
    });
  }

  TShot Shot() { return capture->Read(window); }
  // Waits for the window to show what `seen` looks for; the last frame
  // looked at is left in `shot`.
  bool See(const std::function<bool(const TShot&)>& seen, std::chrono::seconds limit = 60s) {
    return game.WaitFor(
        [&] {
          shot = Shot();
          return !shot.pixels.empty() && seen(shot);
        },
        limit);
  }
  // Waits until two frames a moment apart show the same picture. The
  // moment is long enough for a fade, which takes a second, to show.
  bool Settled() {
    TShot before = Shot();
    return game.WaitFor([&] {
      std::this_thread::sleep_for(400ms);
      shot = Shot();
      const bool same = !shot.pixels.empty() && shot.width == before.width &&
                        shot.height == before.height && Changed(shot, before) < 0.02;
      before = shot;
      return same;
    });
  }
  void Keep(const std::string& name, const TShot& frame) {
    const std::string path = std::string(QUARMOTH_BINARY_DIR) + "/play_" + name + ".png";
    EXPECT_TRUE(WritePng(frame.pixels, frame.width, frame.height, path)) << path;
  }

  void PointAt(int x, int y) {
    Xdo({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
  }
  // A click held long enough for the game to see the button down: its
  // buttons act on the button held at a tick, not on a press between two.
  void Click(std::chrono::milliseconds hold = 150ms) {
    const std::string seconds = std::to_string(double(hold.count()) / 1000.0);
    Xdo({"mousedown", "1", "sleep", seconds, "mouseup", "1"});
  }
  // Acts until `then` is seen: the act is done again (with the attempt's
  // number, from 0) only while the screen still shows what it showed before
  // (`before`), that is while the game has not taken it.
  bool ActUntil(const std::function<void(int)>& act,
                const std::function<bool(const TShot&)>& before,
                const std::function<bool(const TShot&)>& then) {
    for (int attempt = 0; attempt < 4; ++attempt) {
      act(attempt);
      if (See(then, 10s)) return true;
      if (!before(Shot())) return See(then);
    }
    return false;
  }
  // A click, held longer at each attempt.
  bool ClickUntil(const std::function<bool(const TShot&)>& before,
                  const std::function<bool(const TShot&)>& then) {
    return ActUntil([&](int attempt) { Click(150ms * (1 << attempt)); }, before, then);
  }
  // A key press. A text that is still fading in takes no keys: the game
  // forgets those pressed while it appeared.
  bool PressUntil(const std::string& key, const std::function<bool(const TShot&)>& before,
                  const std::function<bool(const TShot&)>& then) {
    return ActUntil([&](int) { Xdo({"key", key}); }, before, then);
  }

  // Points at the button round (x, y), waits until the game shows it under
  // the pointer, and clicks it until `then` is seen.
  bool ClickButton(int x, int y, const std::function<bool(const TShot&)>& then) {
    auto hovered = [x, y](const TShot& s) { return ButtonAt(s, x, y, true); };
    PointAt(x, y);
    if (!See(hovered, 20s)) {
      ADD_FAILURE() << "no button under the pointer at " << x << "," << y;
      return false;
    }
    return ClickUntil(hovered, then);
  }

  // The screens, as the window shows them.
  static bool MainMenu(const TShot& s) { return MenuButtons(s).size() == 5; }
  static bool StartMenu(const TShot& s) { return MenuButtons(s).size() == 4; }
  static bool NoMenu(const TShot& s) { return MenuButtons(s).empty(); }
  static bool BigYellowText(const TShot& s) {
    return Count(s, s.width / 2 - 250, s.height / 2 - 120, s.width / 2 + 250, s.height / 2 + 40,
                 Yellow) > 800;
  }
  static bool BigYellowTextShown(const TShot& s) {
    return Count(s, s.width / 2 - 250, s.height / 2 - 120, s.width / 2 + 250, s.height / 2 + 40,
                 FullYellow) > 400;
  }
  // The places 1 to 20 (or 1 to 10), yellow down the table's left side.
  static bool HallOfFame(const TShot& s) {
    return NoMenu(s) && Count(s, s.width / 2 - 180, s.height / 2 - 260, s.width / 2 - 100,
                              s.height / 2 + 260, Yellow) > 300;
  }
  int MenuItemY(const TShot& s, size_t item) {
    const std::vector<TButton> buttons = MenuButtons(s);
    return item < buttons.size() ? buttons[item].Middle() : -1;
  }

  // One step of the walk: holds the arrow key until the cave starts to
  // scroll (the camera follows the player), lets go, and waits until the
  // picture is still again. The player finishes the cell it started.
  bool Step(const TCell& d) {
    const char* key = d.x > 0 ? "Right" : d.x < 0 ? "Left" : d.y < 0 ? "Up" : "Down";
    const TShot before = Shot();
    Xdo({"keydown", key});
    const bool moving = See([&](const TShot& s) { return Changed(s, before) > 0.25; }, 20s);
    Xdo({"keyup", key});
    return moving && Settled();
  }
  // Where the player stands, from how far the cave has scrolled since
  // `start` was shown with the player on `from`.
  TCell Where(const TShot& start, TCell from, const TShot& now) {
    TCell best = from;
    double least = 2.0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const double changed = Changed(now, start, dx * CELL, dy * CELL);
        if (changed < least) {
          least = changed;
          best = {from.x + dx, from.y + dy};
        }
      }
    return best;
  }

  std::string product;
  TGameProcess game;
  std::unique_ptr<TXCapture> capture;
  std::string window;
  TShot shot;
};

TEST_F(PlayWindowTest, PlaysAGameFromTheMenuAndKeepsTheSettings) {
  // The first start: the intro, cut short with a click.
  Start();
  ASSERT_TRUE(game.WaitFor([&] { return Logged("  Playing intro sequence..."); }));
  PointAt(200, 200);
  Click();
  ASSERT_TRUE(WaitForHandOver());
  EXPECT_EQ(LoggedAfter("  Playing intro sequence..."), "  Success")
      << "the intro was not cut short";
  const std::string firstMode = LoggedAfter("Starting graphics...");
  const TShot first = Shot();
  ASSERT_GT(first.width, 0);
  const int cx = first.width / 2, cy = first.height / 2;

  // The title; a click opens the main menu.
  ASSERT_TRUE(See(NoMenu));
  PointAt(cx, cy);
  ASSERT_TRUE(ClickUntil(NoMenu, MainMenu)) << "no main menu";
  Keep("main_menu", shot);
  // Start Game, then Start, then the level select's "Start on 1".
  ASSERT_TRUE(ClickButton(cx, MenuItemY(shot, 0), StartMenu)) << "no start menu";
  auto levelSelect = [&](const TShot& s) {
    return !StartMenu(s) && ButtonAt(s, cx - 73, cy + 64, false);
  };
  ASSERT_TRUE(ClickButton(cx, MenuItemY(shot, 0), levelSelect)) << "no level select";
  ASSERT_TRUE(ClickButton(cx - 73, cy + 64, BigYellowText)) << "no level intro";
  Keep("get_ready", shot);

  // Level 1: fire starts it once the text has come up; the walk waits
  // until the text has gone and the cave is still.
  ASSERT_TRUE(See(BigYellowTextShown));
  ASSERT_TRUE(PressUntil("space", BigYellowTextShown, [](const TShot& s) {
    return !BigYellowText(s);
  })) << "the level did not start";
  ASSERT_TRUE(Settled());
  const TShot start = shot;
  std::string why;
  std::unique_ptr<TLevelSet> set = PlayersSet(why);
  ASSERT_TRUE(set && !set->levels.empty()) << why;
  const TLevel& level = set->levels[0];
  TCell from{-1, -1};
  for (int x = 0; x < level.width; ++x)
    for (int y = 0; y < level.height; ++y)
      if (level.map[x][y] == PLAYER) from = {x, y};
  std::vector<TCell> route = RouteToGem(level, from);
  ASSERT_FALSE(route.empty()) << "no gem within reach in level 1";
  const TCell gem = route.back();

  // The gem is counted when the level's task bar at the right goes down.
  const int right = start.width;
  auto taskBar = [&](const TShot& s) {
    return Count(s, right - 70, cy - 140, right - 30, cy + 140, BarBlue);
  };
  const int barAtStart = taskBar(start);
  auto gemTaken = [&](const TShot& s) { return taskBar(s) < barAtStart * 19 / 20; };

  // Walks there a cell at a time; where a step went further than meant,
  // the rest of the way is worked out again from where the player stands.
  // A slow machine can carry the player over the gem and past it: the gem
  // is taken all the same, and that ends the walk.
  TCell here = from;
  for (int tries = 0; !(here == gem) && !gemTaken(shot) && tries < 12; ++tries) {
    std::vector<TCell> way = RouteToGem(level, here);
    ASSERT_FALSE(way.empty()) << "lost the way at " << here.x << "," << here.y;
    ASSERT_TRUE(Step({way[0].x - here.x, way[0].y - here.y})) << "the player did not move";
    here = Where(start, from, shot);
  }
  const TShot gemShot = shot;
  Keep("gem", gemShot);
  EXPECT_TRUE(gemTaken(gemShot)) << "the task bar did not go down; the walk ended at " << here.x
                                 << "," << here.y;

  // Pause, then quit to the title, which shows the hall of fame with the
  // score entered and saved in the player's copy of the set.
  Xdo({"key", "Escape"});
  ASSERT_TRUE(See(BigYellowTextShown)) << "not paused";
  Keep("paused", shot);
  ASSERT_TRUE(PressUntil("q", BigYellowTextShown, HallOfFame)) << "no hall of fame after the game";
  Keep("hall_of_fame", shot);
  set = PlayersSet(why);
  ASSERT_TRUE(set) << why;
  EXPECT_EQ(set->hiNames[0], "Tester");
  EXPECT_GE(set->hiScores[0], 100);
  ASSERT_TRUE(ClickUntil(HallOfFame, MainMenu)) << "the hall of fame did not lead to the menu";

  // The hall of fame from the menu, back, and Exit to Desktop.
  ASSERT_TRUE(ClickButton(cx, MenuItemY(shot, 1), HallOfFame)) << "no hall of fame from the menu";
  ASSERT_TRUE(ClickUntil(HallOfFame, MainMenu));
  const int exitY = MenuItemY(shot, 4);
  PointAt(cx, exitY);
  ASSERT_TRUE(See([&](const TShot& s) { return ButtonAt(s, cx, exitY, true); }))
      << "Exit to Desktop not under the pointer";
  int status = -2;
  for (auto hold : {150ms, 400ms, 1000ms}) {
    Click(hold);
    if ((status = game.Wait(20s, false)) != -2) break;
  }
  EXPECT_EQ(status, 0);

  // The quit saved the settings and the profile and removed the marker.
  EXPECT_FALSE(fs::exists(product + "DebugLog"));
  const Lines_t config = FileLines(product + "config.ini");
  ASSERT_FALSE(config.empty());
  EXPECT_EQ(config[0], "[qmth_prefs]");
  const std::string savedMode =
      std::to_string(first.width) + "," + std::to_string(first.height) + ",";
  auto display = std::find(config.begin(), config.end(), "[display]");
  ASSERT_NE(display, config.end());
  ASSERT_NE(display + 1, config.end());
  EXPECT_EQ((display + 1)->rfind(savedMode, 0), 0u) << *(display + 1);
  EXPECT_TRUE(fs::exists(product + "Profiles/Tester.profile"));

  // The second start finds them and opens the same display mode.
  Start();
  ASSERT_TRUE(WaitForHandOver());
  EXPECT_TRUE(Logged("  File found, loading configuration..."));
  EXPECT_TRUE(Logged("    Display mode found"));
  EXPECT_TRUE(Logged("    Profile loaded: Tester"));
  EXPECT_EQ(LoggedAfter("Starting graphics..."), firstMode);
  const TShot second = Shot();
  EXPECT_EQ(second.width, first.width);
  EXPECT_EQ(second.height, first.height);
  EXPECT_EQ(game.Stop(SIGTERM), 0);
}

}  // namespace
