// The sound back end the game plays through: assets by name, one channel per play, positions in ms,
// linear volumes up to 2.5, and end-of-play notices delivered between frames on the game's thread.
// It knows nothing of music, effects, loops or fades; those belong to the game's sound registry.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt {

class Runtime;
struct PcmBuffer;

// A loaded asset. id 0 means the asset could not be loaded (missing or unreadable file).
struct SoundAsset {
  int id = 0;
  double lengthMs = 0;
  bool ok() const { return id > 0; }
};

using ChannelId = uint64_t;  // 0 = no channel

class Audio {
 public:
  using EndListener = std::function<void()>;
  static constexpr double kMaxVolume = 2.5;

  Audio() = default;
  virtual ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Loads the asset of this name once (later calls return the same asset).
  virtual SoundAsset load(const std::string& name) = 0;
  // Starts the asset once on a new channel at offsetMs with a linear volume (cut to 0 … 2.5).
  // onEnd is called by deliverEnded() after the play ran out; never after stop().
  virtual ChannelId play(const SoundAsset& asset, double offsetMs, double volume, EndListener onEnd) = 0;
  // Plays samples made on the fly (speech) once, on a new channel, at any rate; 0 where nothing is
  // played (the null back end).
  virtual ChannelId playPcm(std::shared_ptr<const PcmBuffer> pcm, double volume);
  // Position in ms into the asset; the asset's length once the play ran out; 0 for an unknown channel.
  virtual double positionMs(ChannelId channel) const = 0;
  virtual double volume(ChannelId channel) const = 0;
  virtual void setVolume(ChannelId channel, double volume) = 0;
  virtual void stop(ChannelId channel) = 0;
  // True from play() until stop() or the delivery of its end notice.
  virtual bool active(ChannelId channel) const = 0;
  // Calls the end listeners of plays that ran out since the last call.
  virtual void deliverEnded() = 0;

  // Has the runtime call deliverEnded() in the first step of each tick, until this back end goes.
  void attachTo(Runtime& runtime);

  static double clampVolume(double v) { return v < 0 || v != v ? 0 : (v > kMaxVolume ? kMaxVolume : v); }

 private:
  Runtime* runtime_ = nullptr;
  uint64_t hook_ = 0;
};

}  // namespace rt
