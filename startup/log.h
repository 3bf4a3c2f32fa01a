// The start-up log "DebugLog", which doubles as the crash marker: it is
// created at every start and deleted only when the program ends normally.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

// One open log file. Every line reaches the file at once, so a crash keeps
// the lines written before it.
class TLogFile {
 public:
  // Creates or empties the file (mode 0666 reduced by the umask); none when
  // it cannot be created, or when the path is a link or not a plain file.
  static std::unique_ptr<TLogFile> Create(const std::string& path);
  // The log on the error output, for a run with no folder to keep it in.
  static std::unique_ptr<TLogFile> OnErrorOutput();
  ~TLogFile();
  TLogFile(const TLogFile&) = delete;
  TLogFile& operator=(const TLogFile&) = delete;
  // The line's bytes, then CR LF.
  void WriteLine(const std::string& line);

 private:
  explicit TLogFile(std::FILE* file) : file_(file) {}
  std::FILE* file_;
};

// The open log stream, or none: lines are written only while it is open.
extern std::unique_ptr<TLogFile> logFile;
// 1 when no "DebugLog" was found at this start.
extern int lastRunOK;

// 0 when a file is at pathCommonData + "DebugLog", else 1: a folder, a
// link or anything else of that name is not the marker of a crashed run.
int TerminatedNormally();
// Creates the log anew and writes its first line. Something other than a
// file in its place is left alone, said on the error output, and the run
// goes without a log. A run that cannot save logs to the error output.
void SetGameRunning();
// Writes "*** END LOG ***" and closes the log; the file stays as the marker.
void CloseLogFile();
// Closes the log without the end line (the fatal start-up routes).
void DropLogFile();
// Deletes the marker, when it is a file: the run has ended normally.
void SetGameTerminated();
// Writes one line to the log while it is open; does nothing otherwise.
void WriteLog(const std::string& line);
