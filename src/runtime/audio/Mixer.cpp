/*
 * Mixes the channels into one stereo float stream and limits its peaks. The control calls only
 * change channel state, under the same mutex that render() holds while mixing. A channel that runs
 * out is marked ended and its id queued; it stays in the map until takeFinished() collects it or
 * stop() drops it. A channel stopped while playing fades out first, is erased by render() and is
 * never reported as finished.
 */
#include "runtime/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/Audio.h"

namespace rt {

namespace {
constexpr int kBlock = 1024;
constexpr double kRampMs = 5;  // gain changes and stops glide this long: no zipper noise, no clicks
}  // namespace

// The limiter's release has a time constant of 0.15 s; at 48000 Hz that closes about 0.00014 of
// the gap per sample.
Mixer::Mixer(int sampleRate)
    : rate_(sampleRate), scratch_(size_t(kBlock) * 2), release_(float(1.0 - std::exp(-1.0 / (0.15 * sampleRate)))) {}

void Mixer::rampTo(Channel& c, float target, int frames) {
  c.target = target;
  if (frames <= 0) {
    c.gain = target;
    c.rampLeft = 0;
    return;
  }
  c.rampLeft = frames;
  c.step = (target - c.gain) / float(frames);
}

uint64_t Mixer::start(std::unique_ptr<PcmSource> source, int64_t startFrame, double gain) {
  std::lock_guard lock(mutex_);
  uint64_t id = next_++;
  Channel& c = channels_[id];
  c.source = std::move(source);
  c.frame = startFrame;
  float g = float(Audio::clampVolume(gain));
  // Starting inside a sound (a resume) fades in briefly; from the top the attack is the sound's own.
  c.gain = startFrame > 0 ? 0.0f : g;
  rampTo(c, g, startFrame > 0 ? int(rate_ * kRampMs / 1000) : 0);
  return id;
}

void Mixer::stop(uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = channels_.find(id);
  if (it == channels_.end()) return;
  // An ended channel is no longer mixed, so no fade could run. Its id must leave finished_ too, or
  // takeFinished() would report a stopped sound.
  if (it->second.ended) {
    channels_.erase(it);
    std::erase(finished_, id);
    return;
  }
  it->second.stopping = true;
  rampTo(it->second, 0.0f, int(rate_ * kRampMs / 1000));
}

void Mixer::setGain(uint64_t id, double gain) {
  std::lock_guard lock(mutex_);
  auto it = channels_.find(id);
  // A new ramp here would turn a stopping channel back up.
  if (it == channels_.end() || it->second.stopping) return;
  rampTo(it->second, float(Audio::clampVolume(gain)), int(rate_ * kRampMs / 1000));
}

double Mixer::positionMs(uint64_t id) const {
  std::lock_guard lock(mutex_);
  auto it = channels_.find(id);
  if (it == channels_.end() || it->second.stopping) return 0;
  return double(it->second.frame) * 1000.0 / rate_;
}

std::vector<uint64_t> Mixer::takeFinished() {
  std::lock_guard lock(mutex_);
  std::vector<uint64_t> out;
  out.swap(finished_);
  for (uint64_t id : out) channels_.erase(id);
  return out;
}

size_t Mixer::channelCount() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (auto& [id, c] : channels_) n += c.stopping ? 0 : 1;
  return n;
}

void Mixer::mixChannel(Channel& c, float* out, int frames) {
  int n = c.source->read(scratch_.data(), frames);
  for (int i = 0; i < n; ++i) {
    if (c.rampLeft > 0) {
      c.gain += c.step;
      // Landing exactly on the target removes the rounding error of the added steps.
      if (--c.rampLeft == 0) c.gain = c.target;
    }
    out[i * 2] += scratch_[size_t(i) * 2] * c.gain;
    out[i * 2 + 1] += scratch_[size_t(i) * 2 + 1] * c.gain;
  }
  c.frame += n;
  // A short read is the end signal, so a source must fill the whole request until its sound is
  // over.
  if (n < frames) c.ended = true;
}

void Mixer::render(float* out, int frames) {
  std::lock_guard lock(mutex_);
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  for (int done = 0; done < frames;) {
    int n = std::min(kBlock, frames - done);
    float* dst = out + size_t(done) * 2;
    for (auto it = channels_.begin(); it != channels_.end();) {
      Channel& c = it->second;
      if (!c.ended) mixChannel(c, dst, n);
      if (c.stopping && (c.rampLeft == 0 || c.ended)) {
        it = channels_.erase(it);
        continue;
      }
      // An ended channel can stay through many blocks; the search keeps its id from being queued
      // twice.
      if (c.ended && !c.stopping && std::find(finished_.begin(), finished_.end(), it->first) == finished_.end())
        finished_.push_back(it->first);
      ++it;
    }
    done += n;
  }
  // Peak limiter: instant attack, so no sample ever passes the ceiling; slow release.
  for (int i = 0; i < frames; ++i) {
    float peak = std::max(std::fabs(out[i * 2]), std::fabs(out[i * 2 + 1]));
    float need = peak > kCeiling ? kCeiling / peak : 1.0f;
    // A needed drop applies at once, a rise only bit by bit: a peak at twice kCeiling brings the
    // gain to 0.5 or less in that same sample.
    limiterGain_ = std::min(need, limiterGain_ + (1.0f - limiterGain_) * release_);
    out[i * 2] = std::clamp(out[i * 2] * limiterGain_, -kCeiling, kCeiling);
    out[i * 2 + 1] = std::clamp(out[i * 2 + 1] * limiterGain_, -kCeiling, kCeiling);
  }
}

}  // namespace rt
