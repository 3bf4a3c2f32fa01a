// Paths and per-user folders. Every folder path ends with "/".
#pragma once

#include <string>

extern std::string appName;           // the executable's file name
extern std::string pathGameData;      // the read-only data folder
extern std::string pathLevelsBackup;  // pathGameData + "Levels/"
extern std::string pathMusic;         // pathGameData + "Music/"
extern std::string pathCommonData;    // the per-user product folder
extern std::string pathLevels;        // pathCommonData + "Levels/"
extern std::string pathProfiles;      // pathCommonData + "Profiles/"
extern std::string pathKeymaps;       // pathGameData + "Key Maps/Linux/"
extern std::string username;          // $USER, first letter upper-cased

// Fixes the paths and the login name (before the folders are made).
void SetPaths();
// Creates the per-user folders and settles pathCommonData, pathLevels and
// pathProfiles.
void CreateFileSystem();
// Copies every shipped level set that the user's level folder lacks.
void CopyLevelFiles();
