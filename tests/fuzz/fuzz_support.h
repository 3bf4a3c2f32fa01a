// Shared set-up of the libFuzzer targets: a headless machine, and a private
// folder for the files that each input becomes, so that every reader is
// driven through the same file operations as in the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The headless backend, installed once.
void StartHeadless();
// A folder of this process's own, ending in "/"; removed at exit.
const std::string& FuzzFolder();
// Creates the folders on the way and writes the bytes as the file.
void PutFile(const std::string& path, const uint8_t* data, size_t size);
inline void PutFile(const std::string& path, const std::string& text) {
  PutFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
