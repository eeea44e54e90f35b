/*
 * Serves decoded sounds by two paths: find never decodes on the caller's thread but queues a miss
 * for the worker, while get decodes right there. Both store through storeLocked, and mutex_ guards
 * the entries, the use order, the queue and the byte count. Decoding itself runs with the mutex
 * released, so lookups are not held up by it.
 */
#include "runtime/audio/PcmCache.h"

#include <algorithm>

namespace rt {

namespace {
size_t bytesOf(const PcmBuffer& pcm) { return pcm.samples.size() * sizeof(float); }
}  // namespace

PcmCache::PcmCache(size_t maxBytes, int sampleRate) : maxBytes_(maxBytes), rate_(sampleRate) {}

PcmCache::~PcmCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  // The lock is already released here, because the worker needs it to wake up or finish before
  // join can return.
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<PcmBuffer> PcmCache::decodeAt(const OggFile& file, int sampleRate) {
  std::shared_ptr<PcmBuffer> in = file.decode();
  if (in->sampleRate == sampleRate || in->frames() == 0) return in;
  auto out = std::make_shared<PcmBuffer>();
  out->sampleRate = sampleRate;
  // 44100 frames at 44100 Hz become 32000 at 32000 Hz, with a step of 1.378125; output frame 1
  // mixes input frames 1 and 2 with f = 0.378125.
  int64_t n = in->frames() * sampleRate / std::max(1, in->sampleRate);
  out->samples.resize(size_t(n) * 2);
  double step = double(in->sampleRate) / sampleRate;
  for (int64_t i = 0; i < n; ++i) {
    double p = double(i) * step;
    int64_t a = int64_t(p);
    // When upsampling, the last positions fall beyond the final input frame, which is then blended
    // with itself.
    int64_t b = std::min(a + 1, in->frames() - 1);
    float f = float(p - double(a));
    for (int ch = 0; ch < 2; ++ch)
      out->samples[size_t(i) * 2 + ch] =
          in->samples[size_t(a) * 2 + ch] * (1 - f) + in->samples[size_t(b) * 2 + ch] * f;
  }
  return out;
}

std::shared_ptr<const PcmBuffer> PcmCache::find(const std::shared_ptr<const OggFile>& file) {
  std::lock_guard lock(mutex_);
  if (auto it = entries_.find(file.get()); it != entries_.end()) {
    // splice moves the node without invalidating the iterator kept in the entry.
    recent_.splice(recent_.begin(), recent_, it->second.use);
    return it->second.pcm;
  }
  // The worker takes a file off the queue before decoding it, so decoding_ must be checked too or
  // the file would be queued twice.
  bool waiting = decoding_ == file.get() ||
                 std::any_of(queue_.begin(), queue_.end(), [&](const auto& f) { return f.get() == file.get(); });
  if (!waiting) {
    queue_.push_back(file);
    if (!worker_.joinable()) worker_ = std::thread(&PcmCache::work, this);
    wake_.notify_one();
  }
  return nullptr;
}

std::shared_ptr<const PcmBuffer> PcmCache::get(const std::shared_ptr<const OggFile>& file) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = entries_.find(file.get()); it != entries_.end()) {
      recent_.splice(recent_.begin(), recent_, it->second.use);
      return it->second.pcm;
    }
  }
  std::shared_ptr<const PcmBuffer> pcm = decodeAt(*file, rate_);
  std::lock_guard lock(mutex_);
  storeLocked(file, pcm);
  return pcm;
}

void PcmCache::storeLocked(const std::shared_ptr<const OggFile>& file, std::shared_ptr<const PcmBuffer> pcm) {
  // get and the worker may decode the same file at once; the first result stored stays.
  if (entries_.count(file.get())) return;
  size_t size = bytesOf(*pcm);
  // The least recently used make room; a sound larger than the whole cache is not kept.
  while (!recent_.empty() && bytes_ + size > maxBytes_) {
    auto old = entries_.find(recent_.back());
    bytes_ -= bytesOf(*old->second.pcm);
    entries_.erase(old);
    recent_.pop_back();
  }
  if (size > maxBytes_) return;
  recent_.push_front(file.get());
  entries_[file.get()] = Entry{file, std::move(pcm), recent_.begin()};
  bytes_ += size;
}

void PcmCache::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<const OggFile> file = queue_.front();
    queue_.pop_front();
    decoding_ = file.get();
    lock.unlock();
    std::shared_ptr<const PcmBuffer> pcm = decodeAt(*file, rate_);
    lock.lock();
    // Cleared under the same lock that stores the result, so find sees the file either as pending
    // or as settled.
    decoding_ = nullptr;
    storeLocked(file, std::move(pcm));
    if (queue_.empty()) idle_.notify_all();
  }
}

size_t PcmCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

void PcmCache::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return (queue_.empty() && decoding_ == nullptr) || stopping_; });
}

}  // namespace rt
