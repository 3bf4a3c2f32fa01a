// The intro of the first start: the maker's logo fades in on the tiled title
// background and cross-fades to the presents picture, which cross-fades to
// the title picture. Escape, the left mouse button or a request to close the
// game ends it at once.
#pragma once

// Frames of the three stages: the logo fading in, the logo to the presents
// picture, the presents picture to the title.
inline constexpr int INTRO_STAGE_FRAMES[3] = {400, 300, 200};
// The pause after every intro frame, in milliseconds.
inline constexpr int INTRO_FRAME_PAUSE = 12;

// Plays the intro and returns when it is over or was cut short. Presses made
// before it are discarded; without the logo, presents or title picture there
// is no intro. Returns 0.
int Intro();
