// An Ogg Vorbis sound file held in memory (the compressed bytes), decoded with libvorbisfile: its
// length, a whole decode for short sounds and a streaming source for long ones; and a probe that
// reads a file's rate and length from its first and last pages without decoding anything.
// It does not resample or mix; every decode gives stereo float frames at the file's own rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/PcmSource.h"
#include "runtime/system/Status.h"

namespace rt {

class OggFile {
 public:
  struct Info {
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
    double lengthMs() const { return sampleRate > 0 ? double(frames) * 1000.0 / sampleRate : 0; }
  };
  // Rate, channels and length of a single-stream file that starts at sample 0 (as encoders write
  // them), from its identification header and the granule position of its last page. It reads a
  // few kilobytes; false, with the reason in status, when the file is not such an Ogg Vorbis file.
  static bool probe(const std::string& path, Info& info, Status* status);

  // Reads and checks a file; on failure the status says why and the result is empty.
  static std::shared_ptr<const OggFile> open(const std::string& path, Status* status);
  static std::shared_ptr<const OggFile> fromBytes(std::vector<unsigned char> bytes, const std::string& name,
                                                  Status* status);

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int64_t frames() const { return frames_; }
  double lengthMs() const { return sampleRate_ > 0 ? double(frames_) * 1000.0 / sampleRate_ : 0; }

  // The whole sound, mono duplicated to both sides, extra channels dropped.
  std::shared_ptr<PcmBuffer> decode() const;
  // Decodes as it is read, from startFrame on; the source keeps this file alive.
  std::unique_ptr<PcmSource> stream(int64_t startFrame) const;

 private:
  OggFile() = default;
  std::shared_ptr<const std::vector<unsigned char>> bytes_;
  int sampleRate_ = 0;
  int channels_ = 0;
  int64_t frames_ = 0;
};

}  // namespace rt
