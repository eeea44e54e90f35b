// The registry's rules on the null back end: registration, the current BGM, restarts and repeats,
// fades, mute, suspend and resume, and the three envelopes at the steps that matter.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SoundTestWorld.h"

namespace qm::test {
namespace {

// Drives the whole registry on a clock that moves only when a test runs frames. Each test builds
// its own SoundWorld, starts or stops sounds by name through the master, runs frames, and then
// reads the volume and position of the record's channel. Envelopes and fades move only in those
// frames, when the position enters a new 100 ms step, while play, mute and resume act within the
// call. The record's own fields, such as playFlg, loop_cnt and fadeCnt, show the state that
// carries over between frames.
TEST(SoundMasterRegistry, RegistersEveryNameWithItsAssetOffsetPlaysAndVolume) {
  SoundWorld w;
  struct Case {
    const char* name;
    bool isSE;
    const char* asset;
    int startTime, loops;
    double vol;
  };
  // Every registration, as the registry is meant to hold it; the second "succeed" (0.5) and the second
  // "don" (DonSound) are ignored.
  const std::vector<Case> table = {
      Case{"attack", true, "AttackSound", 0, 1, 0.3},
      {"ng", true, "NGSound", 0, 1, 0.3},
      {"startBattle", true, "StartBattleSound", 0, 1, 0.3},
      {"suspicion1", true, "Suspicion1", 0, 1, 0.3},
      {"suspicion2", true, "Suspicion2", 0, 1, 0.3},
      {"suspicion3", true, "Suspicion3", 0, 1, 0.3},
      {"owl", true, "OwlSound", 0, 1, 0.3},
      {"rain", true, "RainSound", 0, 1, 0.3},
      {"startResearch", true, "StartResearchSound", 0, 1, 0.3},
      {"attack2", true, "Attack2Sound", 0, 1, 0.3},
      {"important", true, "ImportantSound", 0, 1, 0.3},
      {"heri", true, "HeriSound", 0, 1, 0.3},
      {"pin", true, "PinSound", 0, 1, 0.3},
      {"shock1", true, "Shock1Sound", 0, 1, 0.3},
      {"shock2", true, "Shock2Sound", 0, 1, 0.3},
      {"heart", true, "HeartSound", 0, 1, 0.3},
      {"startDay", true, "StartDaySound", 0, 1, 0.5},
      {"pi", true, "PiSound", 0, 1, 0.5},
      {"choice", true, "ChoiceSound", 0, 1, 0.5},
      {"sosogu", true, "SosoguSound", 0, 1, 0.5},
      {"steps", true, "StepsSound", 1000, 1, 0.6},
      {"clock", true, "ClockSound", 0, 3, 0.6},
      {"discovery", true, "DiscoverySound", 0, 1, 0.6},
      {"needItem", true, "NeedItemSound", 0, 1, 0.6},
      {"fall", true, "FallSound", 0, 1, 0.6},
      {"walkYuka", true, "WalkSound", 0, 1, 0.6},
      {"finishResearch", true, "FinishResearchSound", 0, 1, 0.6},
      {"frPop", true, "FRPopSound", 0, 1, 0.6},
      {"succeed", true, "SucceedSound", 0, 1, 0.6},
      {"drink", true, "DrinkSound", 0, 1, 0.6},
      {"key", true, "KeySound", 0, 1, 0.6},
      {"knock", true, "KnockSound", 0, 1, 0.6},
      {"phone", true, "PhoneSound", 0, 1, 0.6},
      {"carDoor", true, "CarDoorSound", 0, 1, 0.6},
      {"goto", true, "GotoSound", 0, 1, 0.6},
      {"gata", true, "GataSound", 0, 1, 0.6},
      {"speak", true, "SpeakSound", 0, 10, 0.8},
      {"page", true, "PageSound", 0, 1, 0.9},
      {"suspicionDown", true, "SuspicionDownSound", 0, 1, 0.9},
      {"click", true, "ClickSound", 0, 1, 1.0},
      {"run", true, "RunSound", 0, 1, 1.0},
      {"runFade", true, "RunSound", 0, 1, 1.0},
      {"run2", true, "RunSound2", 0, 1, 1.0},
      {"don", true, "PushSound", 0, 1, 1.0},
      {"shower", true, "ShowerSound", 0, 1, 1.0},
      {"sit", true, "SitSound", 0, 1, 1.0},
      {"shu", true, "ShuSound", 0, 1, 1.0},
      {"bafu", true, "BafuSound", 0, 1, 1.5},
      {"chaka", true, "ChakaSound", 0, 1, 1.5},
      {"gon", true, "GonSound", 0, 1, 2.0},
      {"putPhone", true, "PutPhoneSound", 0, 1, 2.0},
      {"door", true, "DoorSound", 0, 1, 2.5},
      {"research", false, "ResearchBGM", 30, 30000, 0.3},
      {"choice", false, "ChoiceBGM", 30, 30000, 0.5},
      {"kaigi", false, "KaigiBGM", 30, 30000, 0.3},
      {"badHappen", false, "BadHappenBGM", 70, 30000, 0.5},
      {"title", false, "TitleBGM", 30, 30000, 1.0},
      {"room", false, "RoomBGM", 10, 30000, 0.4},
      {"cool", false, "OPCoolBGM", 80, 30000, 0.5},
      {"opBad", false, "OPBadBGM", 20, 30000, 0.5},
      {"badend1", false, "Badend1BGM", 10, 30000, 0.3},
      {"badend2", false, "Badend2BGM", 0, 30000, 0.5},
      {"badend3", false, "Badend3BGM", 40, 30000, 0.5},
      {"badend4", false, "Badend4BGM", 60, 30000, 0.5},
      {"kurai", false, "KuraiBGM", 50, 30000, 0.3},
      {"end1", false, "End1BGM", 90, 30000, 0.3},
      {"end2", false, "End2BGM", 0, 30000, 0.3},
      {"end3", false, "End3BGM", 10, 30000, 0.6},
      {"gameover", false, "GameoverBGM", 10, 30000, 0.4},
      {"pinch", false, "PinchBGM", 100, 30000, 0.3},
      {"pinch2", false, "Pinch2BGM", 130, 30000, 0.2},
      {"tenUp", false, "TenUpBGM", 0, 30000, 0.3},
      {"tenUp2", false, "TenUp2BGM", 90, 30000, 0.5},
      {"day4Start", false, "Day4StartBGM", 30, 30000, 0.5},
  };
  size_t se = 0, bgm = 0;
  for (const Case& c : table) {
    // Effects and music are looked up apart, because "choice" is a name in both.
    MySound* s = c.isSE ? w.manager().se(c.name) : w.manager().bgm(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->asset, c.asset) << c.name;
    EXPECT_EQ(s->startTime, c.startTime) << c.name;
    EXPECT_EQ(s->loops, c.loops) << c.name;
    EXPECT_DOUBLE_EQ(s->defVol, c.vol) << c.name;
    ++(c.isSE ? se : bgm);
  }
  EXPECT_EQ(se, 52u);
  EXPECT_EQ(bgm, 22u);
  // Every row was found above, so equal sizes rule out a record that the table does not list.
  EXPECT_EQ(w.manager().mySoundSEArr.size(), se) << "nothing registered beyond the table";
  EXPECT_EQ(w.manager().mySoundBGMArr.size(), bgm);
}

// Effects must be ready before they are first played; music waits, except where an envelope needs
// the asset's length to place its end point.
TEST(SoundMasterRegistry, EffectsLoadAtOnceMusicOnFirstUse) {
  SoundWorld w;
  for (auto& [name, s] : w.manager().mySoundSEArr) EXPECT_TRUE(s->loaded()) << name;
  for (auto& [name, s] : w.manager().mySoundBGMArr)
    EXPECT_EQ(s->loaded(), name == "tenUp") << name;  // tenUp's envelope loaded it
  w.master->playBGM("kaigi");
  EXPECT_TRUE(w.bgm("kaigi").loaded());
}

TEST(SoundMasterRegistry, EmptyRepeatedAndLoudRegistrations) {
  SoundWorld w;
  // Neither the empty name nor the second "click" adds a record, so only "loud" takes the count
  // from 52 to 53, and "click" keeps its first asset.
  w.manager().addSE("", "ClickSound", 0, 1, 1.0, true);
  w.manager().addSE("click", "DoorSound", 0, 1, 0.1, true);
  w.manager().addSE("loud", "ClickSound", 0, 1, 3.7, true);
  EXPECT_EQ(w.manager().mySoundSEArr.size(), 53u);
  EXPECT_EQ(w.se("click").asset, "ClickSound");
  w.master->playSE("loud");
  // 3.7 is cut to the limit of 2.5, which "door" below reaches exactly and keeps.
  EXPECT_DOUBLE_EQ(w.volume(w.se("loud")), 2.5);
  w.master->playSE("door");
  EXPECT_DOUBLE_EQ(w.volume(w.se("door")), 2.5);
}

TEST(SoundMasterBGM, SameNameGoesOnAnotherNameStopsTheCurrentOne) {
  SoundWorld w;
  w.master->playBGM("title");
  rt::ChannelId first = w.bgm("title").channel();
  EXPECT_DOUBLE_EQ(w.position(w.bgm("title")), 30);  // from its start offset
  w.framesFor(2000);
  double before = w.position(w.bgm("title"));
  w.master->playBGM("title");
  // The same channel at the same position shows that the call did nothing, rather than starting
  // the music again.
  EXPECT_EQ(w.bgm("title").channel(), first);
  EXPECT_DOUBLE_EQ(w.position(w.bgm("title")), before);
  w.master->playBGM("research");
  EXPECT_FALSE(w.audio.active(first));
  EXPECT_EQ(w.bgm("title").playFlg, 0);
  EXPECT_EQ(w.manager().nowBGM, "research");
  // The name is looked up before the current music is stopped; the other order would leave silence
  // after a wrong name.
  w.master->playBGM("no such music");  // unknown: ignored, the current one goes on
  EXPECT_EQ(w.manager().nowBGM, "research");
  EXPECT_EQ(w.bgm("research").playFlg, 1);
  w.master->stopBGM();
  EXPECT_EQ(w.manager().nowBGM, "");
  EXPECT_EQ(w.audio.channelCount(), 0u);
}

TEST(SoundMasterBGM, RepeatsFromItsOffsetAndCountsPlays) {
  SoundWorld w;
  w.master->playBGM("research");  // 50 s asset, offset 30 ms
  // The first play covers 49970 ms, from 30 to the end, so these frames run just past the join.
  // The repeat starts at 30 again, not at 0.
  w.framesFor(50000);
  MySound& s = w.bgm("research");
  EXPECT_EQ(s.loop_cnt, 1);
  EXPECT_EQ(s.playFlg, 1);
  EXPECT_LT(w.position(s), 500);
  EXPECT_GE(w.position(s), 30);
}

TEST(SoundMasterSE, PlayingAgainRestartsFromTheStartOffset) {
  SoundWorld w;
  w.master->playSE("steps");
  MySound& s = w.se("steps");
  EXPECT_DOUBLE_EQ(w.position(s), 1000);  // steps begins 1000 ms into its asset
  rt::ChannelId first = s.channel();
  w.framesFor(800);
  EXPECT_GT(w.position(s), 1700);
  w.master->playSE("steps");
  // The old channel is ended before the new one starts, so one effect never sounds twice at the
  // same time.
  EXPECT_FALSE(w.audio.active(first));
  EXPECT_DOUBLE_EQ(w.position(s), 1000);
  EXPECT_EQ(w.audio.channelCount(), 1u);
}

TEST(SoundMasterSE, RepeatedEffectsPlayTheirCountThenStop) {
  struct Case {
    const char* name;
    int plays;
    double suspendAfterMs;  // 0: never suspended
    // A resumed effect does not remember the plays it had finished: "clock", stopped in its third
    // play, still gives three from there.
    int playsAfterResume;   // the resumed play is the first of a count started over
  };
  for (Case c : {Case{"speak", 10, 0, 0},
                 {"clock", 3, 0, 0},
                 {"click", 1, 0, 0},
                 {"clock", 3, 2500, 3},
                 {"clock", 3, 500, 3},
                 {"speak", 10, 600, 10}}) {
    SCOPED_TRACE(std::string(c.name) + " suspended after " + std::to_string(c.suspendAfterMs) + " ms");
    SoundWorld w;
    MySound& s = w.se(c.name);
    w.master->playSE(c.name);
    // Each play gets a channel of its own, so the number of different ids is the number of plays.
    std::set<rt::ChannelId> channels;
    if (c.suspendAfterMs > 0) {
      w.framesFor(c.suspendAfterMs);
      // If the effect had already ended, suspending it would do nothing and the count below would
      // mean nothing.
      ASSERT_EQ(s.playFlg, 1);
      w.master->suspendSEAll();
      w.master->rePlaySEAll();
    }
    // The limit makes a sound that never stops fail the test instead of hanging it. The channel is
    // noted before the frame runs, so the first play is counted too.
    for (int i = 0; i < 1000 && s.playFlg; ++i) {
      channels.insert(s.channel());
      w.frame();
    }
    EXPECT_EQ(int(channels.size()), c.suspendAfterMs > 0 ? c.playsAfterResume : c.plays);
    EXPECT_EQ(s.playFlg, 0);
    EXPECT_EQ(s.channel(), 0u);
  }
}

TEST(SoundMasterSE, StopEndsRepeatsAndStopAllEndsEverything) {
  SoundWorld w;
  w.master->playSE("speak");
  w.master->playSE("clock");
  w.framesFor(300);
  w.master->stopSE("speak");
  w.master->stopSE("no such effect");
  EXPECT_EQ(w.se("speak").playFlg, 0);
  // Long enough for another repeat of "speak" to show if stopping had ended only the play under
  // way. "clock" lasts about 3 s and is still going at 2300 ms.
  w.framesFor(2000);
  EXPECT_EQ(w.se("speak").playFlg, 0);
  EXPECT_EQ(w.se("clock").playFlg, 1);
  w.master->stopSEAll();
  EXPECT_EQ(w.audio.channelCount(), 0u);
}

// Volumes the title BGM is set to at each new step after stopFadeBGM(msec), until it stops.
std::vector<double> fadeVolumes(SoundWorld& w, int msec) {
  std::vector<double> seen;
  MySound& s = w.bgm("title");
  w.master->stopFadeBGM(msec);
  for (int i = 0; i < 200 && s.playFlg; ++i) {
    w.frame();
    // The frame may have stopped the music, and then there is no channel left to read, so the flag
    // is tested again. Several frames fall within one step, so a volume is kept only when it
    // differs from the last.
    if (s.playFlg && (seen.empty() || seen.back() != w.volume(s))) seen.push_back(w.volume(s));
  }
  return seen;
}

TEST(SoundMasterFade, DefaultFadeTakesTenEqualStepsThenNoBgmIsCurrent) {
  SoundWorld w;
  w.master->playBGM("title");
  w.framesFor(1000);
  double startMs = w.position(w.bgm("title"));
  std::vector<double> seen = fadeVolumes(w, 1000);
  // 1000 ms is ten steps, each taking off a tenth of the volume at the start of the fade.
  ASSERT_EQ(seen.size(), 9u);  // 0.9 … 0.1, and the tenth step stops it
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], 0.9 - 0.1 * double(i), 1e-9);
  EXPECT_EQ(w.manager().nowBGM, "");
  EXPECT_EQ(w.bgm("title").playFlg, 0);
  // Ten step changes: the first at the next frame (nowPos was never moved), then one per 100 ms.
  double took = w.bgm("title").suspendedPosition - startMs;
  // The music stands near 1030 ms, in step 11. The next frame counts as the first change, and the
  // tenth comes on entering step 20, just past 1900 ms: some 870 ms later, not the full 1000.
  EXPECT_GT(took, 800);
  EXPECT_LE(took, 1000);
}

