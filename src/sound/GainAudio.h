// One group of sounds (the music, or the effects) played through the sound device at a gain the
// player sets: every volume the sound registry asks for is multiplied by the gain on its way to the
// device and read back unmultiplied, so envelopes, fades and mutes work unchanged over it. At gain 1
// it passes everything through as it is.
#pragma once

#include <unordered_map>

#include "runtime/audio/Audio.h"

namespace qm {

class GainAudio : public rt::Audio {
 public:
  explicit GainAudio(rt::Audio& device) : device_(device) {}

  // 0 … 1; the channels playing now take it at once.
  void setGain(double gain);
  double gain() const { return gain_; }

  rt::SoundAsset load(const std::string& name) override { return device_.load(name); }
  rt::ChannelId play(const rt::SoundAsset& asset, double offsetMs, double volume, EndListener onEnd) override;
  double positionMs(rt::ChannelId channel) const override { return device_.positionMs(channel); }
  double volume(rt::ChannelId channel) const override;
  void setVolume(rt::ChannelId channel, double volume) override;
  void stop(rt::ChannelId channel) override;
  bool active(rt::ChannelId channel) const override { return device_.active(channel); }
  // The device itself delivers the end notices; nothing is held here.
  void deliverEnded() override {}

 private:
  rt::Audio& device_;
  double gain_ = 1.0;
  std::unordered_map<rt::ChannelId, double> asked_;  // the volume each live channel was asked to play at
};

}  // namespace qm
