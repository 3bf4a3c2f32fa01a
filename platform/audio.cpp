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
  Backend().AudioCall(what, id, value);
}

// Keeps a setting within its range; a NaN, which would poison every sample
// of the sum, becomes the neutral value.
float Limit(float value, float low, float high, float neutral) {
  return std::isnan(value) ? neutral : std::clamp(value, low, high);
}

int16_t ClampSample(float value) {
  return int16_t(std::clamp(std::lround(value), -32768L, 32767L));
}

// Adds one channel into the stereo sum and advances it; a one-shot channel
// that runs past its last frame stops there.
void MixChannel(TChannel& channel, float* sum, int frames) {
  const TSound& sound = *channel.sound;
  const size_t count = sound.FrameCount();
  if (count == 0) {
    channel.stopped = true;
    return;
  }
  const float leftGain = channel.volume * std::min(1.0f, 1 - channel.pan);
  const float rightGain = channel.volume * std::min(1.0f, 1 + channel.pan);
  const double step = double(sound.rate) / MIX_RATE;
  const int16_t* samples = sound.samples.data();
  const int stride = sound.channels;
  double position = channel.position;
  for (int i = 0; i < frames; ++i) {
    size_t index = size_t(position);
    // Linear interpolation towards the next frame: the first one again for a
    // loop, the last one held at the end of a one-shot sound.
    size_t next = index + 1 < count ? index + 1 : (sound.loop ? 0 : index);
    float t = float(position - double(index));
    const int16_t* a = samples + index * stride;
    const int16_t* b = samples + next * stride;
    float left = a[0] + (b[0] - a[0]) * t;
    float right = stride == 2 ? a[1] + (b[1] - a[1]) * t : left;
    sum[2 * i] += left * leftGain;
    sum[2 * i + 1] += right * rightGain;
    position += step;
    if (position >= double(count)) {
      if (!sound.loop) {
        channel.stopped = true;
        break;
      }
      position = std::fmod(position, double(count));
    }
  }
  channel.position = position;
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
  // Channels the game has released are dropped here; holding a strong
  // reference while mixing keeps a channel alive until this pass is done.
  std::erase_if(channels_, [](const std::weak_ptr<TChannel>& weak) { return weak.expired(); });
  for (const auto& weak : channels_) {
    ChannelRef channel = weak.lock();
    if (!channel || channel->paused || channel->stopped || !channel->sound) continue;
    MixChannel(*channel, sum_.data(), frames);
  }
  for (size_t i = 0; i < sum_.size(); ++i) out[i] = ClampSample(sum_[i]);
}

int TMixer::ChannelCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(channels_, [](const std::weak_ptr<TChannel>& weak) { return weak.expired(); });
  return int(channels_.size());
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
  channel->id = nextId_++;
  channels_.push_back(channel);
  return channel;
}

ChannelRef CueSound(const SoundRef& sound) {
  if (!sound) return nullptr;
  ChannelRef channel = Mixer().Add(sound);
  Backend().AudioCall("cue", channel->id, 0);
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