TEST(SoundMasterFade, AFadeUnderOneStepStopsAtTheNextStep) {
  SoundWorld w;
  w.master->playBGM("title");
  w.framesFor(500);
  // 50 ms is less than one step, so the first change is also the last and no lower volume is ever
  // set.
  std::vector<double> seen = fadeVolumes(w, 50);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(w.manager().nowBGM, "");
}

TEST(SoundMasterFade, PlayingTheSameNameDuringTheFadeDoesNotCancelIt) {
  SoundWorld w;
  w.master->playBGM("title");
  w.master->stopFadeBGM();
  w.framesFor(400);
  // The music stays the current one until its fade ends, so this is the case of the same name
  // going on, and the fade is left alone.
  w.master->playBGM("title");
  EXPECT_EQ(w.bgm("title").fadeFlg, 1);
  w.framesFor(800);
  EXPECT_EQ(w.manager().nowBGM, "");
}

TEST(SoundMasterFade, MuteFreezesTheFadeAndUnmuteRestoresTheVolumeAtOnce) {
  SoundWorld w;
  MySound& s = w.bgm("title");
  w.master->playBGM("title");
  w.master->stopFadeBGM();
  // The first frame moves the position from 30 ms into step 1 and counts one change, so at step 3
  // three tenths are gone.
  w.untilStep(s, 3);
  EXPECT_NEAR(w.volume(s), 0.7, 1e-9);
  w.master->volOffBGM();
  EXPECT_DOUBLE_EQ(w.volume(s), 0.0);
  // Three seconds would finish the fade several times over. Muted, the steps go by without being
  // counted, so the music is neither stopped nor dropped as the current one.
  w.framesFor(3000);
  EXPECT_EQ(s.playFlg, 1);
  EXPECT_EQ(s.fadeCnt, 3);
  EXPECT_EQ(w.manager().nowBGM, "title");
  w.master->volOnBGM();
  EXPECT_DOUBLE_EQ(w.volume(s), 1.0);  // the registered volume, at once
  w.frame();                           // the step moved while muted: the fade goes on where it was
  EXPECT_NEAR(w.volume(s), 0.6, 1e-9);
  // The fade has counted four steps, so six are left, about 600 ms.
  w.framesFor(1000);
  EXPECT_EQ(w.manager().nowBGM, "");
}

