/*
 * Keeps the label of each key code for one keyboard layout, read from files made of line pairs, a
 * code and then its label. Init must run first: it creates the map, lists the layouts and loads
 * the saved choice through LoadConfig. LoadConfig fills a separate array and replaces the current
 * names only once the file has passed its checks.
 */
#include "loop/keymap.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/files.h"
#include "platform/system.h"
#include "startup/paths.h"

std::unique_ptr<TKeymap> TKeymap::map;
std::array<std::string, TKeymap::MAX_LAYOUTS> TKeymap::list;
int TKeymap::count = 0;
std::string TKeymap::choiceFile;

namespace {

const char* const DEFAULT_LAYOUT = "United Kingdom";

// Only the first count entries are searched, so the empty strings in the unused rest of the list
// cannot match an empty name.
bool Listed(const std::string& name) {
  return std::find(TKeymap::list.begin(), TKeymap::list.begin() + TKeymap::count, name) !=
         TKeymap::list.begin() + TKeymap::count;
}

// The saved choice counts only when it names a listed layout, so a choice
// file can never point the loader at a path of its own making.
std::string SavedChoice() {
  // With saving off, the choice file is not read either and the default layout is used.
  if (!canSave) return DEFAULT_LAYOUT;
  auto in = plat::TReadStream::Open(TKeymap::choiceFile);
  if (!in) return DEFAULT_LAYOUT;
  std::string name = in->ReadLine();
  return Listed(name) ? name : DEFAULT_LAYOUT;
}

}  // namespace

int ParseKeyCode(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  long value = 0;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
    // The cap keeps a long run of digits from overflowing: 999999999 ends at 100000, far outside
    // the codes LoadConfig accepts.
    value = std::min(value * 10 + (line[i++] - '0'), 100000L);
  }
  return int(negative ? -value : value);
}

int TKeymap::Init() {
  if (!map) map = std::make_unique<TKeymap>();
  map->location = pathKeymaps;
  choiceFile = pathCommonData + "config";
  if (plat::FileType(map->location) != plat::FILETYPE_DIR) return 0;
  for (const std::string& entry : plat::ReadDir(map->location)) {
    // Layouts past the 32nd are left out, and a saved choice naming one of them falls back to the
    // default.
    if (count >= MAX_LAYOUTS) break;
    if (plat::ExtractExt(entry) == "keymap") list[size_t(count++)] = plat::StripExt(entry);
  }
  return map->LoadConfig("");
}

int TKeymap::LoadConfig(const std::string& name) {
  if (plat::FileType(location) != plat::FILETYPE_DIR) return 0;
  std::string wanted = name.empty() ? SavedChoice() : name;
  std::string path = location + wanted + ".keymap";
  if (plat::FileType(path) != plat::FILETYPE_FILE) return 0;
  auto in = plat::TReadStream::Open(path);
  if (!in) return 0;

  std::array<std::string, NAMES> read;
  // Files can set codes 1 to 254 only, so entry 0 is carried over from the current names.
  read[0] = names[0];
  while (!in->Eof()) {
    int code = ParseKeyCode(in->ReadLine());
    // The label is read even when the code is out of range, which keeps the pairs in step. For a
    // repeated code the last label wins.
    std::string label = in->ReadLine();
    if (code >= 1 && code <= 254) read[size_t(code)] = label;
  }
  // A file that names no key at all would blank every binding's label: it
  // fails, and the old names stay.
  if (std::all_of(read.begin() + 1, read.end(), [](const std::string& n) { return n.empty(); }))
    return 0;
  country = wanted;
  filename = path;
  names = std::move(read);
  auto at = std::find(list.begin(), list.begin() + count, country);
  // A layout loaded by a name that is not in the list gets index 0.
  countryID = at == list.begin() + count ? 0 : int(at - list.begin());
  return 1;
}

// Writes the single line that SavedChoice reads back at the next start.
int TKeymap::SaveConfig() {
  if (!map) return 0;
  if (!canSave) return 0;
  plat::TWriteBuffer out;
  out.WriteLine(map->country);
  plat::WriteFileReplacing(choiceFile, out, 0666);
  return 0;
}

void InitKeymaps() {
  if (TKeymap::Init()) return;
  std::fputs("Failed to initialise keymap", stderr);
  std::fflush(stderr);
  plat::End(-1);
}
