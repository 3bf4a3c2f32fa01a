/*
 * Loads and saves the settings as text: a header line, then pairs of lines, a key and its value.
 * LoadConfig looks a key up in a table of reader functions, and the reader found parses the
 * following line straight into the global settings. The switch and 0..1 readers leave a setting as
 * it was when the value is out of range. lastRunOK and the list of graphics modes must be set
 * before loading, because the display readers depend on them. SaveConfig writes the same globals
 * back, then has the keymap and the profiles save themselves.
 */
#include "startup/config.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "loop/keymap.h"
#include "media/display_modes.h"
#include "platform/files.h"
#include "startup/config_paras.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "ui/profile.h"

namespace {

// The first line must match this exactly or LoadConfig ignores the whole file, so changing it
// discards the settings users have saved.
const char HEADER[] = "[qmth_prefs]";

std::string ConfigPath() {
  return pathCommonData + "config.ini";
}

// Nine significant digits with trailing zeros, as the file has always
// held them: 0.7 reads 0.699999988.
std::string FloatText(float value) {
  char text[64];
  // The # flag keeps the trailing zeros, so 0.5 is written 0.500000000. Nine significant digits
  // are enough to read the same float back.
  std::snprintf(text, sizeof text, "%#.9g", double(value));
  return text;
}

// Leading blanks, an optional sign, then digits up to the first other
// character; 0 without digits. Saturates at the int range.
int IntValue(const std::string& text) {
  // strtoll itself stops at the limits of long long, so even an overlong number reaches the clamps
  // below: 3000000000 gives INT_MAX.
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

float FloatValue(const std::string& text) {
  // Text without a number gives 0, which IsUnit accepts, so an empty line sets a volume or alpha
  // to 0.
  return float(std::strtod(text.c_str(), nullptr));
}

bool IsSwitch(int value) {
  return value == 0 || value == 1;
}
// NaN fails both comparisons and is ignored with the rest.
bool IsUnit(float value) {
  return value >= 0.0f && value <= 1.0f;
}

// Stores and logs the value if it is 0 or 1; otherwise the setting keeps what it held and nothing
// is logged.
void ReadSwitch(const std::string& text, int& setting, const std::string& label) {
  int value = IntValue(text);
  if (!IsSwitch(value)) return;
  setting = value;
  WriteLog(label + std::to_string(value));
}

void ReadUnit(const std::string& text, float& setting, const std::string& label) {
  float value = FloatValue(text);
  if (!IsUnit(value)) return;
  setting = value;
  WriteLog(label + FloatText(value));
}

void ReadDisplay(const std::string& text) {
  int count = GetConfigParas(text);
  if (!lastRunOK) {
    scrWidth = 1024;
    scrHeight = 768;
    scrDepth = 16;
    scrHertz = 60;
    WriteLog("    Display defaults selected - last run error");
  } else {
    // A mode needs all four numbers; a shorter one is ignored like any value
    // out of range.
    if (count < 4) return;
    // tempVars is shared and the next parse overwrites it, so the values are copied out at once.
    // Slots a short line did not reach still hold older numbers, hence the count test above.
    scrWidth = tempVars[0];
    scrHeight = tempVars[1];
    scrDepth = tempVars[2];
    scrHertz = tempVars[3];
    WriteLog("    Display: " + ModeText(scrWidth, scrHeight, scrDepth, scrHertz) + " requested");
  }
  // Runs for the defaults as well as for a saved mode, since neither is certain to be in the list;
  // a negative result means no match.
  gfxCurMode = FindGraphicsMode(scrWidth, scrHeight, scrDepth, scrHertz);
  if (gfxCurMode >= 0) {
    WriteLog("    Display mode found");
    return;
  }
  // Falls back to the first listed mode, which requires gfxModes to have at least one row. All
  // four numbers are taken from it so that they agree with gfxCurMode.
  const TModeRow& first = gfxModes[0];
  scrWidth = first[MODE_WIDTH];
  scrHeight = first[MODE_HEIGHT];
  scrDepth = first[MODE_DEPTH];
  scrHertz = first[MODE_HERTZ];
  gfxCurMode = 0;
  WriteLog("    Display mode not found.  Using " +
           ModeText(scrWidth, scrHeight, scrDepth, scrHertz));
}

void ReadFullscreen(const std::string& text) {
  if (!lastRunOK) {
    WriteLog("    Fullscreen default - last run error");
    return;
  }
  ReadSwitch(text, fullscreen, "    Fullscreen: ");
}

void ReadGfxDriver(const std::string& text) {
  if (!lastRunOK) {
    WriteLog("    Graphics driver selection ignored - last run error");
    return;
  }
  // OpenGL is this platform's only renderer: any other value picks nothing.
  if (IntValue(text) == 0 && openGL) {
    gfxDriver = 0;
    WriteLog("    OpenGL graphics driver selected");
  }
}

void ReadLastProfile(const std::string& text) {
  WriteLog("    Last profile: " + text);
  TProfile::Load(text);
  WriteLog("    Profile in use: " + (profile ? profile->name : std::string()));
}

void ReadCpuSave(const std::string& text) {
  // The value is checked and logged but lands in a local, so no setting changes.
  int ignored = 0;
  ReadSwitch(text, ignored, "    CPU save mode: ");
}

using TKeyReader = void (*)(const std::string& value);

// Built once, on the first call. The lambdas convert to plain function pointers just because they
// capture nothing.
const std::map<std::string, TKeyReader>& KeyReaders() {
  static const std::map<std::string, TKeyReader> readers = {
      {"[display]", ReadDisplay},
      {"[fullscreen]", ReadFullscreen},
      {"[resize]", [](const std::string& v) { autoResize = IntValue(v); }},
      {"[vsync]", [](const std::string& v) { ReadSwitch(v, vSync, "    V-Sync: "); }},
      {"[custom_cursor]",
       [](const std::string& v) { ReadSwitch(v, customCursors, "    Custom mouse cursor: "); }},
      {"[hud_alpha]", [](const std::string& v) { ReadUnit(v, HUDalpha, "    HUD Alpha: "); }},
      {"[show_dust]", [](const std::string& v) { ReadSwitch(v, showDust, "    Show dust: "); }},
      {"[fx_volume]", [](const std::string& v) { ReadUnit(v, fxVolume, "    Sound FX volume: "); }},
      {"[music_volume]",
       [](const std::string& v) { ReadUnit(v, musicVolume, "    Music volume: "); }},
      {"[last_profile]", ReadLastProfile},
      {"[gfx_driver]", ReadGfxDriver},
      {"[cpu_save]", ReadCpuSave},
  };
  return readers;
}

}  // namespace

void LoadConfig() {
  if (!canSave) {
    WriteLog("  Using defaults, no folder to keep a file in");
    return;
  }
  std::unique_ptr<plat::TReadStream> in = plat::TReadStream::Open(ConfigPath());
  if (!in) {
    WriteLog("  Using defaults, no file found");
    return;
  }
  if (in->ReadLine() != HEADER) {
    WriteLog("  Using defaults, file not valid");
    return;
  }
  WriteLog("  File found, loading configuration...");
  const auto& readers = KeyReaders();
  while (!in->Eof()) {
    // An unknown key skips one line, not two, so its value is tried as a key next. A value such as
    // 1 matches no reader, and the pairing recovers at the following key.
    auto reader = readers.find(in->ReadLine());
    if (reader == readers.end()) continue;
    // A key on the last line reads an empty value.
    reader->second(in->ReadLine());
  }
}

void SaveConfig() {
  plat::TWriteBuffer out;
  // Keeps a key directly above its value, the order LoadConfig reads them in.
  auto pair = [&out](const std::string& key, const std::string& value) {
    out.WriteLine(key);
    out.WriteLine(value);
  };
  out.WriteLine(HEADER);
  // The four numbers stand in the order ReadDisplay takes them, for example 1024,768,16,60.
  pair("[display]", std::to_string(scrWidth) + "," + std::to_string(scrHeight) + "," +
                        std::to_string(scrDepth) + "," + std::to_string(scrHertz));
  pair("[fullscreen]", std::to_string(fullscreen));
  pair("[resize]", std::to_string(autoResize));
  pair("[vsync]", std::to_string(vSync));
  pair("[custom_cursor]", std::to_string(customCursors));
  pair("[hud_alpha]", FloatText(HUDalpha));
  pair("[show_dust]", std::to_string(showDust));
  pair("[fx_volume]", FloatText(fxVolume));
  pair("[music_volume]", FloatText(musicVolume));
  pair("[cache_music]", std::to_string(musicCache));
  pair("[music_seq]", std::to_string(musicSeq));
  // Without a profile the key is left out, so the next load does not call TProfile::Load.
  if (profile) pair("[last_profile]", profile->name);
  // A plain data file: nobody needs to execute it.
  if (canSave && !plat::WriteFileReplacing(ConfigPath(), out, 0666)) {
    WriteLog("  Failed to save configuration");
  }
  // Reached even when canSave is 0 or the write above failed.
  TKeymap::SaveConfig();
  TProfile::Save();
}