TEST(SoundMasterSuspend, ResumeContinuesAtTheSavedPositionsAndLeavesIdleEffectsIdle) {
  SoundWorld w;
  w.master->playBGM("title");
  w.master->playSE("steps");
  w.framesFor(700);
  // The positions are noted before suspending, because that frees the channels they are read from.
  double bgmAt = w.position(w.bgm("title"));
  double seAt = w.position(w.se("steps"));
  w.master->suspendBGM();
  w.master->suspendSEAll();
  EXPECT_EQ(w.audio.channelCount(), 0u);
  EXPECT_EQ(w.bgm("title").suspendedFlag, 1);
  EXPECT_EQ(w.se("click").suspendedFlag, 0);  // it was not playing
  // With no channel open, time passing must not move the saved positions.
  w.framesFor(5000);
  w.master->rePlayBGM();
  w.master->rePlaySEAll();
  EXPECT_DOUBLE_EQ(w.position(w.bgm("title")), bgmAt);
  EXPECT_DOUBLE_EQ(w.position(w.se("steps")), seAt);
  // Resuming all effects starts only those marked as suspended; otherwise every registered effect
  // would sound at once.
  EXPECT_EQ(w.se("click").playFlg, 0);
  EXPECT_EQ(w.audio.channelCount(), 2u);
  EXPECT_EQ(w.manager().nowBGM, "title");
}

