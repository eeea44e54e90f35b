// Sounds are decoded only when played: loading probes a file's length from its pages, a first play
// streams while a worker decodes, later plays read the decoded copy, which a bounded cache keeps.
// Whichever way a play goes, it must give the same samples.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/OggFile.h"
#include "runtime/audio/PcmCache.h"

namespace rt {
namespace {

const std::string kSoundDir = std::string(QM_BUILD_ASSETS) + "/sound";

std::shared_ptr<const OggFile> openSound(const std::string& name) {
  Status status = Status::success();
  auto file = OggFile::open(kSoundDir + "/" + name + ".ogg", &status);
  EXPECT_TRUE(file) << status.message();
  return file;
}

TEST(OggProbe, GivesTheLengthAFullOpenGivesForEveryShippedSound) {
  int probed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSoundDir)) {
    if (entry.path().extension() != ".ogg") continue;
    Status status = Status::success();
    auto file = OggFile::open(entry.path().string(), &status);
    ASSERT_TRUE(file) << status.message();
    OggFile::Info info;
    ASSERT_TRUE(OggFile::probe(entry.path().string(), info, &status)) << status.message();
    EXPECT_EQ(info.frames, file->frames()) << entry.path();
    EXPECT_EQ(info.sampleRate, file->sampleRate()) << entry.path();
    EXPECT_EQ(info.channels, file->channels()) << entry.path();
    ++probed;
  }
  EXPECT_GT(probed, 50);
}

TEST(OggProbe, RefusesFilesThatAreNotWholeOggVorbis) {
  std::ifstream in(kSoundDir + "/ClickSound.ogg", std::ios::binary);
  std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 4000u);
  std::string notVorbis = good;
  notVorbis.replace(notVorbis.find("vorbis"), 6, "theora");
  const std::pair<const char*, std::string> bad[] = {
      {"empty", ""},
      {"text", "this is not a sound file, but it is long enough to be read as one if we were careless"},
      {"the first page only", good.substr(0, 58)},
      {"another codec's header", notVorbis},
      {"cut short before any page with a length", good.substr(0, 90)},
  };
  std::string path = (std::filesystem::temp_directory_path() / "qm-probe-bad.ogg").string();
  for (const auto& [what, bytes] : bad) {
    std::ofstream(path, std::ios::binary) << bytes;
    OggFile::Info info;
    Status status = Status::success();
    EXPECT_FALSE(OggFile::probe(path, info, &status)) << what;
    EXPECT_NE(status.message().find(path), std::string::npos) << what << ": " << status.message();
  }
  Status status = Status::success();
  OggFile::Info info;
  EXPECT_FALSE(OggFile::probe(kSoundDir + "/NoSuchSound.ogg", info, &status));
  std::filesystem::remove(path);
}

// What a mixer plays from a source, in blocks of the device's size.
std::vector<float> mixed(std::unique_ptr<PcmSource> source, int64_t startFrame, int rate, int frames,
                         const std::function<void()>& midway = {}) {
  Mixer mixer(rate);
  mixer.start(std::move(source), startFrame, 1.0);
  std::vector<float> out(size_t(frames) * 2);
  for (int done = 0; done < frames; done += 1024) {
    if (midway && done == frames / 2 / 1024 * 1024) midway();
    mixer.render(out.data() + size_t(done) * 2, std::min(1024, frames - done));
  }
  return out;
}

TEST(PcmCache, PlaysBeforeDuringAndAfterDecodingGiveTheSameSamples) {
  for (const char* name : {"ClickSound", "DiscoverySound"}) {
    auto file = openSound(name);
    ASSERT_TRUE(file);
    const int rate = file->sampleRate();
    for (int64_t start : {int64_t(0), file->frames() / 3}) {
      const int frames = int(file->frames() - start) + 2048;  // past the end: silence alike
      PcmCache cache(size_t(64) << 20, rate);
      ASSERT_EQ(cache.find(file), nullptr) << "nothing is decoded before it is asked for";
      // Before: streamed from the file while the worker decodes it.
      std::vector<float> before = mixed(file->stream(start), start, rate, frames);
      // During: a streamed play goes on reading its file after the decoded copy is ready.
      std::vector<float> during = mixed(file->stream(start), start, rate, frames, [&] { cache.waitIdle(); });
      cache.waitIdle();
      auto pcm = cache.find(file);
      ASSERT_NE(pcm, nullptr) << name << " decoded on the worker";
      // After: read from the decoded copy.
      std::vector<float> after = mixed(std::make_unique<MemoryPcmSource>(pcm, start), start, rate, frames);
      ASSERT_EQ(before.size(), after.size());
      for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_NEAR(before[i], after[i], 1e-6f) << name << " from " << start << ", sample " << i;
        ASSERT_EQ(before[i], during[i]) << name << " from " << start << ", sample " << i;
      }
    }
  }
}

TEST(PcmCache, StaysWithinItsBoundDroppingTheLeastRecentlyUsed) {
  auto a = openSound("ClickSound"), b = openSound("DiscoverySound"), c = openSound("KnockSound");
  ASSERT_TRUE(a && b && c);
  const int rate = a->sampleRate();
  auto sizeOf = [&](const std::shared_ptr<const OggFile>& f) { return size_t(f->frames()) * 2 * sizeof(float); };
  // Room for a and b, not for all three.
  PcmCache cache(sizeOf(a) + sizeOf(b) + sizeOf(c) / 2, rate);
  std::shared_ptr<const PcmBuffer> held = cache.get(a);
  cache.get(b);
  cache.find(a);  // a is now the most recently used
  cache.get(c);
  EXPECT_LE(cache.bytes(), cache.maxBytes());
  EXPECT_NE(cache.find(a), nullptr) << "recently used: kept";
  EXPECT_NE(cache.find(c), nullptr);
  EXPECT_EQ(cache.find(b), nullptr) << "least recently used: dropped";
  ASSERT_EQ(held->frames(), a->frames()) << "a buffer still played stays whole";

  PcmCache tiny(1024, rate);
  EXPECT_NE(tiny.get(a), nullptr) << "a sound larger than the cache still plays";
  EXPECT_EQ(tiny.bytes(), 0u) << "but is not kept";
}

}  // namespace
}  // namespace rt
