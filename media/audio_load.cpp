/*
 * Loads the sound effects through a table that pairs each file with its global, then checks the
 * whole table, resets the music list and starts the mixer. The value of show drives the loading
 * bar; when it is 0, it also marks a load after start-up, so that a failure saves the
 * configuration first.
 */
#include "media/audio_load.h"

#include "media/assets.h"
#include "media/loading_screen.h"
#include "media/media_failure.h"
#include "platform/platform.h"
#include "startup/log.h"
#include "startup/paths.h"

std::function<void()> renderLoadingFrame;

namespace {

struct TSoundRow {
  plat::SoundRef* global;
  const char* file;
};

// LoadAudio takes one bar step per row, so the row count must match SOUND_STEPS in
// media/media_load.cpp for the bar to end exactly full.
const TSoundRow SOUND_ROWS[] = {
    {&fxBlockade, "Blockade.wav"},
    {&fxBonus, "Bonus.wav"},
    {&fxBoulder, "Boulder.wav"},
    {&fxClock, "Clock.wav"},
    {&fxGem, "Diamond.wav"},
    {&fxDoor, "Door Closing.wav"},
    {&fxDeath, "Dying.wav"},
    {&fxExit, "Exit.wav"},
    {&fxExplosion, "Explosion.wav"},
    {&fxKey, "Key.wav"},
    {&fxLife, "Life.wav"},
    {&fxMap, "Map.wav"},
    {&fxMonster, "Monster.wav"},
    {&fxPulsator, "Pulsator.wav"},
    {&fxPushing, "Pushing.wav"},
    {&fxTasks, "Tasks.wav"},
    {&fxTimeOut, "TimeOut.wav"},
    {&fxTeleportOut, "Transporter.wav"},
    {&fxTeleportIn, "Transporter1.wav"},
    {&fxEgg, "Egg Crack.wav"},
};

// The built-in music list.
const std::array<const char*, MUSIC_TRACKS> MUSIC_LIST = {"stargazer"};

}  // namespace

int LoadAudio(int show) {
  WriteLog("  Loading sound effects...");
  // Calling an empty std::function throws, so the hook is tested first.
  if (show == 0 && renderLoadingFrame) renderLoadingFrame();
  for (const TSoundRow& row : SOUND_ROWS) {
    *row.global = plat::LoadSound(pathGameData + "Sfx/" + row.file);
    UpdateLoadingBar(show, 0);
  }
  for (const TSoundRow& row : SOUND_ROWS) {
    if (!*row.global) MediaFailure("Failed to load all sound effects", show == 0);
  }
  WriteLog("    Success");

  for (int track = 0; track < MUSIC_TRACKS; ++track) {
    musicFile[track] = MUSIC_LIST[track];
    music[track].reset();
  }
  WriteLog("  Music cache not enabled");
  musicLoaded = 0;

  // The sound output runs beside the game from here on.
  plat::Backend().StartAudio(plat::Mixer());
  return 0;
}