TEST(SoundMasterSuspend, AResumedFadeGoesOnFromItsStep) {
  SoundWorld w;
  MySound& s = w.bgm("title");
  w.master->playBGM("title");
  w.master->stopFadeBGM();
  w.untilStep(s, 4);
  w.master->suspendBGM();
  // Suspending ends the channel but must keep the fade's flag and count, which the resume below
  // needs to find its volume.
  EXPECT_EQ(s.fadeFlg, 1);
  w.framesFor(2000);
  w.master->rePlayBGM();
  EXPECT_NEAR(w.volume(s), 0.6, 1e-9);  // fadeArray[fadeCnt], not the registered volume
  w.framesFor(1000);
  EXPECT_EQ(w.manager().nowBGM, "");
}

TEST(SoundMasterSuspend, ARepeatedEffectResumesWithItsCountStartedOver) {
  SoundWorld w;
  MySound& s = w.se("clock");  // 3 plays of 1 s
  w.master->playSE("clock");
  w.framesFor(2500);
  // Two plays have ended and the third is under way. With the count kept, the resumed play would
  // be the last one; started over, it is followed by two more.
  EXPECT_EQ(s.loop_cnt, 2);
  w.master->suspendSEAll();
  w.master->rePlaySEAll();
  EXPECT_EQ(s.loop_cnt, 0);
  w.framesFor(2600);  // the rest of this play, then two more
  EXPECT_EQ(s.playFlg, 1);
  w.framesFor(1000);
  EXPECT_EQ(s.playFlg, 0);
}

