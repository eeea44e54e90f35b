// Decoding the generated Ogg files, and the SDL device: it opens on SDL's dummy driver and the
// game falls back to silence, never to a crash, when no driver can be had.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/audio/OggFile.h"
#include "runtime/audio/OpenAudio.h"
#include "runtime/headless/NullAudio.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/sdl/SdlAudio.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Runtime.h"

namespace rt {
namespace {

const std::string kSoundDir = std::string(QM_BUILD_ASSETS) + "/sound";

TEST(OggFile, StreamingFromAnOffsetMatchesTheWholeDecode) {
  Status status = Status::success();
  auto file = OggFile::open(kSoundDir + "/TitleBGM.ogg", &status);
  ASSERT_TRUE(file) << status.message();
  auto whole = file->decode();
  EXPECT_EQ(whole->frames(), file->frames());
  EXPECT_NEAR(file->lengthMs(), double(file->frames()) * 1000 / file->sampleRate(), 1e-6);
  // An odd frame number cannot lie on a multiple of Vorbis's power-of-two block sizes, so the
  // stream has to start exactly inside a block.
  const int64_t offset = 123457;
  auto stream = file->stream(offset);
  std::vector<float> got(2 * 5000);
  // Lengths are counted in frames, so 5000 frames fill the buffer's 10000 floats. A shorter read
  // must end the test here, before unfilled zeros are compared.
  ASSERT_EQ(stream->read(got.data(), 5000), 5000);
  // Stream sample 0 corresponds to sample 246914 of the whole decode, twice the frame offset.
  for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], whole->samples[size_t(offset) * 2 + i], 1e-5) << i;
}

TEST(OggFile, RejectsWhatIsNotOggVorbis) {
  Status status = Status::success();
  EXPECT_FALSE(OggFile::fromBytes({'n', 'o', 't', ' ', 'o', 'g', 'g'}, "junk", &status));
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(OggFile::open(kSoundDir + "/NoSuchSound.ogg", &status));
  EXPECT_FALSE(status.ok());
}

TEST(SdlAudio, OpensOnTheDummyDriverAndPlays) {
  // SDL reads this variable when its audio starts, so it must be set before the open. The last
  // argument replaces a value already in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Status status = Status::success();
  auto audio = SdlAudio::open(kSoundDir, &status);
  ASSERT_TRUE(audio) << status.message();
  SoundAsset title = audio->load("TitleBGM"), click = audio->load("ClickSound");
  ASSERT_TRUE(title.ok());
  ASSERT_TRUE(click.ok());
  EXPECT_GT(title.lengthMs, 25000);
  ChannelId ch = audio->play(title, 1000, 0.5, nullptr);
  EXPECT_TRUE(audio->active(ch));
  // Only a lower bound can be checked, since the device runs in real time and may have moved on
  // since the play began.
  EXPECT_GE(audio->positionMs(ch), 1000);
  audio->setVolume(ch, 4);
  // A later volume change is capped like the starting gain: 4 reads back as 2.5.
  EXPECT_DOUBLE_EQ(audio->volume(ch), 2.5);
  audio->stop(ch);
  EXPECT_FALSE(audio->active(ch));
  EXPECT_FALSE(audio->load("NoSuchSound").ok());
  unsetenv("SDL_AUDIODRIVER");
}

TEST(OpenAudio, FallsBackToSilenceWithoutADriver) {
  // A driver name SDL does not know makes opening fail on any machine, whatever sound hardware it
  // has.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  VirtualClock clock;
  Runtime runtime(clock);
  // Headless is not asked for, so a null back end can only come from the fallback. The path is the
  // assets root here, whereas SdlAudio::open above takes the sound folder itself.
  auto audio = openAudio(runtime, {QM_BUILD_ASSETS, false});
  EXPECT_NE(dynamic_cast<NullAudio*>(audio.get()), nullptr);
  EXPECT_TRUE(audio->load("TitleBGM").ok());  // lengths still known
  unsetenv("SDL_AUDIODRIVER");
}

// A machine whose sound library finds no card: the probe's own complaints stay quiet and the game
// says it once, in one line, and plays silently.
TEST(OpenAudio, NoSoundCardIsToldInOneLine) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:99", 1);  // a card number no machine has
  std::string path = ::testing::TempDir() + "qm-audio-stderr-" + std::to_string(::getpid());
  std::fflush(stderr);
  int saved = dup(2);
  FILE* sink = std::fopen(path.c_str(), "w");
  ASSERT_NE(sink, nullptr);
  dup2(fileno(sink), 2);
  std::unique_ptr<Audio> audio;
  {
    VirtualClock clock;
    Runtime runtime(clock);
    audio = openAudio(runtime, {QM_BUILD_ASSETS, false});
    audio.reset();
  }
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(sink);
  unsetenv("AUDIODEV");
  unsetenv("SDL_AUDIODRIVER");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u) << text.str();
  EXPECT_NE(lines[0].find("playing without sound"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace rt
