// A temporary home for start-up tests: a fresh headless backend whose data
// folder and application-support folder are empty temporary folders, a
// known umask, and helpers to write fixtures and read the log.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "startup/log.h"
#include "support/headless.h"

class TTempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarmoth-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern + "/";
    home = root + "home/";
    data = root + "data/";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(data);
    oldMask = ::umask(022);
    backend = &plat::InstallHeadless();
    backend->appSupportFolder = home;
    backend->dataFolder = data;
    backend->env["USER"] = "anna";
    logFile.reset();
  }

  void TearDown() override {
    logFile.reset();
    ::umask(oldMask);
    std::filesystem::remove_all(root);
  }

  static void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Every path in `folder` and below, with a file's contents or "/" for a
  // folder.
  static std::map<std::string, std::string> Tree(const std::string& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      tree[entry.path().string()] = entry.is_regular_file() ? ReadFile(entry.path()) : "/";
    }
    return tree;
  }

  // Lines joined with CR LF, each ended by it.
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  // The lines of a CR LF text file.
  static std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::string text = ReadFile(path);
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
  }

  static int Mode(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
  }

  std::string root, home, data;
  plat::THeadlessBackend* backend = nullptr;
  mode_t oldMask = 0;
};
