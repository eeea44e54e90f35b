// The generated sound files: every asset the registry names exists, decodes, is long enough for
// the rules that play it, is audible, never clips at its registered volume, and loops cleanly.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

// Measures the built sound files and holds them against the registry that plays them. Each file is
// decoded once into length, peak, loudness and the size of its jumps, and these are compared with
// the volumes and start offsets of the registered records. Further tests bound the lengths that
// certain envelopes and repeat counts rely on, and run the generator again to see that it writes
// the same bytes.
extern char** environ;

#include "../common/TempDir.h"
#include "runtime/audio/OggFile.h"
#include "runtime/headless/NullAudio.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/system/Clock.h"
#include "sound/SoundMaster.h"

namespace qm {
namespace {

const std::string kSoundDir = std::string(QM_BUILD_ASSETS) + "/sound";

struct Measure {
  double lengthMs = 0, peak = 0, rms = 0, seamJump = 0, maxStep = 0;
};

// A file that does not open is reported here and gives all zeros, so the caller goes on to the
// next asset and its loudness check fails as well.
Measure measure(const std::string& asset, int startTimeMs) {
  rt::Status status = rt::Status::success();
  auto file = rt::OggFile::open(kSoundDir + "/" + asset + ".ogg", &status);
  EXPECT_TRUE(file) << status.message();
  if (!file) return {};
  auto pcm = file->decode();
  Measure m;
  m.lengthMs = file->lengthMs();
  double sum = 0;
  const auto& s = pcm->samples;
  for (size_t i = 0; i < s.size(); ++i) {
    m.peak = std::max(m.peak, double(std::fabs(s[i])));
    sum += double(s[i]) * s[i];
    // Samples alternate between two channels, so the one before on the same channel is two places
    // back. The largest such step is the yardstick for the jump at the seam.
    if (i >= 2) m.maxStep = std::max(m.maxStep, double(std::fabs(s[i] - s[i - 2])));
  }
  m.rms = std::sqrt(sum / double(std::max<size_t>(1, s.size())));
  // Where a repeat joins: the last frame, then the frame a play starts from.
  size_t start = size_t(std::llround(startTimeMs * pcm->sampleRate / 1000.0));
  // Skipped when the start offset leaves no frames to play. At 48000 frames a second, an offset of
  // 30 ms is frame 1440, so the last frame is compared with samples 2880 and 2881.
  if (pcm->frames() > int64_t(start) + 1)
    for (int ch = 0; ch < 2; ++ch)
      m.seamJump = std::max(m.seamJump, double(std::fabs(s[s.size() - 2 + size_t(ch)] - s[start * 2 + size_t(ch)])));
  return m;
}

// Each member is built from the ones above it, so the order of declaration must stay.
struct Registry {
  rt::VirtualClock clock;
  rt::NullAudio audio{clock, kSoundDir};
  SoundMaster master{audio};
};

// The loudest volume a record is ever given: its registered volume or its envelope's highest point.
double loudest(const MySound& s) {
  double v = s.defVol;
  // An envelope replaces the registered volume, whether higher or lower: runFade is registered at
  // 1.0 but its envelope reaches 1.5.
  if (s.envelopeOn) v = *std::max_element(s.volumeArr.begin(), s.volumeArr.end());
  return v;
}

TEST(SoundAssets, EveryRegisteredAssetIsThereAndSoundsRight) {
  Registry r;
  std::map<std::string, double> loudestByAsset;  // two names may share one asset
  std::map<std::string, int> startByAsset;
  std::map<std::string, bool> music;
  for (auto* reg : {&r.master.mySoundManager.mySoundSEArr, &r.master.mySoundManager.mySoundBGMArr})
    for (auto& [name, s] : *reg) {
      EXPECT_TRUE(r.audio.load(s->asset).ok()) << name << " (" << s->asset << ") did not load";
      // A new key starts at 0, and a shared asset keeps the higher value: RunSound serves run at
      // 1.0 and runFade at 1.5, so it is judged at 1.5.
      loudestByAsset[s->asset] = std::max(loudestByAsset[s->asset], loudest(*s));
      startByAsset[s->asset] = s->startTime;
      music[s->asset] = reg == &r.master.mySoundManager.mySoundBGMArr;
    }
  // There are 74 names, but run and runFade share one file.
  EXPECT_EQ(loudestByAsset.size(), 73u);  // 22 pieces of music, 51 effects
  for (auto& [asset, vol] : loudestByAsset) {
    Measure m = measure(asset, startByAsset[asset]);
    EXPECT_GT(m.rms, 0.01) << asset << " is silent";
    EXPECT_LT(m.peak, 0.99) << asset << " clips";
    // The louder the registration, the lower the peak must be: at 2.5 a file may reach 0.4 at
    // most.
    EXPECT_LE(m.peak * vol, 1.0) << asset << " would clip at its registered volume " << vol;
    if (music[asset]) {
      EXPECT_GE(m.lengthMs, 25000) << asset;
      EXPECT_LE(m.lengthMs, 90000) << asset;
      // The join may jump no further than the music itself does between two neighbouring frames.
      EXPECT_LE(m.seamJump, m.maxStep) << asset << " jumps where it repeats";
    } else {
      EXPECT_LE(m.lengthMs, 10000) << asset;
    }
  }
}

TEST(SoundAssets, LengthsFitTheRulesThatPlayThem) {
  struct Case {
    const char* asset;
    double minMs, maxMs;
    const char* why;
  };
  for (Case c : {
           Case{"TenUpBGM", 40000, 60000, "holds to 37 s, then needs time to fall"},
           {"RunSound", 4500, 10000, "runFade falls silent at 4 s"},
           {"HeriSound", 4500, 10000, "heri rises over its first 4 s"},
           {"StepsSound", 2000, 6000, "steps starts 1 s in"},
           {"SpeakSound", 40, 200, "speak repeats 10 times while text types"},
           {"ClockSound", 500, 1500, "clock repeats 3 times"},
       }) {
    Measure m = measure(c.asset, 0);
    EXPECT_GE(m.lengthMs, c.minMs) << c.asset << ": " << c.why;
    EXPECT_LE(m.lengthMs, c.maxMs) << c.asset << ": " << c.why;
  }
}

TEST(SoundAssets, TheGeneratorIsDeterministic) {
  namespace fs = std::filesystem;
  qm::test::TempDir temp("qm-soundgen-");
  fs::path dir = temp.path();
  // Run directly, each argument on its own: no shell.
  std::string tool = QM_SOUNDGEN, out = dir.string(), a = "ClickSound", b = "SpeakSound";
  // The argument list needs writable strings and a closing null, and the strings must live until
  // the call below has returned.
  char* argv[] = {tool.data(), out.data(), a.data(), b.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, so anything but 0 means that no process was started.
  ASSERT_EQ(posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ), 0);
  int status = 0;
  // The files are complete only once the tool has ended, so wait before reading them.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* name : {"ClickSound", "SpeakSound"}) {
    auto read = [](const fs::path& p) {
      std::ifstream in(p, std::ios::binary);
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::string again = read(dir / (std::string(name) + ".ogg"));
    // A file that cannot be opened reads as an empty string, and two of those would compare equal
    // below.
    EXPECT_FALSE(again.empty()) << name;
    EXPECT_TRUE(again == read(fs::path(kSoundDir) / (std::string(name) + ".ogg"))) << name << " differs between runs";
  }
}

}  // namespace
}  // namespace qm
