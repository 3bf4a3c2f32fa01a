// The readable source text of a level set, from which the game's ".QMTH"
// files are made, and back.
//
// One statement per line; lines starting with '#' are comments (except
// inside a map). Numbers are decimal. Strings are in double quotes, with \"
// \\ and \xHH escapes.
//
//   title "Deep Caves"              at most 31 characters
//   creator "Korvane"               at most 30
//   key j 57                        map character j stands for code 57
//   score 12000 1 4 "Anna"          high-score entries, best first, up to 20
//
//   level                           each level, in play order
//   time 120                        seconds, 0..65535
//   gloop 2                         gloop growth delay, units of 50 ticks
//   doors 10                        seconds the time doors stay open
//   monsters 3                      wandering decisions of a stuck monster
//   difficulty 1
//   version 1                       revision stamp, 0..65535
//   map                             rows of one character per cell, ended
//   #######                         by an empty line
//   #@.*.E#
//   #######
//
//   codes                           or rows of map codes, ended by an empty
//   56 56 56                        line, for codes without a character
//   transporter 1 1 5 1             source x y, destination x y
//   pad 2 1 4 1                     pad x y, target x y
//   end
//
// Settings left out are 0. The built-in characters are listed by
// DefaultMapKeys; a key statement adds one or replaces one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "cave/level_set.h"

// The built-in map characters and their codes.
const std::map<char, int>& DefaultMapKeys();

// The set described by the text; none, with "line N: reason", on an error.
// The levels pass CheckLevel.
std::unique_ptr<TLevelSet> ParseLevelSource(const std::string& text, std::string* error);
// The source text of a set; it parses back to the same set.
std::string WriteLevelSource(const TLevelSet& set);
