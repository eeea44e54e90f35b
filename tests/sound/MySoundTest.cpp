// One record's envelope arithmetic and step rule, without the registries.
#include <gtest/gtest.h>

#include "runtime/headless/NullAudio.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/system/Clock.h"
#include "sound/MySound.h"

namespace qm {
namespace {

// Checks one sound record by itself: the step rule and the volume envelope built on it. Time is
// cut into steps of 100 ms, and the record keeps one volume for each step from 0 to soundLen.
// Points attached at some steps are held in order in posArr, and the steps between them are filled
// in along straight lines. Attaching a point loads the asset first if needed, since the length
// fixes where the last step lies.
TEST(MySoundStep, IsTheCeilingOfTenthsOfASecond) {
  struct Case {
    double ms;
    int step;
  };
  // 100.5 ms is already step 2, but 1000.0000000001 stays at step 10: rounding noise just above a
  // boundary must not move a sound on by a step.
  for (Case c : {Case{0, 0},
                 {1, 1},
                 {99.9, 1},
                 {100, 1},
                 {100.5, 2},
                 {1000, 10},
                 {999.99999999999, 10},
                 {1000.0000000001, 10},
                 {36999.4, 370}})
    EXPECT_EQ(MySound::stepOf(c.ms), c.step) << c.ms;
}

struct Fixture {
  rt::VirtualClock clock;
  rt::NullAudio audio{clock};
  Fixture() { audio.defineAsset("A", 2050); }  // 20 whole steps after a start offset of 0
};

// From 0 the asset leaves 2050 ms, 20 whole steps; from 130 it leaves 1920 ms, 19 steps. The array
// has one entry more than soundLen, for step 0, and -1 marks a step with no volume yet.
TEST(MySoundEnvelope, SoundLenCountsWholeStepsAfterTheStartOffset) {
  Fixture f;
  MySound fromTop(f.audio, "A", 0, 1, 1.0);
  MySound late(f.audio, "A", 130, 1, 1.0);
  fromTop.load();
  late.load();
  EXPECT_EQ(fromTop.soundLen, 20);
  EXPECT_EQ(late.soundLen, 19);
  EXPECT_EQ(fromTop.volumeArr, std::vector<double>(21, -1.0));
}

TEST(MySoundEnvelope, PointsInterpolateAndStayOrdered) {
  Fixture f;
  MySound s(f.audio, "A", 0, 1, 1.0);
  // The end goes in before the start, so posArr must come out sorted whatever the order of the
  // calls.
  s._end_vol(0.0);
  s._insert_vol(50, 0.4);    // under 100 ms counts as step 1
  s._start_vol(-3);          // negative is silence
  s._insert_vol(1000, 1.0);  // step 10
  s._insert_vol(1000, 0.8);  // the same step again: replaced, not duplicated
  EXPECT_EQ(s.posArr, (std::vector<int>{0, 1, 10, 20}));
  EXPECT_EQ(s.envelopeOn, 1);
  EXPECT_EQ(s.loopFlg, 1);
  EXPECT_DOUBLE_EQ(s.volumeArr[0], 0.0);
  EXPECT_DOUBLE_EQ(s.volumeArr[1], 0.4);
  // Step 5 is 4 of the 9 steps from 0.4 at step 1 to 0.8 at step 10, about 0.578.
  EXPECT_NEAR(s.volumeArr[5], 0.4 + 0.4 / 9 * 4, 1e-12);
  EXPECT_DOUBLE_EQ(s.volumeArr[10], 0.8);
  EXPECT_NEAR(s.volumeArr[15], 0.4, 1e-12);
  EXPECT_DOUBLE_EQ(s.volumeArr[20], 0.0);
}

TEST(MySoundEnvelope, AnInsertPastTheEndBecomesTheEndPoint) {
  Fixture f;
  MySound s(f.audio, "A", 0, 1, 1.0);
  s._start_vol(0.2);
  // 99000 ms would be step 990; it is cut to step 20, so step 10 lies halfway between 0.2 and 0.6.
  s._insert_vol(99000, 0.6);
  EXPECT_EQ(s.posArr, (std::vector<int>{0, 20}));
  EXPECT_DOUBLE_EQ(s.volumeArr[20], 0.6);
  EXPECT_NEAR(s.volumeArr[10], 0.4, 1e-12);
}

TEST(MySoundEnvelope, LoopFlagOnlyWhenTheVolumeChangesOverTime) {
  struct Case {
    double start, end;
    bool middle;
    int loopFlg;
  };
  // In the last case all three points are 0.5, yet the flag is set: a middle point is enough by
  // itself.
  for (Case c : {Case{0.5, 0.5, false, 0}, {0.5, 0.2, false, 1}, {0.5, 0.5, true, 1}}) {
    Fixture f;
    MySound s(f.audio, "A", 0, 1, 1.0);
    s._start_vol(c.start);
    s._end_vol(c.end);
    if (c.middle) s._insert_vol(1000, 0.5);
    EXPECT_EQ(s.loopFlg, c.loopFlg) << c.start << " " << c.end << " " << c.middle;
  }
}

TEST(MySoundEnvelope, AttachingAPointLoadsTheAsset) {
  Fixture f;
  MySound s(f.audio, "A", 0, 1, 1.0);
  EXPECT_FALSE(s.loaded());
  s._insert_vol(500, 0.3);
  EXPECT_TRUE(s.loaded());
  EXPECT_EQ(f.audio.loadCount(), 1);
}

TEST(MySoundRecord, AMissingAssetLeavesTheRecordIdle) {
  Fixture f;
  MySound s(f.audio, "NoSuchSound", 0, 1, 1.0);
  s._play();
  EXPECT_EQ(s.playFlg, 0);
  EXPECT_EQ(s.channel(), 0u);
  EXPECT_EQ(s.soundLen, 0);
  s._stop_fade(1000);  // no channel: just stopped
  s._loop();
  EXPECT_EQ(s.playFlg, 0);
}

TEST(MySoundRecord, LoopsBelowOneBecomeOneAndVolumesAreCut) {
  Fixture f;
  MySound s(f.audio, "A", 0, 0, 7.0);
  EXPECT_EQ(s.loops, 1);
  EXPECT_DOUBLE_EQ(s.defVol, 2.5);
}

}  // namespace
}  // namespace qm
