/*
 * Reads Ogg Vorbis sounds by two separate routes. probe parses page headers by hand from the start
 * and the tail of a file on disk, while open and fromBytes take all the compressed bytes and let
 * libvorbisfile check them. decode and stream each build a new Decoder with its own cursor, so
 * plays share the immutable bytes but no decoding state. Both pull their samples through
 * readStereo, whose short count marks the end of the sound.
 */
#include "runtime/audio/OggFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rt {

namespace {

// A read cursor over bytes in memory, as libvorbisfile's callbacks want it.
struct MemoryCursor {
  std::shared_ptr<const std::vector<unsigned char>> bytes;
  size_t pos = 0;
};

// Follows fread: whole items are counted, and 0 means the end. seekCb refuses positions past the
// size, so the subtraction cannot wrap.
size_t readCb(void* ptr, size_t size, size_t nmemb, void* source) {
  auto* c = static_cast<MemoryCursor*>(source);
  if (size == 0) return 0;
  size_t left = c->bytes->size() - c->pos;
  size_t n = std::min(nmemb, left / size);
  std::memcpy(ptr, c->bytes->data() + c->pos, n * size);
  c->pos += n * size;
  return n;
}

int seekCb(void* source, ogg_int64_t offset, int whence) {
  auto* c = static_cast<MemoryCursor*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(c->pos) : int64_t(c->bytes->size());
  int64_t to = base + offset;
  // The position just past the last byte is allowed: libvorbisfile seeks to the end and asks
  // tellCb for the length.
  if (to < 0 || to > int64_t(c->bytes->size())) return -1;
  c->pos = size_t(to);
  return 0;
}

long tellCb(void* source) { return long(static_cast<MemoryCursor*>(source)->pos); }

// With no close callback, ov_clear leaves the bytes alone; the cursor's shared_ptr releases them.
constexpr ov_callbacks kCallbacks{readCb, seekCb, nullptr, tellCb};

// One open decoder over a file's bytes; closed with the object.
class Decoder {
 public:
  explicit Decoder(std::shared_ptr<const std::vector<unsigned char>> bytes) : cursor_{std::move(bytes), 0} {
    // vf_ keeps the address of cursor_, so a Decoder must stay where it was built, hence the
    // deleted copies. A failed open leaves nothing to clear, which is why the destructor looks at
    // ok_.
    ok_ = ov_open_callbacks(&cursor_, &vf_, nullptr, 0, kCallbacks) == 0;
  }
  ~Decoder() {
    if (ok_) ov_clear(&vf_);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  bool ok() const { return ok_; }
  OggVorbis_File* vf() { return &vf_; }

  // Up to `frames` stereo frames into out; 0 at the end or on a damaged stream.
  int readStereo(float* out, int frames) {
    int done = 0;
    // ov_read_float may return fewer frames than asked, so the loop goes on until out is full or
    // the stream gives no more.
    while (done < frames) {
      float** pcm = nullptr;
      int section = 0;
      long n = ov_read_float(&vf_, &pcm, frames - done, &section);
      if (n == OV_HOLE) continue;  // a gap in the data: skip it, as players do
      if (n <= 0) break;
      int ch = ov_info(&vf_, -1)->channels;
      // These planes belong to the decoder and last only until its next read, so they are
      // interleaved into out at once.
      const float* l = pcm[0];
      const float* r = ch > 1 ? pcm[1] : pcm[0];
      for (long i = 0; i < n; ++i) {
        out[(done + i) * 2] = l[i];
        out[(done + i) * 2 + 1] = r[i];
      }
      done += int(n);
    }
    return done;
  }

 private:
  MemoryCursor cursor_;
  OggVorbis_File vf_{};
  bool ok_ = false;
};

class OggStreamSource : public PcmSource {
 public:
  OggStreamSource(std::shared_ptr<const std::vector<unsigned char>> bytes, int rate, int64_t startFrame)
      : decoder_(std::move(bytes)), rate_(rate) {
    // A failed open or seek makes a source that is already at its end: read returns 0 and never
    // touches the decoder.
    if (!decoder_.ok() || (startFrame > 0 && ov_pcm_seek(decoder_.vf(), startFrame) != 0)) ended_ = true;
  }
  int sampleRate() const override { return rate_; }
  int read(float* out, int frames) override {
    if (ended_) return 0;
    int n = decoder_.readStereo(out, frames);
    if (n < frames) ended_ = true;
    return n;
  }

