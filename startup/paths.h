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
extern std::string username;          // the login name, first letter upper-cased
// False when the product folder could not be made: the game then plays its
// shipped level sets, keeps its settings and profiles in memory only, and
// writes no file at all, since every other folder belongs to someone else.
extern bool canSave;

// Fixes the paths and the login name (before the folders are made).
void SetPaths();
// The player's default name from the login name in $USER and the account's
// name in the password database: the first that is not empty, with its first
// letter upper-cased, else "Player".
std::string MakeUsername(const std::string& loginName, const std::string& accountName);
// The name of the account running the game, from the password database.
std::string AccountName();
// Creates the per-user folders and settles pathCommonData, pathLevels and
// pathProfiles. A maker or subfolder that cannot be made leaves its path at
// its parent; a product folder that cannot be made turns saving off. The
// temporary files of saves that were killed are removed.
void CreateFileSystem();
// Copies every shipped level set that the user's level folder lacks; a set
// already there is never overwritten.
void CopyLevelFiles();
