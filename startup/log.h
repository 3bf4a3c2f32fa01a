// The start-up log "DebugLog", which doubles as the crash marker.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

// The open log stream, or none: lines are written only while it is open.
class TLogFile;
extern std::unique_ptr<TLogFile> logFile;
// 1 when no "DebugLog" was found at this start.
extern int lastRunOK;

int TerminatedNormally();
void SetGameRunning();
void CloseLogFile();
void SetGameTerminated();
// Writes one line to the log while it is open; does nothing otherwise.
void WriteLog(const std::string& line);
