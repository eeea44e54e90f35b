// The null back end: positions follow the clock, ends are told only between frames, stops are silent.
#include <gtest/gtest.h>

#include "runtime/audio/OpenAudio.h"
#include "runtime/headless/NullAudio.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Runtime.h"

namespace rt {
namespace {

TEST(NullAudio, PositionsFollowTheClockAndStopAtTheEnd) {
  VirtualClock clock;
  NullAudio audio(clock);
  audio.defineAsset("A", 1000);
  SoundAsset a = audio.load("A");
  ASSERT_TRUE(a.ok());
  EXPECT_DOUBLE_EQ(a.lengthMs, 1000);
  ChannelId ch = audio.play(a, 250, 3.0, nullptr);
  // The gain of 3.0 is held to the cap of 2.5, the one the mixer applies.
  EXPECT_DOUBLE_EQ(audio.volume(ch), 2.5);
  clock.advanceMs(500);
  EXPECT_DOUBLE_EQ(audio.positionMs(ch), 750);
  clock.advanceMs(500);
  // 250 + 500 + 500 would be 1250, but the position is held at the sound's length.
  EXPECT_DOUBLE_EQ(audio.positionMs(ch), 1000);
  EXPECT_TRUE(audio.active(ch));  // until its end is delivered
  EXPECT_FALSE(audio.load("Missing").ok());
}

TEST(NullAudio, EndNoticesComeOnlyFromDeliveryAndNeverAfterStop) {
  VirtualClock clock;
  NullAudio audio(clock);
  audio.defineAsset("A", 100);
  SoundAsset a = audio.load("A");
  int endedA = 0, endedB = 0;
  ChannelId first = audio.play(a, 0, 1, [&] { ++endedA; });
  ChannelId second = audio.play(a, 0, 1, [&] { ++endedB; });
  clock.advanceMs(150);
  // Both sounds are 50 ms past their end here, yet the clock alone calls no listener.
  EXPECT_EQ(endedA, 0);
  // This channel has already run out but its end is undelivered; stopping it now drops the pending
  // notice.
  audio.stop(second);
  audio.deliverEnded();
  // A second delivery shows that an end is told once and the channel is then gone.
  audio.deliverEnded();
  EXPECT_EQ(endedA, 1);
  EXPECT_EQ(endedB, 0);
  EXPECT_FALSE(audio.active(first));
  EXPECT_EQ(audio.channelCount(), 0u);
}

TEST(NullAudio, AListenerMayStopAnotherEndedChannel) {
  VirtualClock clock;
  NullAudio audio(clock);
  audio.defineAsset("A", 100);
  SoundAsset a = audio.load("A");
  // Declared ahead of the first play because that listener captures it by reference; the real id
  // is filled in before delivery reads it.
  ChannelId second = 0;
  int endedSecond = 0;
  // Both channels end in the same delivery, so delivery has to cope with a channel being removed
  // by a listener while it is under way. The expected zero also relies on the earlier channel
  // being told first.
  audio.play(a, 0, 1, [&] { audio.stop(second); });
  second = audio.play(a, 0, 1, [&] { ++endedSecond; });
  clock.advanceMs(200);
  audio.deliverEnded();
  EXPECT_EQ(endedSecond, 0);
}

TEST(OpenAudio, HeadlessIsTheNullBackEndDeliveringInTheRuntimesFirstStep) {
  VirtualClock clock;
  Runtime runtime(clock);
  auto audio = openAudio(runtime, {"/nonexistent", true});
  auto* null = dynamic_cast<NullAudio*>(audio.get());
  ASSERT_NE(null, nullptr);
  null->defineAsset("A", 100);
  std::vector<std::string> log;
  runtime.stage().addFrameListener([&] { log.push_back("frame"); });
  audio->play(audio->load("A"), 0, 1, [&] { log.push_back("ended"); });
  // Reaching the length exactly, 100 of 100 ms, already counts as ended.
  clock.advanceMs(100);
  runtime.tick();
  // The end is told before frame listeners run in the same tick, so frame code can react to it
  // without waiting a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"ended", "frame"}));
}

}  // namespace
}  // namespace rt
