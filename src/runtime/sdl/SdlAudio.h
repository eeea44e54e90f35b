// The back end on a real output device: SDL's audio device fed by our Mixer, assets from Ogg
// Vorbis files: loading reads only their length; long ones are streamed as they play, short
// ones are streamed on their first play while a worker decodes them into a bounded cache. SDL converts to whatever
// the device wants. It does not open windows or own SDL's other subsystems.
#pragma once

#include <memory>
#include <string>

#include "runtime/audio/Audio.h"
#include "runtime/system/Status.h"

namespace rt {

class PcmCache;

class SdlAudio : public Audio {
 public:
  static constexpr int kDefaultRate = 32000;

  // Opens the default output device; nullptr, with the reason in status, when there is none.
  static std::unique_ptr<SdlAudio> open(std::string soundDir, Status* status, int sampleRate = kDefaultRate);
  ~SdlAudio() override;

  SoundAsset load(const std::string& name) override;
  ChannelId play(const SoundAsset& asset, double offsetMs, double volume, EndListener onEnd) override;
  ChannelId playPcm(std::shared_ptr<const PcmBuffer> pcm, double volume) override;
  double positionMs(ChannelId channel) const override;
  double volume(ChannelId channel) const override;
  void setVolume(ChannelId channel, double volume) override;
  void stop(ChannelId channel) override;
  bool active(ChannelId channel) const override;
  void deliverEnded() override;

  int sampleRate() const;
  std::string driverName() const;
  // The decoded sounds kept for replays.
  PcmCache& pcmCache();

 private:
  struct Impl;
  explicit SdlAudio(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
