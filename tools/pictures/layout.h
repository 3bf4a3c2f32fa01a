// Frame layout of the character and animated-tile sheets, shared by the
// drawing code and the two animation tables written from it.
#pragma once

namespace art {

// Gfx/nubb.png: 8 columns of 64 x 64.
namespace nubb {
constexpr int kColumns = 8;
constexpr int kIdle = 0;  // 8 frames; frame 0 also shows the transporter journey
constexpr int kIdleFrames = 8;
constexpr int kWalkLeft = 8;  // 8 frames each: one stride cycle per cell
constexpr int kWalkRight = 16;
constexpr int kWalkUp = 24;
constexpr int kWalkDown = 32;
constexpr int kWalkFrames = 8;
constexpr int kPushLeft = 40;  // 4 frames each
constexpr int kPushRight = 44;
constexpr int kPushFrames = 4;
constexpr int kDeath = 48;  // 7 frames, the last one held
constexpr int kDeathFrames = 7;
constexpr int kCollision = 55;  // solid body outline for touch tests
constexpr int kFrames = 56;
}  // namespace nubb

// Gfx/nasties.png: 8 columns of 64 x 64.
namespace nasties {
constexpr int kColumns = 8;
constexpr int kContact = 0;  // the monster's whole body, used for touch tests
constexpr int kIdle = 1;     // 4 frames
constexpr int kIdleFrames = 4;
constexpr int kWalkLeft = 5;  // 8 frames each
constexpr int kWalkRight = 13;
constexpr int kWalkUp = 21;
constexpr int kWalkDown = 29;
constexpr int kWalkFrames = 8;
constexpr int kPulsator = 37;  // 9 frames of one pulse
constexpr int kPulsatorFrames = 9;
constexpr int kEye = 46;  // eye socket, then the eye gazing up
constexpr int kFrames = 48;
}  // namespace nasties

// Gfx/mapAnim.png: 8 columns of 64 x 64; every animation has 8 frames but
// the arrows (4) and the skull (4).
namespace anims {
constexpr int kColumns = 8;
constexpr int kGloop = 0;
constexpr int kPadTarget = 8;
constexpr int kExitSwitch = 16;
constexpr int kTransporter = 24;
constexpr int kExitOpen = 32;
constexpr int kHeart = 40;
constexpr int kTimer = 48;
constexpr int kArrows = 56;  // up, right, down, left: 4 frames each
constexpr int kArrowFrames = 4;
constexpr int kSkull = 72;
constexpr int kSkullFrames = 4;
constexpr int kCage = 76;
constexpr int kCageFrames = 4;
constexpr int kFrames = 80;
}  // namespace anims

}  // namespace art
