// Channels and the mixer. The game thread changes channels through the
// functions below; the device's thread pulls mixed frames through
// TMixer::Mix. Both hold the mixer's mutex while they touch channel state.
#include "platform/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/backend.h"

namespace plat {

namespace {

// Runs `change` on the channel under the mixer's lock and logs the call.
template <typename F>
void ChangeChannel(const ChannelRef& channel, const char* what, float value, F change) {
  if (!channel) return;
  int id;
  {
    std::lock_guard<std::mutex> lock(Mixer().Lock());
    change(*channel);
    id = channel->id;
  }
  static const std::string noSound;
  Backend().AudioCall(what, id, value, channel->sound ? channel->sound->path : noSound);
}

// Keeps a setting within its range; a NaN, which would poison every sample
// of the sum, becomes the neutral value.
float Limit(float value, float low, float high, float neutral) {
  return std::isnan(value) ? neutral : std::clamp(value, low, high);
}

int16_t ClampSample(float value) {
  return int16_t(std::clamp(std::lround(value), -32768L, 32767L));
}

constexpr float RAMP_STEP = 1.0f / CHANNEL_RAMP_FRAMES;

// Adds one channel into the stereo sum and advances it, its ramp rising
// towards 1 while it is heard and falling towards 0 once it is paused,
// stopped or released; a one-shot channel that runs past its last frame stops
// there, having faded over its last frames.
void MixChannel(TChannel& channel, bool heard, float* sum, int frames) {
  const TSound& sound = *channel.sound;
  const size_t count = sound.FrameCount();
  if (count == 0) {
    channel.stopped = true;
    channel.ramp = 0;
    return;
  }
  const float leftGain = channel.volume * std::min(1.0f, 1 - channel.pan);
  const float rightGain = channel.volume * std::min(1.0f, 1 + channel.pan);
  const double step = double(sound.rate) / MIX_RATE;
  const double tailFrames = double(CHANNEL_RAMP_FRAMES) * step;  // in source frames
  const int16_t* samples = sound.samples.data();
  const int stride = sound.channels;
  double position = channel.position;
  float ramp = channel.ramp;
  for (int i = 0; i < frames; ++i) {
    ramp = heard ? std::min(1.0f, ramp + RAMP_STEP) : std::max(0.0f, ramp - RAMP_STEP);
    if (!heard && ramp == 0) break;
    size_t index = size_t(position);
    // Linear interpolation towards the next frame: the first one again for a
    // loop, the last one held at the end of a one-shot sound.
    size_t next = index + 1 < count ? index + 1 : (sound.loop ? 0 : index);
    float t = float(position - double(index));
    const int16_t* a = samples + index * stride;
    const int16_t* b = samples + next * stride;
    float left = a[0] + (b[0] - a[0]) * t;
    float right = stride == 2 ? a[1] + (b[1] - a[1]) * t : left;
    float gain = ramp;
    if (!sound.loop) gain *= float(std::min(1.0, (double(count) - position) / tailFrames));
    sum[2 * i] += left * leftGain * gain;
    sum[2 * i + 1] += right * rightGain * gain;
    position += step;
    if (position >= double(count)) {
      if (!sound.loop) {
        channel.stopped = true;
        ramp = 0;
        break;
      }
      position = std::fmod(position, double(count));
    }
  }
  channel.position = position;
  channel.ramp = ramp;
}

// Released by the game: the mixer holds the only reference.
bool Released(const ChannelRef& channel) {
  return channel.use_count() == 1;
}

}  // namespace

TMixer& Mixer() {
  static TMixer mixer;
  return mixer;
}

void TMixer::Mix(int16_t* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  sum_.assign(size_t(frames) * 2, 0.0f);
  for (const ChannelRef& channel : channels_) {
    if (!channel->sound || (channel->stopped && channel->ramp == 0)) continue;
    const bool heard = !channel->paused && !channel->stopped && !Released(channel);
    if (!heard && channel->ramp == 0) continue;
    MixChannel(*channel, heard, sum_.data(), frames);
  }
  DropReleased();
  for (size_t i = 0; i < sum_.size(); ++i) out[i] = ClampSample(sum_[i]);
}

// A released channel goes once it has faded out.
void TMixer::DropReleased() {
  std::erase_if(channels_,
                [](const ChannelRef& channel) { return Released(channel) && channel->ramp == 0; });
}

int TMixer::ChannelCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  DropReleased();
  return int(std::count_if(channels_.begin(), channels_.end(),
                           [](const ChannelRef& channel) { return !Released(channel); }));
}

void TMixer::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  channels_.clear();
  nextId_ = 1;
}

ChannelRef TMixer::Add(const SoundRef& sound) {
  auto channel = std::make_shared<TChannel>();
  channel->sound = sound;
  std::lock_guard<std::mutex> lock(mutex_);
  DropReleased();  // without a device nothing else would
  channel->id = nextId_++;
  channels_.push_back(channel);
  return channel;
}

ChannelRef CueSound(const SoundRef& sound) {
  if (!sound) return nullptr;
  ChannelRef channel = Mixer().Add(sound);
  Backend().AudioCall("cue", channel->id, 0, sound->path);
  return channel;
}

ChannelRef PlaySound(const SoundRef& sound) {
  ChannelRef channel = CueSound(sound);
  ResumeChannel(channel);
  return channel;
}

// The log keeps the value as the game passed it; the channel keeps it within
// its range.
void SetChannelVolume(const ChannelRef& channel, float volume) {
  ChangeChannel(channel, "volume", volume,
                [volume](TChannel& c) { c.volume = Limit(volume, 0, 1, 0); });
}

void SetChannelPan(const ChannelRef& channel, float pan) {
  ChangeChannel(channel, "pan", pan, [pan](TChannel& c) { c.pan = Limit(pan, -1, 1, 0); });
}

void PauseChannel(const ChannelRef& channel) {
  ChangeChannel(channel, "pause", 0, [](TChannel& c) { c.paused = true; });
}

void ResumeChannel(const ChannelRef& channel) {
  ChangeChannel(channel, "resume", 0, [](TChannel& c) { c.paused = false; });
}

void StopChannel(const ChannelRef& channel) {
  ChangeChannel(channel, "stop", 0, [](TChannel& c) { c.stopped = true; });
}

bool ChannelPlaying(const ChannelRef& channel) {
  if (!channel) return false;
  std::lock_guard<std::mutex> lock(Mixer().Lock());
  return !channel->stopped;
}

std::string AudioDriverName() {
  return Backend().AudioDriverName();
}

}  // namespace plat
