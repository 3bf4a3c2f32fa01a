/*
 * Defines the media globals that the loaders fill and the drawing code reads. They start empty or
 * zero, so a reader must wait for LoadMedia or LoadAudio.
 */
#include "media/assets.h"

plat::ImageRef imgTiles, imgAnimTiles, imgEarth, imgBacks, imgDust, imgBubbles, imgScores, imgNubb;
plat::ImageRef imgTitle, imgTitleBack, imgLogoLarge, imgProgress, imgPresents;
plat::ImageRef imgFontSmall, imgFontLarge, imgFontRock;
plat::ImageRef imgNasties, imgBorders, imgExplosion, imgGUIButtons, imgGameIcons, imgProgressBars,
    imgGameOver, imgTimeOut, imgOuch, imgTheEnd, imgGameLogo, imgLogoSmall, imgGameBorder, imgGems,
    imgShimmer, imgGloop;

// Filled by MeasureGlyphWidths; zero until its font has loaded.
std::array<int, FONT_GLYPHS_SMALL> fontWidthSmall{};
std::array<int, FONT_GLYPHS_LARGE> fontWidthLarge{};
std::array<int, FONT_GLYPHS_LARGE> fontWidthRock{};

plat::SoundRef fxGem, fxKey, fxClock, fxMap, fxBonus, fxLife, fxDeath, fxTeleportOut, fxTeleportIn,
    fxPushing, fxBlockade, fxTasks, fxTimeOut, fxExit, fxDoor, fxExplosion;
plat::SoundRef fxBoulder, fxMonster, fxPulsator, fxEgg;

// Both arrays share the track index; LoadAudio sets the name and empties the sound at each index.
std::array<std::string, MUSIC_TRACKS> musicFile;
std::array<plat::SoundRef, MUSIC_TRACKS> music;
int musicLoaded = 0;
