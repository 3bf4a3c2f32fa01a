// libFuzzer target: a profile file, read from the profiles folder as
// start-up reads it, from the start-up controls. Whatever the file holds,
// reading it stays in bounds; a profile it accepts must write a file that
// reads back to the same profile and writes the same bytes again.
#include <cstdlib>

#include "fuzz_support.h"
#include "startup/controls.h"
#include "startup/paths.h"
#include "ui/profile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartHeadless();
  pathCommonData = FuzzFolder();
  pathProfiles = pathCommonData + "Profiles/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFile(pathProfiles + "input.profile", data, size);
  TProfile::profileList.clear();
  profile = nullptr;
  SetDefaultControls();
  const TProfile* read = TProfile::LoadProfile("input.profile");
  if (!read) return 0;
  const std::vector<uint8_t> written = ProfileToBytes(*read);
  TProfile again;
  if (!ProfileFromBytes(written, again)) std::abort();
  if (ProfileToBytes(again) != written) std::abort();
  if (again.name != read->name || again.setList.size() != read->setList.size()) std::abort();
  return 0;
}
