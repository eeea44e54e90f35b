// Decoded sounds, made on a worker thread when first asked for and kept in a cache bounded in
// bytes (least recently used go first; a buffer a channel still plays stays alive with it).
// It does not play anything: until a sound is decoded, the caller streams it from its file.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "runtime/audio/OggFile.h"

namespace rt {

class PcmCache {
 public:
  // Every decoded sound is resampled to `sampleRate` (our assets are already at it).
  PcmCache(size_t maxBytes, int sampleRate);
  ~PcmCache();  // waits for a decode in progress to finish
  PcmCache(const PcmCache&) = delete;
  PcmCache& operator=(const PcmCache&) = delete;

  // The decoded sound when it is ready; otherwise null, and its decoding is queued (once).
  std::shared_ptr<const PcmBuffer> find(const std::shared_ptr<const OggFile>& file);
  // Decodes at once on the calling thread (for sounds that cannot be streamed as they are).
  std::shared_ptr<const PcmBuffer> get(const std::shared_ptr<const OggFile>& file);

  size_t bytes() const;
  size_t maxBytes() const { return maxBytes_; }
  // Blocks until nothing waits to be decoded (for tests and benchmarks).
  void waitIdle();

  // A whole decode at this rate, mono duplicated, by linear resampling when the rates differ.
  static std::shared_ptr<PcmBuffer> decodeAt(const OggFile& file, int sampleRate);

 private:
  using Key = const OggFile*;
  struct Entry {
    std::shared_ptr<const OggFile> file;  // keeps the key alive
    std::shared_ptr<const PcmBuffer> pcm;
    std::list<Key>::iterator use;
  };
  void work();
  void storeLocked(const std::shared_ptr<const OggFile>& file, std::shared_ptr<const PcmBuffer> pcm);

  const size_t maxBytes_;
  const int rate_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::map<Key, Entry> entries_;
  std::list<Key> recent_;  // front = most recently used
  std::deque<std::shared_ptr<const OggFile>> queue_;
  Key decoding_ = nullptr;
  size_t bytes_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace rt
