// The images, fonts and sound effects of the game, loaded at start-up (the
// images again after every change of display mode), and the music list.
// A global holds nothing until its file has loaded.
#pragma once

#include <array>
#include <string>

#include "platform/audio.h"
#include "platform/image.h"

extern plat::ImageRef imgTiles;      // tile frames of the map codes
extern plat::ImageRef imgAnimTiles;  // animated tile frames
extern plat::ImageRef imgEarth;      // 36 earth quarter frames of 32 x 32
extern plat::ImageRef imgBacks;      // the cave backdrops
extern plat::ImageRef imgDust;       // the foreground dust
extern plat::ImageRef imgBubbles;    // the speech bubbles
extern plat::ImageRef imgScores;     // the score images
extern plat::ImageRef imgNubb;       // the player character

// The title and intro pictures; any of them may be missing.
extern plat::ImageRef imgTitle, imgTitleBack, imgLogoLarge, imgProgress, imgPresents;
// The bitmap fonts: frame g is the character 32 + g.
extern plat::ImageRef imgFontSmall;  // 95 glyphs of 24 x 24
extern plat::ImageRef imgFontLarge;  // 59 glyphs of 32 x 32
extern plat::ImageRef imgFontRock;   // 59 glyphs of 64 x 64
// Sprite sheets and overlay pictures.
extern plat::ImageRef imgNasties, imgBorders, imgExplosion, imgGUIButtons, imgGameIcons,
    imgProgressBars, imgGameOver, imgTimeOut, imgOuch, imgTheEnd, imgGameLogo, imgLogoSmall,
    imgGameBorder, imgGems, imgShimmer, imgGloop;

// The width in pixels of each glyph of the three fonts; entry 0 is the space.
constexpr int FONT_GLYPHS_SMALL = 95;
constexpr int FONT_GLYPHS_LARGE = 59;
extern std::array<int, FONT_GLYPHS_SMALL> fontWidthSmall;
extern std::array<int, FONT_GLYPHS_LARGE> fontWidthLarge;
extern std::array<int, FONT_GLYPHS_LARGE> fontWidthRock;

extern plat::SoundRef fxGem, fxKey, fxClock, fxMap, fxBonus, fxLife, fxDeath, fxTeleportOut,
    fxTeleportIn, fxPushing, fxBlockade, fxTasks, fxTimeOut, fxExit, fxDoor, fxExplosion;
extern plat::SoundRef fxBoulder, fxMonster, fxPulsator, fxEgg;

// The music tracks by name (the file is pathMusic + name + ".ogg") and their
// sounds, loaded only when a track is played.
constexpr int MUSIC_TRACKS = 1;
extern std::array<std::string, MUSIC_TRACKS> musicFile;
extern std::array<plat::SoundRef, MUSIC_TRACKS> music;
extern int musicLoaded;  // the music pre-load state, 0 while not pre-loaded
