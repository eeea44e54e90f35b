// The two registries of named sounds (music and effects) with the one-current-BGM rule, and the
// frame tick that runs the 100 ms step updates of envelopes and fades. Names come from SoundMaster;
// an unknown name is ignored by every operation. It does not know the store or the mute setting.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/Audio.h"
#include "sound/MySound.h"

namespace rt {
class Runtime;
}

namespace qm {

class MySoundManager {
 public:
  // Ticks itself on the frame event of the current runtime, when there is one.
  explicit MySoundManager(rt::Audio& audio) : MySoundManager(audio, audio) {}
  // Music and effects each through a device of their own (the same one, or one per volume).
  MySoundManager(rt::Audio& music, rt::Audio& effects);
  ~MySoundManager();
  MySoundManager(const MySoundManager&) = delete;
  MySoundManager& operator=(const MySoundManager&) = delete;

  void addSE(const std::string& name, const std::string& soundClass, int startTime, int loops, double volume,
             bool immediately);
  void addBGM(const std::string& name, const std::string& soundClass, int startTime, int loops, double volume,
              bool immediately = false);
  void startVolSE(const std::string& name, double volume);
  void insertVolSE(const std::string& name, int millisecond, double volume);
  void endVolSE(const std::string& name, double volume);
  void startVolBGM(const std::string& name, double volume);
  void insertVolBGM(const std::string& name, int millisecond, double volume);
  void endVolBGM(const std::string& name, double volume);

  void playBGM(const std::string& name);
  void stopBGM();
  void stopFadeBGM(int msec = 1000);
  void suspendBGM();
  void rePlayBGM();
  void volOffBGM();
  void volOnBGM();
  void playSE(const std::string& name);
  void stopSE(const std::string& name);
  void stopSEAll();
  void suspendSEAll();
  void rePlaySEAll();
  void volOffSE();
  void volOnSE();

  // One frame: the step updates of the records whose volume changes over time.
  void tick();

  MySound* se(const std::string& name) const;
  MySound* bgm(const std::string& name) const;

  std::map<std::string, std::unique_ptr<MySound>> mySoundSEArr;
  std::map<std::string, std::unique_ptr<MySound>> mySoundBGMArr;
  std::string nowBGM;

 private:
  static MySound* find(const std::map<std::string, std::unique_ptr<MySound>>& registry, const std::string& name);

  rt::Audio& musicAudio_;
  rt::Audio& effectsAudio_;
  // Registration order, for the frame tick (no map walk per frame).
  std::vector<MySound*> seList_;
  std::vector<MySound*> bgmList_;
  rt::Runtime* runtime_ = nullptr;
  uint64_t frameListener_ = 0;
};

}  // namespace qm
