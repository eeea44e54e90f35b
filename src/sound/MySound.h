// One registered sound name: its asset, start offset, plays per start, volume, and the state of its
// single channel (playing, suspended, fading, muted, and an optional volume envelope in 100 ms steps).
// It knows nothing of other names; the current-BGM rule and the registries live in MySoundManager.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/audio/Audio.h"

namespace qm {

class MySound {
 public:
  MySound(rt::Audio& audio, std::string asset, int startTime, int loops, double volume);
  ~MySound();
  MySound(const MySound&) = delete;
  MySound& operator=(const MySound&) = delete;

  // The step of a playback position: the ceiling of ms / 100.
  static int stepOf(double positionMs);

  void load();
  bool loaded() const { return loaded_; }
  // A start from the offset (or from suspendedPosition when resuming): the play count starts over.
  void _play();
  void _stop();
  void onAppSuspended();
  void _rePlay();
  void _stop_fade(int msec);
  void _start_vol(double volume);
  void _insert_vol(int millisecond, double volume);
  void _end_vol(double volume);
  // The step update, run by the manager's frame tick.
  void _loop();
  void setMuted(bool muted);

  // The volume the record should sound at now (envelope at nowPos, or defVol), unmuted.
  double currentVolume() const;
  rt::ChannelId channel() const { return channel_; }

  std::string asset;
  int startTime;
  int loops;
  double defVol;
  int soundLen = 0;
  int playFlg = 0;
  int suspendedFlag = 0;
  double suspendedPosition = -1;
  int rePlayFlg = 0;
  int loop_cnt = 0;
  int offFlg = 0;
  int nowPos = 0;
  int envelopeOn = 0;
  std::vector<double> volumeArr;
  std::vector<int> posArr;
  int loopFlg = 0;
  int fadeFlg = 0;
  double fadeVol = 0;
  int fadeLen = 0;
  std::vector<double> fadeArray;
  int fadeCnt = 0;

  // Called when a fade-out has run its length (the manager stops the current BGM).
  std::function<void()> onFadeEnd;

 private:
  void startChannel();
  void onPlayEnded(uint64_t serial);
  void setPoint(int step, double volume);
  double envelopeAt(int step) const;

  rt::Audio& audio_;
  rt::SoundAsset loadedAsset_;
  bool loaded_ = false;
  rt::ChannelId channel_ = 0;
  uint64_t playSerial_ = 0;
};

}  // namespace qm
