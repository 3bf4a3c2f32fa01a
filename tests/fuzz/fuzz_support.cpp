#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/headless.h"

void StartHeadless() {
  static bool started = false;
  if (started) return;
  plat::InstallHeadless();
  started = true;
}

const std::string& FuzzFolder() {
  // Never destroyed, so that the removal at exit can still name it.
  static const std::string* folder = [] {
    // Memory-backed where there is such a folder: every input is written
    // as a file, and a disk would make that the slowest part of a run.
    std::string pattern = "/dev/shm/quarmoth-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      pattern = (std::filesystem::temp_directory_path() / "quarmoth-fuzz-XXXXXX").string();
      if (!::mkdtemp(pattern.data())) std::abort();
    }
    auto* made = new std::string(pattern + "/");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FuzzFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}

void PutFile(const std::string& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}