TEST(SoundMasterMute, SoundNgStartsSilentAndTurningSoundOnIsHeardAtOnce) {
  SoundWorld w(1);
  // Muted sounds still start, hold a channel and move on, which is why they can be heard in the
  // middle when sound is turned on.
  w.master->playBGM("title");
  w.master->playSE("heri");
  w.framesFor(3000);
  w.master->playSE("door");
  w.frame();
  EXPECT_DOUBLE_EQ(w.volume(w.bgm("title")), 0.0);
  EXPECT_DOUBLE_EQ(w.volume(w.se("door")), 0.0);
  EXPECT_DOUBLE_EQ(w.volume(w.se("heri")), 0.0);
  w.master->volOnBGM();
  w.master->volOnSE();
  // Unmuting sets the registered volumes within the call, before any frame has run.
  EXPECT_DOUBLE_EQ(w.volume(w.bgm("title")), 1.0);
  EXPECT_DOUBLE_EQ(w.volume(w.se("door")), 2.5);
  w.frame();
  // The envelope takes over from the registered volume at the next frame. It climbs from 0 to 0.5
  // over 40 steps, so near 3080 ms, in step 31, the volume is 0.3875.
  EXPECT_NEAR(w.volume(w.se("heri")), 0.5 * MySound::stepOf(w.position(w.se("heri"))) / 40, 1e-9);
}

