// Our software mixer: channels, each a source with a linear gain (0 … 2.5), summed into stereo float
// and passed through a peak limiter, so loud overlaps are turned down instead of wrapping.
// Thread-safe: the device thread renders while the game thread starts, stops and sets gains.
// It does not resample; sources must run at the mixer's rate.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/audio/PcmSource.h"

namespace rt {

class Mixer {
 public:
  static constexpr float kCeiling = 0.98f;  // the limiter keeps every output sample within this

  explicit Mixer(int sampleRate);
  int sampleRate() const { return rate_; }

  // Starts a source whose first frame is `startFrame` of its sound (for the position report).
  uint64_t start(std::unique_ptr<PcmSource> source, int64_t startFrame, double gain);
  // Takes the channel away at once for every caller; its sound dies out over a few ms to avoid a click.
  void stop(uint64_t id);
  void setGain(uint64_t id, double gain);
  // Position in ms into the sound; stays at the end once the source ran out.
  double positionMs(uint64_t id) const;
  // Channels whose source ran out since the last call (stopped ones are never reported).
  std::vector<uint64_t> takeFinished();
  size_t channelCount() const;

  // Called by the device: `frames` interleaved stereo frames.
  void render(float* out, int frames);

 private:
  struct Channel {
    std::unique_ptr<PcmSource> source;
    int64_t frame = 0;  // sound frame reached
    float gain = 0;     // applied now
    float target = 0;
    float step = 0;  // per-frame change while ramping to target
    int rampLeft = 0;
    bool stopping = false;
    bool ended = false;
  };
  void rampTo(Channel& c, float target, int frames);
  void mixChannel(Channel& c, float* out, int frames);

  const int rate_;
  mutable std::mutex mutex_;
  std::map<uint64_t, Channel> channels_;
  std::vector<uint64_t> finished_;
  std::vector<float> scratch_;
  float limiterGain_ = 1.0f;
  float release_;  // per-frame recovery of the limiter's gain
  uint64_t next_ = 1;
};

}  // namespace rt
