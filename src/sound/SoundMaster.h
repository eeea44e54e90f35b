// The game's one door to music and effects: registers every named BGM and SE at construction,
// attaches the three volume envelopes, applies the saved mute switch, then forwards by name.
// It does not read the store itself: the root passes the saved "soundNg" value in.
#pragma once

#include <string>

#include "runtime/audio/Audio.h"
#include "sound/MySoundManager.h"

namespace qm {

class SoundMaster {
 public:
  // Linear volumes, one every 0.1 (the number is hundredths).
  static constexpr double VOLME_0 = 0.0, VOLME_10 = 0.1, VOLME_20 = 0.2, VOLME_30 = 0.3, VOLME_40 = 0.4, VOLME_50 = 0.5,
                          VOLME_60 = 0.6, VOLME_70 = 0.7, VOLME_80 = 0.8, VOLME_90 = 0.9, VOLME_100 = 1.0,
                          VOLME_110 = 1.1, VOLME_120 = 1.2, VOLME_130 = 1.3, VOLME_140 = 1.4, VOLME_150 = 1.5,
                          VOLME_160 = 1.6, VOLME_170 = 1.7, VOLME_180 = 1.8, VOLME_190 = 1.9, VOLME_200 = 2.0,
                          VOLME_210 = 2.1, VOLME_220 = 2.2, VOLME_230 = 2.3, VOLME_240 = 2.4, VOLME_250 = 2.5;

  // soundNg is the store's "soundNg" read as an integer (0 when missing): 1 starts muted.
  explicit SoundMaster(rt::Audio& audio, int soundNg = 0);

  // 1 mutes music and effects, anything else unmutes them (the start-up rule for "soundNg").
  void applySoundNg(int soundNg);

  void playBGM(const std::string& name) { mySoundManager.playBGM(name); }
  void stopBGM() { mySoundManager.stopBGM(); }
  void stopFadeBGM(int msec = 1000) { mySoundManager.stopFadeBGM(msec); }
  void chudanBGM() { mySoundManager.chudanBGM(); }
  void rePlayBGM() { mySoundManager.rePlayBGM(); }
  void volOffBGM() { mySoundManager.volOffBGM(); }
  void volOnBGM() { mySoundManager.volOnBGM(); }
  void playSE(const std::string& name) { mySoundManager.playSE(name); }
  void stopSE(const std::string& name) { mySoundManager.stopSE(name); }
  void stopSEAll() { mySoundManager.stopSEAll(); }
  void chudanSEAll() { mySoundManager.chudanSEAll(); }
  void rePlaySEAll() { mySoundManager.rePlaySEAll(); }
  void volOffSE() { mySoundManager.volOffSE(); }
  void volOnSE() { mySoundManager.volOnSE(); }

  MySoundManager mySoundManager;

 private:
  void registerSE();
  void registerBGM();
  void attachEnvelopes();
};

}  // namespace qm
