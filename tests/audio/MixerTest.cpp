// The mixer: gains, the limiter that keeps loud overlaps from wrapping, positions, ends and stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/audio/Mixer.h"

namespace rt {
namespace {

// At this rate 32 frames last one millisecond, which is how frame counts and positions convert in
// these tests.
constexpr int kRate = 32000;

// Samples are interleaved stereo, hence two values per frame. With a flat level, each change seen
// in the output comes from the mixer's gains, limiter or glides.
std::unique_ptr<PcmSource> constant(float value, int64_t frames) {
  auto buf = std::make_shared<PcmBuffer>();
  buf->sampleRate = kRate;
  buf->samples.assign(size_t(frames) * 2, value);
  return std::make_unique<MemoryPcmSource>(buf, 0);
}

std::vector<float> render(Mixer& m, int frames) {
  std::vector<float> out(size_t(frames) * 2);
  m.render(out.data(), frames);
  return out;
}

TEST(Mixer, SumsChannelsAtTheirGains) {
  Mixer m(kRate);
  m.start(constant(0.2f, 4000), 0, 1.0);
  m.start(constant(0.1f, 4000), 0, 2.0);
  auto out = render(m, 256);
  for (float s : out) EXPECT_NEAR(s, 0.4f, 1e-6);
}

TEST(Mixer, LoudOverlapsAreLimitedNeverWrapped) {
  Mixer m(kRate);
  for (int i = 0; i < 4; ++i) m.start(constant(0.9f, 64000), 0, 2.5);  // 9 times full scale
  auto out = render(m, 8000);
  float lo = *std::min_element(out.begin(), out.end()), hi = *std::max_element(out.begin(), out.end());
  EXPECT_GT(lo, 0.0f);  // no sign flip anywhere
  EXPECT_LE(hi, Mixer::kCeiling);
  EXPECT_GT(out.back(), 0.9f);  // still loud: turned down, not muted
}

TEST(Mixer, GainsAboveTheCapPlayAtTheCap) {
  Mixer m(kRate);
  m.start(constant(0.1f, 4000), 0, 9.0);
  auto out = render(m, 64);
  // The requested 9.0 is cut to 2.5, so 0.1 comes out as 0.25.
  EXPECT_NEAR(out[0], 0.25f, 1e-6);
}

TEST(Mixer, PositionEndAndFinishedReport) {
  Mixer m(kRate);
  // The start frame only shifts the reported position; the source still plays from its own
  // beginning. 1600 frames are 50 ms and the 320 rendered ones add 10, giving 60. The end is 50 +
  // 100 = 150 ms, however far rendering runs past it.
  uint64_t id = m.start(constant(0.1f, 3200), 1600, 1.0);  // 100 ms of sound, reported from 50 ms
  render(m, 320);
  EXPECT_NEAR(m.positionMs(id), 60.0, 1e-9);
  EXPECT_TRUE(m.takeFinished().empty());
  render(m, 4000);
  EXPECT_NEAR(m.positionMs(id), 150.0, 1e-9);
  EXPECT_EQ(m.takeFinished(), std::vector<uint64_t>{id});
  // Taking the finished ids also clears them, so each end is reported once.
  EXPECT_TRUE(m.takeFinished().empty());
  EXPECT_EQ(m.channelCount(), 0u);
}

TEST(Mixer, StopGlidesOutAndIsNeverReportedAsFinished) {
  Mixer m(kRate);
  uint64_t id = m.start(constant(0.5f, 640), 0, 1.0);
  render(m, 100);
  m.stop(id);
  // The channel leaves the count at once, although its glide is still heard in the next render.
  EXPECT_EQ(m.channelCount(), 0u);
  auto out = render(m, 1000);
  EXPECT_LT(out[0], 0.5f);
  EXPECT_GT(out[0], 0.45f);  // no step down to silence: a short glide
  // This is frame 400 after the stop, 500 of the source's 640, so the silence comes from the stop
  // and not from the source running out.
  EXPECT_EQ(out[2 * 400], 0.0f);
  EXPECT_TRUE(m.takeFinished().empty());
}

TEST(Mixer, GainChangesGlideWithoutJumps) {
  Mixer m(kRate);
  uint64_t id = m.start(constant(0.5f, 32000), 0, 1.0);
  render(m, 100);
  m.setGain(id, 0.0);
  auto out = render(m, 400);
  // The step of 2 compares left samples of neighbouring frames. At no more than 0.01 a frame, the
  // fall from 0.5 needs about 50 frames, well within the 400 rendered.
  for (size_t i = 2; i < out.size(); i += 2) EXPECT_LE(out[i - 2] - out[i], 0.01f);
  EXPECT_EQ(out.back(), 0.0f);
}

}  // namespace
}  // namespace rt
