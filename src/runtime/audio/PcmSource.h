// Where a mixer channel reads its samples: stereo float frames at the source's own rate, read in
// order until the end. Sources are used by one channel at a time and never seek once started.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

// Decoded sound kept whole in memory: interleaved stereo, shared by every channel that plays it.
struct PcmBuffer {
  int sampleRate = 0;
  std::vector<float> samples;  // L R L R …
  int64_t frames() const { return int64_t(samples.size() / 2); }
};

class PcmSource {
 public:
  virtual ~PcmSource() = default;
  virtual int sampleRate() const = 0;
  // Writes up to `frames` interleaved stereo frames; fewer than asked means the sound has ended.
  virtual int read(float* out, int frames) = 0;
};

// Plays a PcmBuffer from a starting frame.
class MemoryPcmSource : public PcmSource {
 public:
  MemoryPcmSource(std::shared_ptr<const PcmBuffer> buffer, int64_t startFrame);
  int sampleRate() const override { return buffer_->sampleRate; }
  int read(float* out, int frames) override;

 private:
  std::shared_ptr<const PcmBuffer> buffer_;
  int64_t next_;
};

}  // namespace rt
