/*
 * Turns a written list of moves into a recording of a level, and replays recordings under one or
 * more random seeds to see whether they complete it. Both commands parse their options, set up the
 * headless game and load the set, and both end in the same check. Recording also starts the level,
 * steers the player by pressing keys between logic ticks, and writes out what bufferGame then
 * holds. The steering code works on the game's global level and player, which exist only once
 * StartLevel has run. Commands return 0 for success, 1 for a failure and 2 for a wrong command
 * line.
 */
#include "record.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cave/game_level.h"
#include "cave/level_source.h"
#include "cave/map_codes.h"
#include "cave/player.h"
#include "platform/files.h"
#include "platform/input.h"
#include "playthrough.h"
#include "startup/controls.h"

namespace {

using playthrough::TMode;

// Updates a held step may wait for its way to open.
constexpr int BLOCKED_LIMIT = 20 * 200;

// One word of the moves file. "R3" becomes dx 1 with count 3, "w50" leaves dx and dy at 0 with
// count 50, and "@4,7" sets walk with toX 4 and toY 7. The word and its line are kept so that a
// move that fails during play can be named in the report.
struct TMove {
  int dx = 0, dy = 0;  // a step, or none for a wait
  int count = 1;       // steps, or updates to wait
  bool walk = false;   // a walk to the cell (toX, toY)
  int toX = 0, toY = 0;
  std::string word;
  int line = 0;
};

struct TOptions {
  // The level stays text until the set is loaded, because its valid range depends on the set's
  // number of levels.
  std::string setPath, levelText, movesPath, recordingPath;
  int seed = 1;
  // An empty range, last below first, stands for "no range given"; ParseOptions then puts the
  // single seed in its place.
  int firstSeed = 0, lastSeed = -1;
  TMode mode = TMode::game;
};

// Reads "3-7" as 3 and 7, and a lone "5" as 5 and 5. The first dash separates the numbers, so "-5"
// has nothing before it, std::stoi throws and the range is refused; an accepted range therefore
// never starts below zero.
bool ParseRange(const std::string& text, int& first, int& last) {
  const size_t dash = text.find('-');
  try {
    first = std::stoi(text.substr(0, dash));
    last = dash == std::string::npos ? first : std::stoi(text.substr(dash + 1));
  } catch (...) {
    return false;
  }
  return first <= last;
}

// Positional arguments first, then the options.
bool ParseOptions(const std::vector<std::string>& args, size_t positional, TOptions& options) {
  if (args.size() < positional) return false;
  std::string* slots[] = {&options.setPath, &options.levelText, &options.movesPath,
                          &options.recordingPath};
  // With three positional arguments (play) there is no moves file, so the third one is the
  // recording.
  if (positional == 3) slots[2] = &options.recordingPath;
  for (size_t i = 0; i < positional; ++i) *slots[i] = args[i];
  for (size_t i = positional; i + 1 < args.size(); i += 2) {
    const std::string& name = args[i];
    const std::string& value = args[i + 1];
    if (name == "--seed") {
      int unused = 0;
      if (!ParseRange(value, options.seed, unused)) return false;
    } else if (name == "--check" || name == "--seeds") {
      if (!ParseRange(value, options.firstSeed, options.lastSeed)) return false;
    } else if (name == "--mode") {
      if (value == "game")
        options.mode = TMode::game;
      else if (value == "tutorial")
        options.mode = TMode::tutorial;
      else if (value == "demo")
        options.mode = TMode::demo;
      else
        return false;
    } else {
      return false;
    }
  }
  // The loop above takes names and values in pairs and stops before a lone last argument; an
  // option without its value is refused here.
  if ((args.size() - positional) % 2 != 0) return false;
  // Without a range the check runs on the recording seed alone: "--seed 4" gives 4 to 4, and no
  // option at all gives 1 to 1.
  if (options.lastSeed < options.firstSeed) options.firstSeed = options.lastSeed = options.seed;
  return true;
}

// Splits the text into words at white space, with the rest of a line after '#' ignored. The first
// bad word ends the parse with an error naming its line; moves read before it stay in the vector,
// so the result counts only when this returns true.
bool ParseMoves(const std::string& text, std::vector<TMove>& moves, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      TMove move;
      move.word = word;
      move.line = number;
      const char head = word[0];
      const std::string tail = word.substr(1);
      if (head == '@') {
        move.walk = true;
        if (std::sscanf(tail.c_str(), "%d,%d", &move.toX, &move.toY) != 2) {
          error = "line " + std::to_string(number) + ": expected @x,y in '" + word + "'";
          return false;
        }
        moves.push_back(move);
        continue;
      }
      if (head == 'R')
        move.dx = 1;
      else if (head == 'L')
        move.dx = -1;
      else if (head == 'U')
        move.dy = -1;
      else if (head == 'D')
        move.dy = 1;
      else if (head != 'w') {
        error = "line " + std::to_string(number) + ": unknown move '" + word + "'";
        return false;
      }
      // A step without a number keeps the default count of 1, while a wait must state its length.
      if (!tail.empty()) {
        for (char c : tail)
          if (!std::isdigit(static_cast<unsigned char>(c))) {
            error = "line " + std::to_string(number) + ": bad count in '" + word + "'";
            return false;
          }
        move.count = std::stoi(tail);
      } else if (head == 'w') {
        error = "line " + std::to_string(number) + ": a wait needs its updates";
        return false;
      }
      moves.push_back(move);
    }
  }
  return true;
}

