// A sound registry on the null back end and a virtual clock, with frame stepping that reads
// positions exactly as the step update saw them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "runtime/headless/NullAudio.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Runtime.h"
#include "sound/SoundMaster.h"

namespace qm::test {

// Asset lengths chosen so each rule shows: the envelope sounds run past their last point, the
// repeated effects are short, everything else is long enough to stay playing.
inline const std::map<std::string, double>& testAssetLengths() {
  static const std::map<std::string, double> lengths = {
      {"RunSound", 6000},   {"HeriSound", 8000}, {"SpeakSound", 250}, {"ClockSound", 1000},
      {"StepsSound", 3000}, {"TenUpBGM", 42000}, {"TitleBGM", 60000}, {"ResearchBGM", 50000},
  };
  return lengths;
}

struct SoundWorld {
  static constexpr double kFrameMs = 1000.0 / 24.0;
  rt::VirtualClock clock;
  rt::Runtime runtime{clock};
  rt::NullAudio audio{clock};
  std::unique_ptr<SoundMaster> master;

  explicit SoundWorld(int soundNg = 0, bool defineAll = true) {
    audio.attachTo(runtime);
    if (defineAll) defineAssets();
    master = std::make_unique<SoundMaster>(audio, soundNg);
  }
  void defineAssets() {
    for (const char* name : {"AttackSound",
                             "NGSound",
                             "StartBattleSound",
                             "Suspicion1",
                             "Suspicion2",
                             "Suspicion3",
                             "OwlSound",
                             "RainSound",
                             "StartResearchSound",
                             "Attack2Sound",
                             "ImportantSound",
                             "PinSound",
                             "Shock1Sound",
                             "Shock2Sound",
                             "HeartSound",
                             "StartDaySound",
                             "PiSound",
                             "ChoiceSound",
                             "SosoguSound",
                             "DiscoverySound",
                             "NeedItemSound",
                             "FallSound",
                             "WalkSound",
                             "FinishResearchSound",
                             "FRPopSound",
                             "SucceedSound",
                             "DrinkSound",
                             "KeySound",
                             "KnockSound",
                             "PhoneSound",
                             "CarDoorSound",
                             "GotoSound",
                             "GataSound",
                             "PageSound",
                             "SuspicionDownSound",
                             "ClickSound",
                             "RunSound2",
                             "PushSound",
                             "ShowerSound",
                             "SitSound",
                             "ShuSound",
                             "BafuSound",
                             "ChakaSound",
                             "GonSound",
                             "PutPhoneSound",
                             "DoorSound"})
      audio.defineAsset(name, 2000);
    for (const char* name :
         {"ResearchBGM", "ChoiceBGM",  "KaigiBGM",    "BadHappenBGM", "TitleBGM",   "RoomBGM",   "OPCoolBGM",
          "OPBadBGM",    "Badend1BGM", "Badend2BGM",  "Badend3BGM",   "Badend4BGM", "KuraiBGM",  "End1BGM",
          "End2BGM",     "End3BGM",    "GameoverBGM", "PinchBGM",     "Pinch2BGM",  "TenUp2BGM", "Day4StartBGM"})
      audio.defineAsset(name, 60000);
    for (auto& [name, ms] : testAssetLengths()) audio.defineAsset(name, ms);
  }

  MySoundManager& manager() { return master->mySoundManager; }
  MySound& se(const std::string& name) { return *manager().se(name); }
  MySound& bgm(const std::string& name) { return *manager().bgm(name); }
  double volume(const MySound& s) { return audio.volume(s.channel()); }
  double position(const MySound& s) { return audio.positionMs(s.channel()); }

  // Time moves first, then the tick: after frame() the channel positions are the ones the tick used.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock.advanceMs(kFrameMs);
      runtime.tick();
    }
  }
  void framesFor(double ms) { frame(int(ms / kFrameMs + 0.5)); }
  // Runs frames until the record's channel reaches the step (or the record stops playing).
  void untilStep(const MySound& s, int step, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && s.playFlg && MySound::stepOf(position(s)) < step; ++i) frame();
  }
};

}  // namespace qm::test
