/*
 * Plays one music track at a time on a single channel, with looping, fading, volume and pause.
 * Play replaces whatever is running; Check has to be called once a tick, as it starts the next
 * track and carries out the fade that Kill sets up. An empty channel means no music, and the
 * methods other than Play then do nothing.
 */
#include "media/assets.h"
#include "platform/files.h"
#include "render/sound.h"
#include "startup/paths.h"
#include "startup/settings.h"

plat::ChannelRef TMusic::channel;
float TMusic::vol = 0;
int TMusic::paused = 0;
int TMusic::tune = 0;
int TMusic::Loop = 0;
float TMusic::fader = 0;
float TMusic::fadeSpeed = 0;

namespace {

constexpr float TICKS_PER_SECOND = 200;

bool ValidTrack(int track) {
  return track >= 0 && track < MUSIC_TRACKS;
}

void StopMusicChannel() {
  if (!TMusic::channel) return;
  plat::StopChannel(TMusic::channel);
  TMusic::channel.reset();
}

}  // namespace

void TMusic::Play(int track, int loop) {
  if (ValidTrack(tune)) music[tune].reset();
  if (ValidTrack(track)) {
    const std::string file = pathMusic + musicFile[track] + ".ogg";
    if (plat::FileType(file) == plat::FILETYPE_FILE)
      music[track] = plat::LoadSound(file, plat::SOUND_LOOP);
  }
  StopMusicChannel();
  if (!ValidTrack(track) || !music[track]) {
    paused = 1;
    return;
  }
  tune = track;
  channel = plat::CueSound(music[track]);
  Loop = loop;
  vol = musicVolume;
  plat::SetChannelVolume(channel, musicVolume);
  plat::SetChannelPan(channel, 0);
  // At volume 0 the track is cued but held, so that Volume can let it run later.
  paused = vol <= 0 ? 1 : 0;
  if (paused)
    plat::PauseChannel(channel);
  else
    plat::ResumeChannel(channel);
  fader = 0;
}

void TMusic::Check() {
  if (!channel) return;
  // Only pre-loaded music can end by itself; the loop flag then says
  // whether the same track starts again or the next one follows.
  if (musicLoaded != 0 && paused == 0 && fader <= 0 && !plat::ChannelPlaying(channel)) {
    if (Loop != 0) {
      const int again = tune;
      // Keeps Play from releasing this track first, so the loaded sound still serves if its file
      // is not found.
      tune = -1;
      Play(again, 1);
    } else {
      Play(ValidTrack(tune) ? (tune + 1) % MUSIC_TRACKS : 0, 0);
    }
    return;
  }
  if (fader > 0) {
    fader -= fadeSpeed;
    if (fader > 0)
      plat::SetChannelVolume(channel, fader * vol);
    else
      Kill(0);
  }
}

void TMusic::Volume(float volume) {
  if (!channel) return;
  plat::SetChannelVolume(channel, volume);
  if (vol <= 0 && volume > 0) {
    paused = 0;
    plat::ResumeChannel(channel);
  } else if (vol > 0 && volume <= 0) {
    paused = 1;
    plat::PauseChannel(channel);
  }
  vol = volume;
}

void TMusic::Kill(float seconds) {
  if (!channel) return;
  if (seconds > 0) {
    fader = 1;
    // Kill(2) gives 1 / (2 * 200) = 0.0025 a tick, so Check ends the fade after about 400 ticks.
    fadeSpeed = 1 / (seconds * TICKS_PER_SECOND);
  } else {
    StopMusicChannel();
  }
  tune = -1;
}

void TMusic::Pause() {
  // At volume 0 the channel is already held, and Resume must not start it.
  if (!channel || !(vol > 0)) return;
  plat::PauseChannel(channel);
  paused = 1;
}

void TMusic::Resume() {
  if (!channel || !(vol > 0)) return;
  plat::ResumeChannel(channel);
  paused = 0;
}
