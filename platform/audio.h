// Audio: sounds decoded from WAV and Ogg Vorbis files, played on channels
// with volume, pan, pause and stop, mixed by our own mixer. The backend feeds
// the mixer's output to the sound device (or to nothing, headless).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

constexpr int MIX_RATE = 44100;  // output rate; output is 16-bit stereo

class TSound {
 public:
  std::string path;
  int rate = MIX_RATE;
  int channels = 1;              // 1 mono, 2 stereo (interleaved)
  std::vector<int16_t> samples;  // channels * FrameCount() values
  bool loop = false;
  size_t FrameCount() const { return channels ? samples.size() / channels : 0; }
};
using SoundRef = std::shared_ptr<TSound>;

enum : int { SOUND_LOOP = 1 };

// Loads a WAV (PCM 8/16-bit, mono or stereo) or Ogg Vorbis file, told apart
// by content. Null when missing or unreadable.
SoundRef LoadSound(const std::string& path, int flags = 0);

class TChannel;
using ChannelRef = std::shared_ptr<TChannel>;

// Every start and stop of a channel is a ramp of its gain over this many
// frames (about 3 ms), so that no sound clicks in or out: starting or
// resuming rises from silence, stopping, pausing or dropping falls to it, and
// a one-shot sound fades over its last frames. A loop joins without one.
constexpr int CHANNEL_RAMP_FRAMES = 128;

// Allocates a new channel for the sound, paused, volume 1, pan 0.
ChannelRef CueSound(const SoundRef& sound);
// Cues and starts at once. A channel plays only while the game holds its
// reference: dropping the last one fades it out and then forgets it.
ChannelRef PlaySound(const SoundRef& sound);
void SetChannelVolume(const ChannelRef& channel, float volume);  // 0..1
void SetChannelPan(const ChannelRef& channel, float pan);        // -1..+1
void PauseChannel(const ChannelRef& channel);
void ResumeChannel(const ChannelRef& channel);
void StopChannel(const ChannelRef& channel);
// True until the channel is stopped or a one-shot sound has played to its
// end; a paused channel still counts as playing.
bool ChannelPlaying(const ChannelRef& channel);

// Name of the audio driver in use ("none" when there is no device).
std::string AudioDriverName();

// The mixer. Channels hold a sound, a position, volume, pan and paused; the
// output is the sum of every playing channel, gain = volume x the channel's
// start/stop ramp, and pan as a balance: left gain x min(1, 1 - pan), right
// gain x min(1, 1 + pan).
class TMixer {
 public:
  // Fills `frames` stereo frames (2 x frames int16 values) and advances the
  // channels. Safe to call from the audio device's thread.
  void Mix(int16_t* out, int frames);
  // Channels currently held by the game (playing, paused or finished but
  // not yet released).
  int ChannelCount();
  // Forgets every channel and starts the ids at 1 again (a fresh test).
  void Clear();

  // Used by the channel functions above.
  ChannelRef Add(const SoundRef& sound);
  std::mutex& Lock() { return mutex_; }

 private:
  void DropReleased();  // with the lock held
  std::mutex mutex_;
  // Shared with the game; a channel only the mixer still holds has been
  // released and is faded out, then dropped.
  std::vector<ChannelRef> channels_;
  int nextId_ = 1;
  std::vector<float> sum_;  // the stereo sum of one Mix call
};
TMixer& Mixer();

class TChannel {
 public:
  SoundRef sound;
  double position = 0;  // in source frames
  float volume = 1;
  float pan = 0;
  bool paused = true;
  bool stopped = false;
  int id = 0;      // 1, 2, 3 ... in order of allocation, for logs
  float ramp = 0;  // the mixer's start/stop gain, 0..1, one step per frame
};

}  // namespace plat