TEST(SoundMasterMute, ApplySoundNgFollowsTheStoredSwitch) {
  struct Case {
    int soundNg;
    double expected;
    const char* bgm = "title";  // registered at 1.0
    int startNg = 0;            // the switch before: unmuting brings back the registered volume
  };
  // Just the value 1 mutes; 2 and -1 count as sound on, like 0. The cases that start muted use
  // music registered below 1.0, so a fixed full volume on unmuting would show.
  for (Case c : {Case{1, 0.0},
                 {0, 1.0},
                 {2, 1.0},
                 {-1, 1.0},
                 {0, 0.3, "research", 1},
                 {0, 0.4, "room", 1},
                 {1, 0.0, "research", 0}}) {
    SCOPED_TRACE(std::string(c.bgm) + " from " + std::to_string(c.startNg) + " to " + std::to_string(c.soundNg));
    SoundWorld w(c.startNg);
    w.master->playBGM(c.bgm);
    w.framesFor(500);
    w.master->applySoundNg(c.soundNg);
    EXPECT_DOUBLE_EQ(w.volume(w.bgm(c.bgm)), c.expected);
    // One switch covers music and effects, and it marks idle records too, so that an effect played
    // later follows it.
    EXPECT_EQ(w.bgm(c.bgm).offFlg, c.soundNg == 1);
    EXPECT_EQ(w.se("click").offFlg, c.soundNg == 1);
  }
}

