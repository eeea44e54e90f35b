/*
 * Serves interleaved stereo floats from a shared buffer, from a start frame clamped to its length;
 * read() returns fewer frames near the end, then 0.
 */
#include <algorithm>
#include <cstring>

#include "runtime/audio/PcmSource.h"

namespace rt {

MemoryPcmSource::MemoryPcmSource(std::shared_ptr<const PcmBuffer> buffer, int64_t startFrame)
    : buffer_(std::move(buffer)), next_(std::clamp<int64_t>(startFrame, 0, buffer_->frames())) {}

int MemoryPcmSource::read(float* out, int frames) {
  int64_t n = std::min<int64_t>(frames, buffer_->frames() - next_);
  if (n <= 0) return 0;
  std::memcpy(out, buffer_->samples.data() + next_ * 2, size_t(n) * 2 * sizeof(float));
  next_ += n;
  return int(n);
}

}  // namespace rt
