#include "startup/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "startup/paths.h"

std::unique_ptr<TLogFile> logFile;
int lastRunOK = 1;

namespace {

std::string LogPath() {
  return pathCommonData + "DebugLog";
}

}  // namespace

std::unique_ptr<TLogFile> TLogFile::Create(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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
  // Anything at all of that name counts, a folder or a dangling link too.
  struct stat st;
  return ::lstat(LogPath().c_str(), &st) == 0 ? 0 : 1;
}

void SetGameRunning() {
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
  plat::DeleteFile(LogPath());
}

void WriteLog(const std::string& line) {
  if (logFile) logFile->WriteLine(line);
}
