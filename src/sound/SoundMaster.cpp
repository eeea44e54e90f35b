/*
 * Fills the sound catalogue and decides how each entry behaves: which asset it plays, where it
 * starts, how often it repeats and how loud it is. Effects are loaded during construction, while
 * music is loaded on first play unless an envelope needs its length sooner. Three entries then get
 * volume curves that replace their registered volume. Music and effects go through separate
 * GainAudio objects, so each group has its own gain.
 */
#include "sound/SoundMaster.h"

namespace qm {

namespace {
// Every BGM repeats for as long as it stays current.
constexpr int kBgmPlays = 30000;
}  // namespace

// The manager's records stop their channels when destroyed, so both GainAudio members have to
// outlive mySoundManager; the declaration order ensures that.
SoundMaster::SoundMaster(rt::Audio& audio, int soundNg)
    : music_(audio), effects_(audio), mySoundManager(music_, effects_) {
  // Registration comes first because envelope calls ignore unknown names and muting reaches only
  // records already in the lists.
  registerSE();
  registerBGM();
  attachEnvelopes();
  applySoundNg(soundNg);
}

void SoundMaster::applySoundNg(int soundNg) {
  // Muting sets running channels to volume 0 without stopping them, so unmuting picks the music up
  // at the position it has reached.
  if (soundNg == 1) {
    volOffBGM();
    volOffSE();
  } else {
    volOnBGM();
    volOnSE();
  }
}

// The numbers are the start offset in milliseconds and the plays per start; the final true loads
// the asset now, so the first playSE() does not have to.
void SoundMaster::registerSE() {
  MySoundManager& m = mySoundManager;
  m.addSE("attack", "AttackSound", 0, 1, VOLUME_30, true);
  m.addSE("ng", "NGSound", 0, 1, VOLUME_30, true);
  m.addSE("startBattle", "StartBattleSound", 0, 1, VOLUME_30, true);
  m.addSE("suspicion1", "Suspicion1", 0, 1, VOLUME_30, true);
  m.addSE("suspicion2", "Suspicion2", 0, 1, VOLUME_30, true);
  m.addSE("suspicion3", "Suspicion3", 0, 1, VOLUME_30, true);
  m.addSE("owl", "OwlSound", 0, 1, VOLUME_30, true);
  m.addSE("rain", "RainSound", 0, 1, VOLUME_30, true);
  m.addSE("startResearch", "StartResearchSound", 0, 1, VOLUME_30, true);
  m.addSE("attack2", "Attack2Sound", 0, 1, VOLUME_30, true);
  m.addSE("important", "ImportantSound", 0, 1, VOLUME_30, true);
  m.addSE("heri", "HeriSound", 0, 1, VOLUME_30, true);
  m.addSE("pin", "PinSound", 0, 1, VOLUME_30, true);
  m.addSE("shock1", "Shock1Sound", 0, 1, VOLUME_30, true);
  m.addSE("shock2", "Shock2Sound", 0, 1, VOLUME_30, true);
  m.addSE("heart", "HeartSound", 0, 1, VOLUME_30, true);

  m.addSE("startDay", "StartDaySound", 0, 1, VOLUME_50, true);
  m.addSE("pi", "PiSound", 0, 1, VOLUME_50, true);
  m.addSE("choice", "ChoiceSound", 0, 1, VOLUME_50, true);
  m.addSE("sosogu", "SosoguSound", 0, 1, VOLUME_50, true);

  // Each play begins 1000 ms into the asset.
  m.addSE("steps", "StepsSound", 1000, 1, VOLUME_60, true);
  // One playSE() runs the asset three times in a row, each new play starting when the previous one
  // ends.
  m.addSE("clock", "ClockSound", 0, 3, VOLUME_60, true);
  m.addSE("discovery", "DiscoverySound", 0, 1, VOLUME_60, true);
  m.addSE("needItem", "NeedItemSound", 0, 1, VOLUME_60, true);
  m.addSE("fall", "FallSound", 0, 1, VOLUME_60, true);
  m.addSE("walkYuka", "WalkSound", 0, 1, VOLUME_60, true);
  m.addSE("finishResearch", "FinishResearchSound", 0, 1, VOLUME_60, true);
  m.addSE("frPop", "FRPopSound", 0, 1, VOLUME_60, true);
  m.addSE("succeed", "SucceedSound", 0, 1, VOLUME_60, true);
  m.addSE("drink", "DrinkSound", 0, 1, VOLUME_60, true);
  m.addSE("key", "KeySound", 0, 1, VOLUME_60, true);
  m.addSE("knock", "KnockSound", 0, 1, VOLUME_60, true);
  m.addSE("phone", "PhoneSound", 0, 1, VOLUME_60, true);
  m.addSE("carDoor", "CarDoorSound", 0, 1, VOLUME_60, true);
  m.addSE("goto", "GotoSound", 0, 1, VOLUME_60, true);
  m.addSE("gata", "GataSound", 0, 1, VOLUME_60, true);

  m.addSE("speak", "SpeakSound", 0, 10, VOLUME_80, true);

  m.addSE("page", "PageSound", 0, 1, VOLUME_90, true);
  m.addSE("suspicionDown", "SuspicionDownSound", 0, 1, VOLUME_90, true);

  m.addSE("click", "ClickSound", 0, 1, VOLUME_100, true);
  m.addSE("run", "RunSound", 0, 1, VOLUME_100, true);
  // Shares its asset name with "run" but is a record of its own, so it has a separate channel and
  // can carry the fade set in attachEnvelopes().
  m.addSE("runFade", "RunSound", 0, 1, VOLUME_100, true);
  m.addSE("run2", "RunSound2", 0, 1, VOLUME_100, true);
  m.addSE("don", "PushSound", 0, 1, VOLUME_100, true);
  m.addSE("shower", "ShowerSound", 0, 1, VOLUME_100, true);
  m.addSE("sit", "SitSound", 0, 1, VOLUME_100, true);
  m.addSE("shu", "ShuSound", 0, 1, VOLUME_100, true);

  // The MySound constructor limits registered volumes to rt::Audio::kMaxVolume, which matters for
  // the louder entries from here on.
  m.addSE("bafu", "BafuSound", 0, 1, VOLUME_150, true);
  m.addSE("chaka", "ChakaSound", 0, 1, VOLUME_150, true);

  m.addSE("gon", "GonSound", 0, 1, VOLUME_200, true);
  m.addSE("putPhone", "PutPhoneSound", 0, 1, VOLUME_200, true);

  m.addSE("door", "DoorSound", 0, 1, VOLUME_250, true);

  // Repeated names in the list: the first registration stands, these are ignored.
  m.addSE("succeed", "SucceedSound", 0, 1, VOLUME_50, true);
  // This entry names a different asset from the earlier "don", so removing the earlier line would
  // change which sound plays.
  m.addSE("don", "DonSound", 0, 1, VOLUME_100, true);
}

// The offset applies to every repeat, not just the first play: "research" skips its first 30 ms
// each time round.
void SoundMaster::registerBGM() {
  MySoundManager& m = mySoundManager;
  m.addBGM("research", "ResearchBGM", 30, kBgmPlays, VOLUME_30);
  // "choice" is also an effect name; the two do not clash because music and effects have separate
  // maps.
  m.addBGM("choice", "ChoiceBGM", 30, kBgmPlays, VOLUME_50);
  m.addBGM("kaigi", "KaigiBGM", 30, kBgmPlays, VOLUME_30);
  m.addBGM("badHappen", "BadHappenBGM", 70, kBgmPlays, VOLUME_50);
  m.addBGM("title", "TitleBGM", 30, kBgmPlays, VOLUME_100);
  m.addBGM("room", "RoomBGM", 10, kBgmPlays, VOLUME_40);
  m.addBGM("cool", "OPCoolBGM", 80, kBgmPlays, VOLUME_50);
  m.addBGM("opBad", "OPBadBGM", 20, kBgmPlays, VOLUME_50);
  m.addBGM("badend1", "Badend1BGM", 10, kBgmPlays, VOLUME_30);
  m.addBGM("badend2", "Badend2BGM", 0, kBgmPlays, VOLUME_50);
  m.addBGM("badend3", "Badend3BGM", 40, kBgmPlays, VOLUME_50);
  m.addBGM("badend4", "Badend4BGM", 60, kBgmPlays, VOLUME_50);
  m.addBGM("kurai", "KuraiBGM", 50, kBgmPlays, VOLUME_30);
  m.addBGM("end1", "End1BGM", 90, kBgmPlays, VOLUME_30);
  m.addBGM("end2", "End2BGM", 0, kBgmPlays, VOLUME_30);
  m.addBGM("end3", "End3BGM", 10, kBgmPlays, VOLUME_60);
  m.addBGM("gameover", "GameoverBGM", 10, kBgmPlays, VOLUME_40);
  m.addBGM("pinch", "PinchBGM", 100, kBgmPlays, VOLUME_30);
  m.addBGM("pinch2", "Pinch2BGM", 130, kBgmPlays, VOLUME_20);
  m.addBGM("tenUp", "TenUpBGM", 0, kBgmPlays, VOLUME_30);
  m.addBGM("tenUp2", "TenUp2BGM", 90, kBgmPlays, VOLUME_50);
  m.addBGM("day4Start", "Day4StartBGM", 30, kBgmPlays, VOLUME_50);
}

void SoundMaster::attachEnvelopes() {
  MySoundManager& m = mySoundManager;
  // Holds 1.5 from step 0 to step 15, then falls by 0.06 per 100 ms step to reach 0 at step 40, so
  // step 25 sounds at 0.9. A point past the end of the asset is placed on its last step.
  m.startVolSE("runFade", VOLUME_150);
  m.insertVolSE("runFade", 1500, VOLUME_150);
  m.insertVolSE("runFade", 4000, VOLUME_0);
  m.endVolSE("runFade", VOLUME_0);

  // Rises from 0 to 0.5 over 40 steps, passing 0.25 at step 20, and then holds. The registered 0.3
  // is not used while an envelope is on.
  m.startVolSE("heri", VOLUME_0);
  m.insertVolSE("heri", 4000, VOLUME_50);
  m.endVolSE("heri", VOLUME_50);

  // Setting the first point loads this track during construction, since the steps depend on its
  // length. It rises to 0.5 over the first second, holds until 37 s and falls to 0 at the end;
  // each repeat starts the curve again from step 0.
  m.startVolBGM("tenUp", VOLUME_0);
  m.insertVolBGM("tenUp", 1000, VOLUME_50);
  m.insertVolBGM("tenUp", 37000, VOLUME_50);
  m.endVolBGM("tenUp", VOLUME_0);
}

}  // namespace qm