// What one envelope should give: pairs of a step and the volume heard there. The steps ascend
// because a test can only run forward through a sound.
struct EnvelopeCase {
  const char* name;
  bool isSE;
  std::vector<std::pair<int, double>> stepVolumes;  // ascending steps
};

TEST(SoundMasterEnvelope, VolumesFollowTheEnvelopesStepByStep) {
  for (const EnvelopeCase& c : {
           // Held at 1.5 up to step 15, then down to 0 over 25 steps, 0.06 a step: five steps on
           // it is 1.2, and at step 30 it is 0.6.
           EnvelopeCase{"runFade", true, {{0, 1.5}, {5, 1.5}, {15, 1.5}, {20, 1.2}, {30, 0.6}, {40, 0}, {55, 0}}},
           EnvelopeCase{"heri", true, {{0, 0}, {10, 0.125}, {20, 0.25}, {40, 0.5}, {70, 0.5}}},
           EnvelopeCase{
               "tenUp", false, {{0, 0}, {5, 0.25}, {10, 0.5}, {200, 0.5}, {370, 0.5}, {395, 0.25}, {419, 0.01}}},
       }) {
    SoundWorld w;
    MySound& s = c.isSE ? w.se(c.name) : w.bgm(c.name);
    if (c.isSE)
      w.master->playSE(c.name);
    else
      w.master->playBGM(c.name);
    // Step 0 is read before any frame has run, so it checks the volume that the play itself starts
    // with.
    for (auto [step, vol] : c.stepVolumes) {
      w.untilStep(s, step);
      // Makes sure that the frames stopped in the wanted step; a sound that had ended or gone past
      // it would make the volume check meaningless.
      ASSERT_EQ(MySound::stepOf(w.position(s)), step) << c.name;
      EXPECT_NEAR(w.volume(s), vol, 1e-9) << c.name << " at step " << step;
    }
  }
}

TEST(SoundMasterEnvelope, TenUpStartsOverOnEachRepeat) {
  SoundWorld w;
  MySound& s = w.bgm("tenUp");  // 42 s asset: 420 steps
  w.master->playBGM("tenUp");
  w.untilStep(s, 420);
  // A few frames carry the music over its end and into the second play.
  w.frame(3);
  EXPECT_EQ(s.loop_cnt, 1);
  EXPECT_LT(w.position(s), 200);
  // Under 200 ms is step 2 at most, and at 0.05 a step the volume is then no more than 0.1. A
  // volume carried over from step 10 or later in the first play's rise or hold would be 0.5.
  EXPECT_LT(w.volume(s), 0.15);
  w.untilStep(s, 10);
  EXPECT_NEAR(w.volume(s), 0.5, 1e-9);
}

