// libFuzzer target: the keyboard layouts and their choice file "config".
// An input is a layout file's bytes, then, after a zero byte, the choice
// file's (so a shipped layout is an input as it stands); the layout is in
// the key-map folder as "United Kingdom" (the layout used without a choice)
// and as "Fuzz", and a choice file is there only when the input holds one. The layouts are listed
// and loaded as at start-up, then loaded by name and the choice saved, as the control settings do.
#include <algorithm>
#include <filesystem>

#include "fuzz_support.h"
#include "loop/keymap.h"
#include "startup/paths.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartHeadless();
  pathCommonData = FuzzFolder();
  pathKeymaps = pathCommonData + "Key Maps/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* end = data + size;
  const uint8_t* split = std::find(data, end, uint8_t(0));
  PutFile(pathKeymaps + "United Kingdom.keymap", data, size_t(split - data));
  PutFile(pathKeymaps + "Fuzz.keymap", data, size_t(split - data));
  const std::string choice = pathCommonData + "config";
  std::filesystem::remove(choice);
  if (split != end) PutFile(choice, split + 1, size_t(end - split - 1));
  TKeymap::map.reset();
  TKeymap::list.fill("");
  TKeymap::count = 0;
  if (!TKeymap::Init()) return 0;
  TKeymap::map->LoadConfig("Fuzz");
  TKeymap::SaveConfig();
  return 0;
}
