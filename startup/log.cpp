#include "startup/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/places.h"
#include "startup/paths.h"

std::unique_ptr<TLogFile> logFile;
int lastRunOK = 1;

namespace {

std::string LogPath() {
  return pathCommonData + "DebugLog";
}

// What is at the log's path itself, a link not followed.
enum class TLogPlace { nothing, file, other };

TLogPlace WhatIsAtLog() {
  struct stat st;
  if (::lstat(LogPath().c_str(), &st) != 0) return TLogPlace::nothing;
  return S_ISREG(st.st_mode) ? TLogPlace::file : TLogPlace::other;
}

}  // namespace

std::unique_ptr<TLogFile> TLogFile::Create(const std::string& path) {
  // A link is not followed, and nothing but a plain file is emptied: a link
  // or a pipe of that name must not send the log, or the truncation,
  // anywhere else.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<TLogFile>(new TLogFile(file));
}

std::unique_ptr<TLogFile> TLogFile::OnErrorOutput() {
  // A copy of the descriptor, so that closing the log leaves the error
  // output open.
  int fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<TLogFile>(new TLogFile(file));
}

TLogFile::~TLogFile() {
  std::fclose(file_);
}

void TLogFile::WriteLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fwrite("\r\n", 1, 2, file_);
  std::fflush(file_);
}

int TerminatedNormally() {
  if (!canSave) return 1;
  return WhatIsAtLog() == TLogPlace::file ? 0 : 1;
}

void SetGameRunning() {
  if (!canSave) {
    // No folder to keep the log in: it goes to the error output, so that
    // the player can see why nothing will be kept.
    logFile = TLogFile::OnErrorOutput();
    WriteLog("Initialising game...");
    WriteLog("  No folder of the game's own could be made in " + plat::AppSupportFolder() +
             ": running without saving");
    return;
  }
  if (WhatIsAtLog() == TLogPlace::other) {
    // Not ours to replace or remove; the run goes on without a log.
    std::fprintf(stderr, "%s is not a file: running without the start-up log\n",
                 LogPath().c_str());
    return;
  }
  logFile = TLogFile::Create(LogPath());
  WriteLog("Initialising game...");
}

void CloseLogFile() {
  WriteLog("*** END LOG ***");
  logFile.reset();
}

void DropLogFile() {
  logFile.reset();
}

void SetGameTerminated() {
  if (!canSave) return;
  if (WhatIsAtLog() == TLogPlace::file) plat::DeleteFile(LogPath());
}

void WriteLog(const std::string& line) {
  if (logFile) logFile->WriteLine(line);
}
