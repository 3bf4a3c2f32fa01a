// The shared integer-list parser and its value table.
#pragma once

#include <string>

constexpr int TEMP_VARS = 128;
extern int tempVars[TEMP_VARS];

// Parses a line of comma-separated integers into tempVars from slot 0.
void GetConfigParas(const std::string& line);