 private:
  Decoder decoder_;
  int rate_;
  bool ended_ = false;
};

// Starts from the highest byte: 44 AC 00 00 (hex) goes 0, 0, AC, AC44, which is 44100.
uint64_t littleEndian(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// An Ogg page header at p (27 bytes, then the segment table) with `left` bytes available.
bool pageAt(const unsigned char* p, size_t left) {
  // The length test comes first so that p[26], the segment count, is read only when 27 bytes
  // exist.
  return left >= 27 && std::memcmp(p, "OggS", 4) == 0 && p[4] == 0 && left >= size_t(27) + p[26];
}

}  // namespace

bool OggFile::probe(const std::string& path, Info& info, Status* status) {
  auto fail = [&](const std::string& why) {
    if (status) *status = Status::error(path + ": " + why);
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open sound file");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // Also catches a failed tellg (-1), and keeps the tail scan's size - 27 from wrapping.
  if (size < 58) return fail("not an Ogg Vorbis file");
  // The first page holds only the identification header: "\x01vorbis", version, channels, rate.
  unsigned char head[282];
  in.seekg(0);
  in.read(reinterpret_cast<char*>(head), std::min<std::streamoff>(size, sizeof head));
  size_t got = size_t(in.gcount());
  if (!pageAt(head, got)) return fail("not an Ogg Vorbis file");
  size_t body = 27 + head[26];
  // The 16 bytes are the 7-byte signature, 4 of version, 1 of channels at offset 11 and 4 of rate
  // at offset 12.
  if (got < body + 16 || std::memcmp(head + body, "\x01vorbis", 7) != 0) return fail("not an Ogg Vorbis file");
  const uint64_t serial = littleEndian(head + 14, 4);
  info.channels = head[body + 11];
  info.sampleRate = int(littleEndian(head + body + 12, 4));
  if (info.channels <= 0 || info.sampleRate <= 0) return fail("has no readable length");
  // The last page of the stream: its granule position counts every sample.
  const std::streamoff tailSize = std::min<std::streamoff>(size, 65536 + 282);
  // A page is at most 27 + 255 + 255 * 255 = 65307 bytes, so this window of up to 65818 reaches
  // the start of a final page that ends the file.
  std::vector<unsigned char> tail(size_t(tailSize), 0);
  in.seekg(size - tailSize);
  in.read(reinterpret_cast<char*>(tail.data()), tailSize);
  if (in.gcount() != tailSize) return fail("cannot read sound file");
  // Scans backwards, so the first match is the last page. A 58-byte tail starts at offset 31, the
  // last place where 27 bytes fit, and the test before the decrement ends the loop after offset 0.
  for (size_t i = tail.size() - 27 + 1; i-- > 0;) {
    const unsigned char* p = tail.data() + i;
    // The serial number ties the page to the stream whose rate was read above.
    if (!pageAt(p, tail.size() - i) || littleEndian(p + 14, 4) != serial) continue;
    const uint64_t granule = littleEndian(p + 6, 8);
    // Skipped: a page on which no packet ends, and the header pages (no sample before them).
    if (granule == ~uint64_t(0) || granule == 0) continue;
    info.frames = int64_t(granule);
    if (status) *status = Status::success();
    return true;
  }
  return fail("has no readable length");
}

std::shared_ptr<const OggFile> OggFile::open(const std::string& path, Status* status) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (status) *status = Status::error("cannot open sound file " + path);
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return fromBytes(std::move(bytes), path, status);
}

std::shared_ptr<const OggFile> OggFile::fromBytes(std::vector<unsigned char> bytes, const std::string& name,
                                                  Status* status) {
  // The constructor is private, so make_shared cannot call it.
  auto file = std::shared_ptr<OggFile>(new OggFile());
  file->bytes_ = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
  Decoder d(file->bytes_);
  if (!d.ok()) {
    if (status) *status = Status::error(name + " is not an Ogg Vorbis file");
    return nullptr;
  }
  vorbis_info* info = ov_info(d.vf(), -1);
  ogg_int64_t total = ov_pcm_total(d.vf(), -1);
  // ov_pcm_total reports failure as a negative number; a length of 0 is accepted.
  if (!info || info->rate <= 0 || info->channels <= 0 || total < 0) {
    if (status) *status = Status::error(name + " has no readable length");
    return nullptr;
  }
  file->sampleRate_ = int(info->rate);
  file->channels_ = info->channels;
  file->frames_ = total;
  if (status) *status = Status::success();
  return file;
}

std::shared_ptr<PcmBuffer> OggFile::decode() const {
  auto buf = std::make_shared<PcmBuffer>();
  buf->sampleRate = sampleRate_;
  buf->samples.resize(size_t(frames_) * 2);
  Decoder d(bytes_);
  int64_t got = 0;
  if (d.ok()) {
    while (got < frames_) {
      // The last request is cut to what remains: 10000 frames are read as 4096, 4096 and 1808,
      // never past the buffer.
      int n = d.readStereo(buf->samples.data() + got * 2, int(std::min<int64_t>(4096, frames_ - got)));
      if (n <= 0) break;
      got += n;
    }
  }
  // A stream that stops early leaves a shorter buffer instead of trailing silence; if the decoder
  // fails to open, the buffer is empty, not null.
  buf->samples.resize(size_t(got) * 2);
  return buf;
}

std::unique_ptr<PcmSource> OggFile::stream(int64_t startFrame) const {
  // The source shares bytes_, so it can outlive this object. A start beyond the end is clamped to
  // frames_.
  return std::make_unique<OggStreamSource>(bytes_, sampleRate_, std::clamp<int64_t>(startFrame, 0, frames_));
}

}  // namespace rt
