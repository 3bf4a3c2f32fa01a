// Frame layout of the character and animated-tile sheets, shared by the
// drawing code and the two animation tables written from it.
#pragma once

namespace art {

// Gfx/nubb.png: 8 columns of 64 x 64.
namespace nubb {
constexpr int COLUMNS = 8;
constexpr int IDLE = 0;  // 8 frames; frame 0 also shows the transporter journey
constexpr int IDLE_FRAMES = 8;
constexpr int WALK_LEFT = 8;  // 8 frames each: one stride cycle per cell
constexpr int WALK_RIGHT = 16;
constexpr int WALK_UP = 24;
constexpr int WALK_DOWN = 32;
constexpr int WALK_FRAMES = 8;
constexpr int PUSH_LEFT = 40;  // 4 frames each
constexpr int PUSH_RIGHT = 44;
constexpr int PUSH_FRAMES = 4;
constexpr int DEATH = 48;  // 7 frames, the last one held
constexpr int DEATH_FRAMES = 7;
constexpr int COLLISION = 55;  // solid body outline for touch tests
constexpr int FRAMES = 56;
}  // namespace nubb

// Gfx/nasties.png: 8 columns of 64 x 64.
namespace nasties {
constexpr int COLUMNS = 8;
constexpr int CONTACT = 0;  // the monster's whole body, used for touch tests
constexpr int IDLE = 1;     // 4 frames
constexpr int IDLE_FRAMES = 4;
constexpr int WALK_LEFT = 5;  // 8 frames each
constexpr int WALK_RIGHT = 13;
constexpr int WALK_UP = 21;
constexpr int WALK_DOWN = 29;
constexpr int WALK_FRAMES = 8;
constexpr int PULSATOR = 37;  // 9 frames of one pulse
constexpr int PULSATOR_FRAMES = 9;
constexpr int EYE = 46;  // eye socket, then the eye gazing up
constexpr int FRAMES = 48;
}  // namespace nasties

// Gfx/mapAnim.png: 8 columns of 64 x 64; every animation has 8 frames but
// the arrows (4) and the skull (4).
namespace anims {
constexpr int COLUMNS = 8;
constexpr int GLOOP = 0;
constexpr int PAD_TARGET = 8;
constexpr int EXIT_SWITCH = 16;
constexpr int TRANSPORTER = 24;
constexpr int EXIT_OPEN = 32;
constexpr int HEART = 40;
constexpr int TIMER = 48;
constexpr int ARROWS = 56;  // up, right, down, left: 4 frames each
constexpr int ARROW_FRAMES = 4;
constexpr int SKULL = 72;
constexpr int SKULL_FRAMES = 4;
constexpr int CAGE = 76;
constexpr int CAGE_FRAMES = 4;
constexpr int FRAMES = 80;
}  // namespace anims

}  // namespace art
