// The level sets and the running cave that start-up creates.
#pragma once

// The playing set loaded at start-up, one of the shipped sets that are
// copied into the user's levels folder.
inline constexpr const char* DEFAULT_LEVEL_SET = "Caves";

// Loads the demo and tutorial sets, creates the running cave and loads the
// default playing set, logging "  Success" or "  Fail" for it.
void LoadStartupLevelSets();
