#include "sound/MySound.h"

#include <algorithm>
#include <cmath>

namespace qm {

MySound::MySound(rt::Audio& audio, std::string assetName, int startTimeMs, int loopCount, double volume)
    : asset(std::move(assetName)),
      startTime(startTimeMs),
      loops(loopCount < 1 ? 1 : loopCount),
      defVol(std::min(volume, rt::Audio::kMaxVolume)),
      audio_(audio) {}

MySound::~MySound() {
  if (channel_) audio_.stop(channel_);
}

int MySound::stepOf(double positionMs) {
  // The tolerance keeps positions that are whole steps up to rounding noise on that step.
  return int(std::ceil(positionMs / 100.0 - 1e-9));
}

void MySound::load() {
  if (loaded_) return;
  loaded_ = true;
  loadedAsset_ = audio_.load(asset);
  double length = loadedAsset_.ok() ? loadedAsset_.lengthMs : 0;
  soundLen = std::max(0, int(std::floor((length - startTime) / 100.0)));
  volumeArr.assign(size_t(soundLen) + 1, -1.0);
}

double MySound::envelopeAt(int step) const {
  if (volumeArr.empty()) return defVol;
  double v = volumeArr[size_t(std::clamp(step, 0, int(volumeArr.size()) - 1))];
  return v < 0 ? 0 : v;  // a step before the first point has no volume yet
}

double MySound::currentVolume() const { return envelopeOn ? envelopeAt(nowPos) : defVol; }

void MySound::startChannel() {
  load();
  if (channel_) {
    audio_.stop(channel_);
    channel_ = 0;
  }
  double volume = 0;
  if (!offFlg) {
    if (!rePlayFlg) nowPos = 0;
    if (envelopeOn)
      volume = envelopeAt(nowPos);
    else if (fadeFlg && !fadeArray.empty())
      volume = fadeArray[size_t(std::clamp(fadeCnt, 0, int(fadeArray.size()) - 1))];
    else
      volume = defVol;
  }
  double from = rePlayFlg ? suspendedPosition : startTime;
  rePlayFlg = 0;
  if (!loadedAsset_.ok()) {
    playFlg = 0;  // nothing to play: the record stays idle
    return;
  }
  // The back end never reports a stopped channel, so the notice always belongs to this play.
  uint64_t serial = ++playSerial_;
  channel_ = audio_.play(loadedAsset_, from, volume, [this, serial] { onPlayEnded(serial); });
  playFlg = channel_ ? 1 : 0;
}

void MySound::onPlayEnded(uint64_t serial) {
  if (serial != playSerial_ || !channel_) return;
  channel_ = 0;
  loop_cnt += 1;
  if (loop_cnt >= loops) {
    playFlg = 0;
    return;
  }
  startChannel();  // the next play of this start: from startTime, the envelope from step 0
}

void MySound::_play() {
  loop_cnt = 0;
  suspendedFlag = 0;
  startChannel();
}

void MySound::_stop() {
  playFlg = 0;
  suspendedFlag = 0;
  loop_cnt = 0;
  fadeFlg = 0;
  if (channel_) {
    suspendedPosition = audio_.positionMs(channel_);
    audio_.stop(channel_);
    channel_ = 0;
  }
}

void MySound::onAppSuspended() {
  int fading = fadeFlg;
  _stop();
  suspendedFlag = 1;
  fadeFlg = fading;
}

void MySound::_rePlay() {
  if (suspendedFlag != 1) return;
  suspendedFlag = 0;
  if (suspendedPosition >= 0) rePlayFlg = 1;
  _play();
}

void MySound::_stop_fade(int msec) {
  if (!channel_) {
    _stop();
    return;
  }
  fadeFlg = 1;
  fadeCnt = 0;
  fadeVol = audio_.volume(channel_);
  fadeLen = std::max(0, msec / 100);
  fadeArray.assign(size_t(fadeLen) + 1, fadeVol);
  // A fade shorter than a step has only its starting volume (and ends at the next step).
  for (int i = 1; i <= fadeLen; ++i) fadeArray[size_t(i)] = std::max(0.0, fadeVol - fadeVol / fadeLen * i);
}

void MySound::setPoint(int step, double volume) {
  load();
  envelopeOn = 1;
  if (volume < 0) volume = 0;
  volumeArr[size_t(step)] = volume;
  auto at = std::lower_bound(posArr.begin(), posArr.end(), step);
  if (at == posArr.end() || *at != step) posArr.insert(at, step);
  // Rebuild from the points' own volumes, so a long chain of segments never drifts.
  std::vector<double> pointVolumes;
  for (int p : posArr) pointVolumes.push_back(volumeArr[size_t(p)]);
  for (size_t i = 0; i + 1 < posArr.size(); ++i) {
    int a = posArr[i], b = posArr[i + 1];
    double va = pointVolumes[i], vb = pointVolumes[i + 1];
    for (int k = a; k <= b; ++k) volumeArr[size_t(k)] = std::max(0.0, va + (vb - va) / (b - a) * (k - a));
  }
  loopFlg = (posArr.size() > 2 || volumeArr.front() != volumeArr[size_t(soundLen)]) ? 1 : 0;
}

void MySound::_start_vol(double volume) {
  load();
  setPoint(0, volume);
}

void MySound::_end_vol(double volume) {
  load();
  setPoint(soundLen, volume);
}

void MySound::_insert_vol(int millisecond, double volume) {
  load();
  int step = std::max(millisecond, 100) / 100;
  setPoint(std::min(step, soundLen), volume);  // past the end it is the end point
}

void MySound::_loop() {
  if (!channel_) return;
  int s = stepOf(audio_.positionMs(channel_));
  if (s == nowPos) return;
  double now = audio_.volume(channel_);
  if (offFlg && now == 0) return;
  if (!offFlg) {
    nowPos = s;
    if (fadeFlg) {
      fadeCnt += 1;
      if (fadeCnt >= fadeLen) {
        if (onFadeEnd)
          onFadeEnd();
        else
          _stop();
        return;
      }
      audio_.setVolume(channel_, fadeArray[size_t(fadeCnt)]);
      return;
    }
    if (now == envelopeAt(nowPos)) return;
  }
  if (offFlg) {
    audio_.setVolume(channel_, 0);
    return;
  }
  audio_.setVolume(channel_, envelopeAt(nowPos));
}

void MySound::setMuted(bool muted) {
  offFlg = muted ? 1 : 0;
  if (playFlg && channel_) audio_.setVolume(channel_, muted ? 0 : currentVolume());
}

}  // namespace qm
