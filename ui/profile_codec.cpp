// The profile file's text: its sections, the range checks of what is read
// and the scrambler that keeps the level versions out of plain sight.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>

#include "cave/random.h"
#include "platform/files.h"
#include "startup/config_paras.h"
#include "ui/profile.h"

namespace {

// Key codes run up to 254; mouse buttons 1 to 3; joystick buttons 0 to 15.
constexpr int KEY_CODE_LAST = 254;
constexpr int MOUSE_BUTTON_LAST = 3;
constexpr int JOY_BUTTON_LAST = 15;
// The scrambler's draws: any fixed range serves, the same in both ways.
constexpr int SCRAMBLE_LAST = 0x7FFFFFFF;

// Lines of a file image: a line ends at LF, at a 0 byte or at the end, and
// CR bytes are dropped wherever they stand.
class TLines {
 public:
  explicit TLines(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool End() const { return at_ >= bytes_.size(); }
  std::string Next() {
    std::string line;
    while (at_ < bytes_.size()) {
      uint8_t c = bytes_[at_++];
      if (c == '\n' || c == 0) break;
      if (c != '\r') line.push_back(char(c));
    }
    return line;
  }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

// Leading blanks, an optional sign, then the digits up to the first other
// character; 0 without digits, saturating at the int range.
int LineInt(const std::string& line) {
  long long value = std::strtoll(line.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

bool IsBinding(int device, int code) {
  if (code == UNBOUND) return true;
  switch (device) {
    case DEVICE_KEYBOARD:
      return code >= 1 && code <= KEY_CODE_LAST;
    case DEVICE_MOUSE:
      return (code >= 1 && code <= MOUSE_BUTTON_LAST) || code == AXIS_X || code == AXIS_Y;
    default:
      return (code >= 0 && code <= JOY_BUTTON_LAST) || (code >= AXIS_X && code <= AXIS_R);
  }
}

bool IsAutoPlayMode(int value) {
  return value >= 0 && value < int(std::tuple_size_v<decltype(autoPlayModes)>);
}

bool IsDevice(int value) {
  return value >= 0 && value < DEVICE_COUNT;
}

// FNV-1a over the name's bytes, as the file holds them, so the reader
// derives the writer's seed from the name line it reads back.
void SeedFromName(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= uint8_t(c);
    hash *= 16777619u;
  }
  SeedRand(int32_t(hash));
}

uint32_t Scramble(uint32_t value) {
  return value ^ uint32_t(RandRange(0, SCRAMBLE_LAST));
}

std::string BindingLine(const int* row) {
  std::string line;
  for (int c = 0; c < CONTROL_COUNT; ++c) {
    if (c) line += ",";
    line += std::to_string(row[c]);
  }
  return line;
}

// One record of the progress section after its name line, up to its "-1"
// or the end of the file. Entries outside the indices a profile holds are
// passed over; each value line still takes its draw, so the next one meets
// its own.
void ReadRecord(TLines& lines, TProfileSet& record) {
  while (!lines.End()) {
    int index = LineInt(lines.Next());
    if (index < 0 || lines.End()) return;
    int value = int(Scramble(uint32_t(LineInt(lines.Next()))));
    if (index < PROFILE_SET_LEVELS) record.played[index] = value;
  }
}

void ReadProgress(TLines& lines, TProfile& into) {
  SeedFromName(into.name);
  while (!lines.End()) {
    auto record = std::make_unique<TProfileSet>();
    record->name = lines.Next();
    ReadRecord(lines, *record);
    // A record without a completed level holds nothing, and is not written
    // back; keeping it would let a file of empty records cost memory far
    // beyond its size, and grow past the reader's limit when saved.
    const bool empty =
        std::all_of(std::begin(record->played), std::end(record->played), [](int v) { return v == 0; });
    if (!empty) into.setList.push_back(std::move(record));
  }
}

void ReadBindings(TLines& lines, TProfile& into) {
  for (int device = 0; device < DEVICE_COUNT && !lines.End(); ++device) {
    // A short line keeps what the missing entries held.
    int count = GetConfigParas(lines.Next());
    for (int c = 0; c < CONTROL_COUNT && c < count; ++c) {
      if (IsBinding(device, tempVars[c])) into.controllerConfig[device][c] = tempVars[c];
    }
  }
}

}  // namespace

std::vector<uint8_t> ProfileToBytes(const TProfile& from) {
  plat::TWriteBuffer out;
  out.WriteLine(PROFILE_HEADER);
  out.WriteLine("[name]");
  out.WriteLine(from.name);
  out.WriteLine("[autoplay]");
  out.WriteLine(std::to_string(from.autoplay));
  out.WriteLine("[controller]");
  out.WriteLine(std::to_string(from.controller));
  out.WriteLine("[ctrl_config]");
  for (const auto& row : from.controllerConfig) out.WriteLine(BindingLine(row));
  if (from.dev) {
    out.WriteLine("[devcode]");
    out.WriteLine(std::to_string(PROFILE_DEV_CODE));
  }
  if (!from.setList.empty()) {
    // The name is written above, so the reader can seed as the writer did.
    SeedFromName(from.name);
    out.WriteLine("[progress]");
    for (const auto& record : from.setList) {
      out.WriteLine(record->name);
      for (int i = 0; i < PROFILE_SET_LEVELS; ++i) {
        if (record->played[i] == 0) continue;
        out.WriteLine(std::to_string(i));
        out.WriteLine(std::to_string(int32_t(Scramble(uint32_t(record->played[i])))));
      }
      out.WriteLine("-1");
    }
  }
  return out.Bytes();
}

bool ProfileFromBytes(const std::vector<uint8_t>& bytes, TProfile& into) {
  TLines lines(bytes);
  if (lines.Next() != PROFILE_HEADER) return false;
  // A key takes its value lines whatever they hold; at the end of the file
  // it has none.
  while (!lines.End()) {
    const std::string key = lines.Next();
    if (lines.End()) break;
    if (key == "[name]") {
      into.name = lines.Next();
    } else if (key == "[autoplay]") {
      int value = LineInt(lines.Next());
      if (IsAutoPlayMode(value)) into.autoplay = value;
    } else if (key == "[controller]") {
      int value = LineInt(lines.Next());
      if (IsDevice(value)) into.controller = value;
    } else if (key == "[ctrl_config]") {
      ReadBindings(lines, into);
    } else if (key == "[devcode]") {
      if (LineInt(lines.Next()) == PROFILE_DEV_CODE) into.dev = 1;
    } else if (key == "[progress]") {
      ReadProgress(lines, into);
    }
  }
  return true;
}
