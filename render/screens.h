// The pictures of play that the frame lays over the fade backdrop: the game
// border, the loading box, the level and lesson intro, the bonus count, the
// overview map, the death and game-over pictures, the end of the set and
// the line announcing a place in the high-score table. Each draws in the
// colour and alpha in force (the end of the set sets its own alpha) and
// changes nothing but the drawing state. Each returns 0.
#pragma once

#include <string>

int DrawGameBorder();
int DrawLoadingMessage();
int DrawIntroScreen();
int DrawBonusScreen();
int DrawMap();
int DrawDeathScreen();
int DrawEndSequenceBackground();
int ShowPosition();

// The prompts under the pictures and the pause share a row this far above
// the bottom edge.
constexpr int PROMPT_FROM_BOTTOM = 104;

// Blinking texts and markers show for the first second of every two seconds
// of game time.
bool BlinkOn();
// The line ShowPosition draws for a place 1..20 reached by the named player.
std::string PositionText(const std::string& name, int place);
// The end-of-set message.
inline constexpr const char* SET_COMPLETE_TEXT = "SET COMPLETE!";
