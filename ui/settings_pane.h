// What the settings panes share: their answer of the tick, the percentages
// they show, and the way back to the preferences menu. Internal to ui/.
#pragma once

#include <string>

// The dialogue's answer `id`; when it is "", `enterId` for a new Enter
// press, else `escapeId` for a new Escape press (Escape is asked only when
// Enter was not hit), else "".
std::string PaneAnswer(std::string id, const char* enterId, const char* escapeId);

// One row of a settings pane: the 24-pixel-high gadget at (x, y) of the
// dialogue in `dialogue`, then its label at (24, y), aligned to its start.
void AddPaneRow(const std::string& label, const std::string& id, int gType, int x, int y, int width,
                int value, const std::string& text, int maxValue);

// A selector's `value` stepped by `by` (one place either way) over
// 0..count-1: a step past either end comes in at the other.
int StepAround(int value, int by, int count);

// A 0..1 setting as the sliders show it: whole percent, truncated. The
// float is widened first, so 0.7f shows as 69.
int Percent(float value);

// Drops the dialogue, sets PANE_MENU, opens a fresh preferences menu and
// discards pending input.
void BackToPreferencesMenu();