// The extension picks the reader: QMTH is taken as a level-set file, anything else as level
// source. Null is returned on failure, with the path put before the reason.
std::unique_ptr<TLevelSet> ReadSet(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadText(path, text)) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::vector<uint8_t> bytes(text.begin(), text.end());
  if (plat::ExtractExt(path) == "QMTH") {
    std::string why;
    auto set = TLevelSet::FromBytes(std::move(bytes), &why);
    if (!set) error = path + ": " + why;
    return set;
  }
  auto set = ParseLevelSource(text, &error);
  if (!set) error = path + ": " + error;
  return set;
}

// The move must have a direction, since one without dx and dy would fall through to the down key.
// PlayMoves keeps waits away from here. The keys come from the current control table, which SetUp
// fills with the defaults.
int KeyOf(const TMove& move) {
  const int* keys = currentCtrlConfig[DEVICE_KEYBOARD];
  if (move.dx < 0) return keys[CONTROL_MOVE_LEFT];
  if (move.dx > 0) return keys[CONTROL_MOVE_RIGHT];
  if (move.dy < 0) return keys[CONTROL_MOVE_UP];
  return keys[CONTROL_MOVE_DOWN];
}

void Report(const std::string& what) {
  const playthrough::TState state = playthrough::State();
  std::cerr << what << " at " << state.x << "," << state.y << ", " << state.time
            << " s left, tasks " << state.tasks << ", gems " << state.gems << "\n"
            << playthrough::Picture();
}

bool Dead() {
  return playthrough::State().death != deathNone;
}

// Looks at the base layer, unlike Walkable, which reads the object layer. The range test relies on
// the arrow codes being consecutive from ARROW_UP to ARROW_LEFT.
bool OnArrow(int x, int y) {
  const int code = level->map[LAYER_BASE][x][y];
  return code >= ARROW_UP && code <= ARROW_LEFT;
}

// Ticks until the player can decide again.
void FinishStep() {
  // Waits out both a step under way and a teleport. The limit of 4000 ticks keeps a player who
  // never comes to rest from hanging the tool.
  for (int i = 0; i < BLOCKED_LIMIT && (player->stepCount > 0 || teleport != teleNone) && !Dead();
       ++i)
    playthrough::Tick();
}

// Holds the key until a step of the move has started; false when the player
// died or the way stayed shut.
bool TakeStep(const TMove& move) {
  const int key = KeyOf(move);
  plat::input::PressKey(key);
  bool started = false;
  for (int i = 0; i < BLOCKED_LIMIT && !started && !Dead(); ++i) {
    const int fromX = player->mapX, fromY = player->mapY;
    playthrough::Tick();
    // A full step counter marks a step that has just begun, and its direction must be the one
    // asked for. A step that begins on an arrow is not counted, because the arrow may have caused
    // it; the key then stays down until a step of the player's own begins.
    started = player->stepCount == STEP_UPDATES && player->xd == move.dx && player->yd == move.dy &&
              !OnArrow(fromX, fromY);
  }
  plat::input::ReleaseKey(key);
  return started;
}

// Cells a walk may lead through: open to the player, and nothing that
// moves the player on, sends it away, closes behind it or kills it.
bool Walkable(int x, int y) {
  if (!level->Inside(x, y)) return false;
  const int code = level->map[LAYER_OBJECT][x][y];
  // Only the value 1 counts as open, so walks go around everything else. Single steps such as "R"
  // don't consult this table: they hold the key and see what the game does.
  if (objMovementData[moverPlayer][code] != 1) return false;
  switch (code) {
    case SKULL:
    case ARROW_UP:
    case ARROW_RIGHT:
    case ARROW_DOWN:
    case ARROW_LEFT:
    case TRANSPORTER:
    case PRESSURE_PAD:
    case BLOCKADE_OPEN:
    case EXIT_OPEN:
      return false;
    default:
      return true;
  }
}

