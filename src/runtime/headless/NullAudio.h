// The back end without a device: headless runs and tests. Channels are bookkeeping only; their
// positions advance with the runtime's clock (the virtual clock there), so every run is repeatable.
// Asset lengths come from the sound files' headers, or from defineAsset() in tests.
#pragma once

#include <map>
#include <string>

#include "runtime/audio/Audio.h"
#include "runtime/system/Clock.h"

namespace rt {

class NullAudio : public Audio {
 public:
  // soundDir holds "<name>.ogg"; empty means only defined assets exist.
  explicit NullAudio(const Clock& clock, std::string soundDir = "");

  // An asset of this name and length, without a file (replaces a loaded one of that name).
  void defineAsset(const std::string& name, double lengthMs);

  SoundAsset load(const std::string& name) override;
  ChannelId play(const SoundAsset& asset, double offsetMs, double volume, EndListener onEnd) override;
  double positionMs(ChannelId channel) const override;
  double volume(ChannelId channel) const override;
  void setVolume(ChannelId channel, double volume) override;
  void stop(ChannelId channel) override;
  bool active(ChannelId channel) const override { return channels_.count(channel) > 0; }
  void deliverEnded() override;

  size_t channelCount() const { return channels_.size(); }
  int loadCount() const { return loads_; }  // assets loaded so far (files read or defined ones asked for)

 private:
  struct Channel {
    double startClockMs;
    double offsetMs;
    double lengthMs;
    double volume;
    EndListener onEnd;
  };
  double positionOf(const Channel& c) const;

  const Clock& clock_;
  std::string soundDir_;
  std::map<std::string, SoundAsset> assets_;
  std::map<std::string, double> defined_;
  std::map<int, double> lengths_;
  std::map<ChannelId, Channel> channels_;
  ChannelId next_ = 1;
  int loads_ = 0;
};

}  // namespace rt