TEST(SoundMasterEnvelope, FlatOrUnenvelopedSoundsAreNeverTouched) {
  SoundWorld w;
  w.manager().addSE("flat", "ClickSound", 0, 1, 0.7, true);
  // Start and end are equal with nothing between, so the record has an envelope but its loop flag
  // stays 0.
  w.manager().startVolSE("flat", 0.4);
  w.manager().endVolSE("flat", 0.4);
  w.master->playSE("flat");
  w.master->playSE("door");
  EXPECT_DOUBLE_EQ(w.volume(w.se("flat")), 0.4);  // the envelope, not defVol
  // Set on the channel behind the record's back: any write by the registry during the frames below
  // would put the old volume back.
  w.audio.setVolume(w.se("flat").channel(), 0.9);
  w.audio.setVolume(w.se("door").channel(), 0.9);
  w.framesFor(1500);
  EXPECT_DOUBLE_EQ(w.volume(w.se("flat")), 0.9);
  EXPECT_DOUBLE_EQ(w.volume(w.se("door")), 0.9);
}

TEST(SoundMasterEndNotice, ArrivesBetweenFramesBeforeTheFrameEvent) {
  SoundWorld w;
  std::vector<std::string> log;
  // The listener reads the flag at the moment of the frame event, so the log shows which came
  // first, the end of the sound or the frame.
  w.runtime.stage().addFrameListener([&] { log.push_back(w.se("click").playFlg ? "frame playing" : "frame idle"); });
  w.master->playSE("click");  // 2 s
  // The sound ends exactly where the last of these frames falls. If the notice came after the
  // frame event, that frame would still log "frame playing".
  w.framesFor(2000);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "frame idle");
  EXPECT_EQ(log[log.size() - 2], "frame playing");
  EXPECT_EQ(w.se("click").playFlg, 0);
}

// The player's volumes scale what reaches the device, music and effects apart, and the registry
// reads its own volumes back as it set them, so envelopes and fades go on as before.
TEST(SoundMasterVolumes, MusicAndEffectsEachScaleTheirOwnChannels) {
  SoundWorld w;
  w.master->playBGM("title");
  w.master->playSE("click");
  MySound& music = w.bgm("title");
  MySound& click = w.se("click");
  // Both records are registered at 1.0, so in the cases below the volume heard equals the gain
  // that was set.
  ASSERT_DOUBLE_EQ(w.volume(music), 1.0);
  ASSERT_DOUBLE_EQ(w.volume(click), 1.0);
  struct Case {
    double musicGain, effectsGain, musicHeard, clickHeard;
  };
  for (const Case& c : {Case{0.5, 1.0, 0.5, 1.0}, Case{1.0, 0.3, 1.0, 0.3}, Case{0.0, 0.8, 0.0, 0.8}}) {
    // The gains reach channels that are already playing, with no frame run in between, and each
    // leaves the other group alone.
    w.master->setMusicVolume(c.musicGain);
    w.master->setEffectsVolume(c.effectsGain);
    EXPECT_DOUBLE_EQ(w.volume(music), c.musicHeard) << "music at " << c.musicGain << " (playing)";
    EXPECT_DOUBLE_EQ(w.volume(click), c.clickHeard) << "effects at " << c.effectsGain << " (playing)";
  }
  // A sound started later plays at the volume set, and a fade starts from the registry's own volume.
  w.master->setMusicVolume(0.5);
  w.master->setEffectsVolume(0.25);
  // Playing again opens a new channel, which must take the gain from its start.
  w.master->playSE("click");
  EXPECT_DOUBLE_EQ(w.volume(w.se("click")), 0.25);
  w.master->stopFadeBGM(1000);
  // The channel is heard at 0.5 here. A fade that started from that value would have the gain
  // applied to it twice and drop at once to about half.
  EXPECT_DOUBLE_EQ(music.fadeVol, 1.0) << "the fade reads the volume it asked for, not the scaled one";
  // Mute stays mute at any volume; unmuted, the volume holds.
  w.master->volOffSE();
  EXPECT_DOUBLE_EQ(w.volume(w.se("click")), 0.0);
  // The registered 1.0 comes back and is scaled by the gain of 0.25, so muting does not lose the
  // player's setting.
  w.master->volOnSE();
  EXPECT_DOUBLE_EQ(w.volume(w.se("click")), 0.25);
}

}  // namespace
}  // namespace qm::test