// The first step of a shortest walk to the cell over walkable cells (the
// cell itself may be any the player can enter); false when there is none.
bool FirstStepTowards(int toX, int toY, TMove& step) {
  // A breadth-first search over cells numbered x + y * w: at width 40, cell (3,2) is 83, and 83 %
  // 40 and 83 / 40 give 3 and 2 back. Each reached cell stores the one it was reached from, and -1
  // means not reached. The player must not already stand on the target, or the step would come out
  // as 0,0; WalkTo tests for that first.
  const int w = level->width, h = level->height;
  std::vector<int> from(size_t(w * h), -1);
  std::vector<int> queue = {player->mapX + player->mapY * w};
  // The start is its own predecessor, which marks it as visited.
  from[size_t(queue[0])] = queue[0];
  const int target = toX + toY * w;
  const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (size_t head = 0; head < queue.size(); ++head) {
    const int cell = queue[head];
    if (cell == target) break;
    for (const auto& d : dirs) {
      const int nx = cell % w + d[0], ny = cell / w + d[1];
      // Inside has to be tested first: a neighbour beyond the left or right edge would otherwise
      // be numbered as a cell of the next row.
      if (!level->Inside(nx, ny) || from[size_t(nx + ny * w)] >= 0) continue;
      const bool last = nx + ny * w == target;
      if (!(last ? objMovementData[moverPlayer][level->map[LAYER_OBJECT][nx][ny]] == 1
                 : Walkable(nx, ny)))
        continue;
      from[size_t(nx + ny * w)] = cell;
      queue.push_back(nx + ny * w);
    }
  }
  if (from[size_t(target)] < 0) return false;
  // Goes back from the target until the cell whose predecessor is the player's. At width 10, from
  // 11 to 13 by way of 12, it stops at 12, which gives dx 1 and dy 0.
  int cell = target;
  while (from[size_t(cell)] != player->mapX + player->mapY * w) cell = from[size_t(cell)];
  step.dx = cell % w - player->mapX;
  step.dy = cell / w - player->mapY;
  return true;
}

// Walks to the cell one step at a time, finding the way again before each.
bool WalkTo(const TMove& walk, std::string& why) {
  // Rocks and monsters can change the way at any tick, so only the first step of each search is
  // used. The bound ends a walk that keeps being diverted and never arrives, reported as "lost".
  for (int steps = 0; steps < 4 * MAX_CAVE_SIZE * MAX_CAVE_SIZE; ++steps) {
    FinishStep();
    if (Dead()) {
      why = "died";
      return false;
    }
    if (player->mapX == walk.toX && player->mapY == walk.toY) return true;
    TMove step;
    if (!FirstStepTowards(walk.toX, walk.toY, step)) {
      why = "no way";
      return false;
    }
    if (!TakeStep(step)) {
      why = Dead() ? "died" : "blocked";
      return false;
    }
    // The cell reached may send the player on (a transporter, an arrow).
    if (player->mapX == walk.toX && player->mapY == walk.toY) {
      // Touching the target is enough: the walk succeeds even if the player is then carried
      // elsewhere, as long as it survives.
      FinishStep();
      if (!Dead()) return true;
      why = "died";
      return false;
    }
  }
  why = "lost";
  return false;
}

// Plays the moves as a user holding the keys would; false, with a report,
// when one of them cannot be made or the player dies.
bool PlayMoves(const std::vector<TMove>& moves, const std::string& movesPath) {
  for (const TMove& move : moves) {
    const std::string where = movesPath + ":" + std::to_string(move.line) + " '" + move.word + "'";
    if (move.walk) {
      std::string why;
      if (!WalkTo(move, why)) {
        Report(where + ": " + why);
        return false;
      }
    } else if (move.dx == 0 && move.dy == 0) {
      // Lets the step under way end first, so that the count measures only the standing time.
      FinishStep();
      for (int i = 0; i < move.count && !Dead(); ++i) playthrough::Tick();
    } else {
      for (int i = 0; i < move.count; ++i) {
        if (!TakeStep(move)) {
          Report(where + (Dead() ? ": died" : ": blocked"));
          return false;
        }
      }
    }
    if (Dead()) {
      Report(where + ": died");
      return false;
    }
  }
  return true;
}

