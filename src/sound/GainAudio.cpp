/*
 * Keeps the volume asked for each live channel apart from the gain, so the gain can change at any
 * moment without losing it.
 */
#include "sound/GainAudio.h"

#include <algorithm>
#include <memory>

namespace qm {

void GainAudio::setGain(double gain) {
  gain_ = std::clamp(gain, 0.0, 1.0);
  // Starts from the asked volume, so changes never compound: 0.8 at gain 0.5 plays at 0.4, and
  // back at gain 1 it is 0.8 again.
  for (const auto& [channel, volume] : asked_) device_.setVolume(channel, volume * gain_);
}

rt::ChannelId GainAudio::play(const rt::SoundAsset& asset, double offsetMs, double volume, EndListener onEnd) {
  // The channel's id is known only once play() answers; the notice comes later, between frames.
  auto self = std::make_shared<rt::ChannelId>(0);
  rt::ChannelId id = device_.play(asset, offsetMs, volume * gain_, [this, self, end = std::move(onEnd)] {
    // Forgotten before the caller's listener runs, so that listener no longer finds the ended
    // channel here.
    asked_.erase(*self);
    if (end) end();
  });
  *self = id;
  // An id of 0 means no channel was started, so nothing is recorded.
  if (id) asked_[id] = clampVolume(volume);
  return id;
}

double GainAudio::volume(rt::ChannelId channel) const {
  auto it = asked_.find(channel);
  return it != asked_.end() ? it->second : device_.volume(channel);
}

void GainAudio::setVolume(rt::ChannelId channel, double volume) {
  if (auto it = asked_.find(channel); it != asked_.end()) it->second = clampVolume(volume);
  device_.setVolume(channel, volume * gain_);
}

void GainAudio::stop(rt::ChannelId channel) {
  asked_.erase(channel);
  device_.stop(channel);
}

}  // namespace qm
