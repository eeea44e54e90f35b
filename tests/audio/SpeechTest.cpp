// The espeak-ng back end: texts become samples on its worker and play through the game's sound back
// end between frames; a new text cuts off the one playing; a voice that cannot start says nothing
// and is told once in the log.
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/audio/PcmSource.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/speech/EspeakSpeech.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/Runtime.h"

namespace rt {
namespace {

// A sound back end that keeps what it was asked to play and stop.
class PlayedAudio : public Audio {
 public:
  SoundAsset load(const std::string&) override { return {}; }
  ChannelId play(const SoundAsset&, double, double, EndListener) override { return 0; }
  ChannelId playPcm(std::shared_ptr<const PcmBuffer> pcm, double) override {
    played.push_back(std::move(pcm));
    return ChannelId(played.size());
  }
  double positionMs(ChannelId) const override { return 0; }
  double volume(ChannelId) const override { return 1; }
  void setVolume(ChannelId, double) override {}
  void stop(ChannelId channel) override { stopped.push_back(channel); }
  bool active(ChannelId) const override { return false; }
  void deliverEnded() override {}

  std::vector<std::shared_ptr<const PcmBuffer>> played;
  std::vector<ChannelId> stopped;
};

struct SpeechTest : ::testing::Test {
  VirtualClock clock;
  Runtime runtime{clock};
  PlayedAudio audio;
};

TEST_F(SpeechTest, ATextIsSpokenThroughTheGamesSoundAndANewOneCutsItOff) {
  EspeakSpeech speech(audio, runtime);
  speech.say("自动朗读已开启");
  speech.waitIdle();
  ASSERT_EQ(speech.failure(), "");
  EXPECT_TRUE(audio.played.empty()) << "samples reach the sound only between frames";
  runtime.tick();
  ASSERT_EQ(audio.played.size(), 1u);
  const PcmBuffer& first = *audio.played[0];
  EXPECT_GT(first.sampleRate, 0);
  // Half a second at least, and not silence.
  EXPECT_GT(first.frames(), first.sampleRate / 2);
  float loudest = 0;
  for (float s : first.samples) loudest = std::max(loudest, std::abs(s));
  EXPECT_GT(loudest, 0.05f);

  // The next text stops the first at once; a text replaced before it was spoken is never played.
  speech.say("第一句");
  EXPECT_THAT(audio.stopped, ::testing::ElementsAre(1u));
  speech.say("第二句，更长一些的一句话");
  speech.waitIdle();
  runtime.tick();
  runtime.tick();
  ASSERT_EQ(audio.played.size(), 2u) << "only the newest text is played";
  EXPECT_GT(audio.played[1]->frames(), first.frames() / 2);
  speech.stop();
  EXPECT_THAT(audio.stopped, ::testing::ElementsAre(1u, 2u));
  speech.waitIdle();
  runtime.tick();
  EXPECT_EQ(audio.played.size(), 2u);
}

TEST_F(SpeechTest, AVoiceThatCannotStartSaysNothingAndIsToldOnce) {
  std::vector<std::string> log;
  DebugLog::Sink before = DebugLog::setSink([&](std::string_view line) { log.emplace_back(line); });
  {
    EspeakSpeech speech(audio, runtime, "no-such-voice");
    speech.say("你好");
    speech.waitIdle();
    EXPECT_THAT(speech.failure(), ::testing::HasSubstr("no voice \"no-such-voice\""));
    for (int i = 0; i < 3; ++i) runtime.tick();
    speech.say("你好");
    runtime.tick();
  }
  DebugLog::setSink(before);
  EXPECT_TRUE(audio.played.empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_THAT(log[0], ::testing::HasSubstr("self-voicing: espeak-ng has no voice"));
}

}  // namespace
}  // namespace rt
