// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "quarmoth-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) ADD_FAILURE() << "mkdtemp failed";
    // The canonical path, so that comparisons with paths the code works out
    // are not upset by a symbolic link in the temporary folder's path.
    path_ = std::filesystem::canonical(buffer.data()).string() + "/";
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The folder, ending with "/".
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

  // Writes `bytes` to the file `name` in the folder, bypassing the code under
  // test.
  std::string Put(const std::string& name, const std::string& bytes) const {
    std::string file = path_ + name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::string path_;
};

// The whole contents of a file, read without the code under test; "<none>"
// when it cannot be opened.
inline std::string Contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "<none>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