// Plays the recording from a fresh start for each seed in the range and goes on after a failure,
// so that all results are listed. One failing seed is enough to return 1. Results go to the
// standard output, the pictures of failed runs to the error output.
int Check(const TLevelSet& set, int index, const TOptions& options,
          const TGameRecorder& recording) {
  int failures = 0;
  for (int seed = options.firstSeed; seed <= options.lastSeed; ++seed) {
    const playthrough::TOutcome outcome =
        playthrough::PlayRecording(set, index, options.mode, uint32_t(seed), recording);
    const playthrough::TState& state = outcome.state;
    std::cout << "seed " << seed << ": "
              << (state.completed              ? "completed"
                  : state.death == deathKilled ? "killed"
                  : state.death != deathNone   ? "out of time"
                                               : "not finished")
              << " after " << outcome.ticks << " ticks, " << state.time << " s left\n";
    if (!state.completed) {
      ++failures;
      Report("  ended");
    }
  }
  return failures == 0 ? 0 : 1;
}

// Turns the 1-based number of the command line into a 0-based index; -1 covers both text that is
// not a number and a level outside the set.
int LevelIndex(const TOptions& options, const TLevelSet& set) {
  try {
    const int number = std::stoi(options.levelText);
    if (number >= 1 && number <= set.numLevels) return number - 1;
  } catch (...) {
  }
  return -1;
}

int Usage() {
  std::cerr << "usage: quarmoth_levels record <set> <level> <moves> <out.dat> [--seed N] "
               "[--check A-B] [--mode game|tutorial|demo]\n"
               "       quarmoth_levels play <set> <level> <in.dat> [--seeds A-B] [--mode M]\n";
  return 2;
}

// SetUp has to succeed before a level can start, as it loads the tables and controls that play
// uses. On false the reason has already been printed, so callers just return 1.
bool Prepare(const TOptions& options, std::unique_ptr<TLevelSet>& set, int& index) {
  std::string error;
  if (!playthrough::SetUp(QUARMOTH_DATA_FOLDER, &error)) {
    std::cerr << error << "\n";
    return false;
  }
  set = ReadSet(options.setPath, error);
  if (!set) {
    std::cerr << error << "\n";
    return false;
  }
  index = LevelIndex(options, *set);
  if (index < 0) {
    std::cerr << options.levelText << ": no such level\n";
    return false;
  }
  return true;
}

}  // namespace

// Binary mode keeps the bytes as they are, which ReadSet needs because it also reads QMTH files
// through here.
bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return true;
}

int RecordCommand(const std::vector<std::string>& args) {
  TOptions options;
  if (!ParseOptions(args, 4, options)) return Usage();
  std::string text, error;
  std::vector<TMove> moves;
  if (!ReadText(options.movesPath, text)) {
    std::cerr << options.movesPath << ": cannot be read\n";
    return 1;
  }
  // The moves are parsed before Prepare, so a typing error is reported without loading the game's
  // data.
  if (!ParseMoves(text, moves, error)) {
    std::cerr << options.movesPath << ": " << error << "\n";
    return 1;
  }
  std::unique_ptr<TLevelSet> set;
  int index = 0;
  if (!Prepare(options, set, index)) return 1;

  // The demo is steered by its recording alone, so it is recorded as a game.
  const TMode recordMode = options.mode == TMode::demo ? TMode::game : options.mode;
  playthrough::StartLevel(*set, index, recordMode, uint32_t(options.seed));
  playthrough::Tick();  // the first entry stands
  const bool played = PlayMoves(moves, options.movesPath);
  // The last move returns once its step has started; completion requires the player to be at rest
  // on the exit, so the step must end before the state is read.
  if (played) FinishStep();
  const bool completed = played && playthrough::State().completed;
  // An attempt that fails is written too: it shows where the moves lead.
  bufferGame->MarkEnd();
  // The end mark must be set by now, because RecordingBytes stops at it.
  const std::vector<uint8_t> bytes = playthrough::RecordingBytes(*bufferGame);
  if (!plat::WriteFileReplacing(options.recordingPath, bytes, 0666)) {
    std::cerr << options.recordingPath << ": cannot be written\n";
    return 1;
  }
  if (!played) return 1;
  if (!completed) {
    Report("the moves end without completing the level");
    return 1;
  }
  // Reads the file back, so the check covers what was really written. A separate recorder is
  // needed too, because every replay starts the level anew and replaces bufferGame.
  TGameRecorder recording;
  playthrough::ReadRecording(options.recordingPath, recording);
  return Check(*set, index, options, recording);
}

int PlayCommand(const std::vector<std::string>& args) {
  TOptions options;
  if (!ParseOptions(args, 3, options)) return Usage();
  std::unique_ptr<TLevelSet> set;
  int index = 0;
  if (!Prepare(options, set, index)) return 1;
  TGameRecorder recording;
  if (!playthrough::ReadRecording(options.recordingPath, recording)) {
    std::cerr << options.recordingPath << ": cannot be read\n";
    return 1;
  }
  return Check(*set, index, options, recording);
}
