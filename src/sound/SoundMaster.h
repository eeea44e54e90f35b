// The game's one door to music and effects: registers every named BGM and SE at construction,
// attaches the three volume envelopes, applies the saved mute switch, then forwards by name.
// It does not read the store itself: the root passes the saved "soundNg" value in, and the
// player's music and effects volumes.
#pragma once

#include <string>

#include "runtime/audio/Audio.h"
#include "sound/GainAudio.h"
#include "sound/MySoundManager.h"

namespace qm {

class SoundMaster {
 public:
  // Linear volumes, one every 0.1 (the number is hundredths).
  static constexpr double VOLUME_0 = 0.0, VOLUME_10 = 0.1, VOLUME_20 = 0.2, VOLUME_30 = 0.3, VOLUME_40 = 0.4,
                          VOLUME_50 = 0.5, VOLUME_60 = 0.6, VOLUME_70 = 0.7, VOLUME_80 = 0.8, VOLUME_90 = 0.9,
                          VOLUME_100 = 1.0, VOLUME_110 = 1.1, VOLUME_120 = 1.2, VOLUME_130 = 1.3, VOLUME_140 = 1.4,
                          VOLUME_150 = 1.5, VOLUME_160 = 1.6, VOLUME_170 = 1.7, VOLUME_180 = 1.8, VOLUME_190 = 1.9,
                          VOLUME_200 = 2.0, VOLUME_210 = 2.1, VOLUME_220 = 2.2, VOLUME_230 = 2.3, VOLUME_240 = 2.4,
                          VOLUME_250 = 2.5;

  // soundNg is the store's "soundNg" read as an integer (0 when missing): 1 starts muted.
  explicit SoundMaster(rt::Audio& audio, int soundNg = 0);

  // 1 mutes music and effects, anything else unmutes them (the start-up rule for "soundNg").
  void applySoundNg(int soundNg);
  // The player's volumes, 0 … 1 (1 plays every sound at the volume it was registered with). They
  // stand apart from the mute switch: muted is silent at any volume.
  void setMusicVolume(double gain) { music_.setGain(gain); }
  void setEffectsVolume(double gain) { effects_.setGain(gain); }
  double musicVolume() const { return music_.gain(); }
  double effectsVolume() const { return effects_.gain(); }

  void playBGM(const std::string& name) { mySoundManager.playBGM(name); }
  void stopBGM() { mySoundManager.stopBGM(); }
  void stopFadeBGM(int msec = 1000) { mySoundManager.stopFadeBGM(msec); }
  void suspendBGM() { mySoundManager.suspendBGM(); }
  void rePlayBGM() { mySoundManager.rePlayBGM(); }
  void volOffBGM() { mySoundManager.volOffBGM(); }
  void volOnBGM() { mySoundManager.volOnBGM(); }
  void playSE(const std::string& name) { mySoundManager.playSE(name); }
  void stopSE(const std::string& name) { mySoundManager.stopSE(name); }
  void stopSEAll() { mySoundManager.stopSEAll(); }
  void suspendSEAll() { mySoundManager.suspendSEAll(); }
  void rePlaySEAll() { mySoundManager.rePlaySEAll(); }
  void volOffSE() { mySoundManager.volOffSE(); }
  void volOnSE() { mySoundManager.volOnSE(); }

 private:
  // Before the registry, which plays through them.
  GainAudio music_;
  GainAudio effects_;

 public:
  MySoundManager mySoundManager;

 private:
  void registerSE();
  void registerBGM();
  void attachEnvelopes();
};

}  // namespace qm
