/*
 * Plays sounds as bookkeeping against the clock. load() gives a name its length and an id, play()
 * opens a channel stamped with the current time, and positions are worked out from that stamp when
 * asked for. Nothing ends by itself: a finished channel stays until deliverEnded() removes it and
 * calls its listener.
 */
#include "runtime/headless/NullAudio.h"

#include <algorithm>
#include <vector>

#include "runtime/audio/AudioLog.h"
#include "runtime/audio/OggFile.h"

namespace rt {

NullAudio::NullAudio(const Clock& clock, std::string soundDir) : clock_(clock), soundDir_(std::move(soundDir)) {}

void NullAudio::defineAsset(const std::string& name, double lengthMs) {
  defined_[name] = lengthMs;
  // Dropping the cached asset makes the next load() use the new length under a new id.
  assets_.erase(name);
}

SoundAsset NullAudio::load(const std::string& name) {
  if (auto it = assets_.find(name); it != assets_.end()) return it->second;
  double length = -1;
  if (auto d = defined_.find(name); d != defined_.end()) {
    length = d->second;
  } else if (!soundDir_.empty()) {
    Status status = Status::success();
    OggFile::Info info;
    if (OggFile::probe(soundDir_ + "/" + name + ".ogg", info, &status))
      length = info.lengthMs();
    else
      audioDebug(status.message());
  }
  if (length < 0) return {};
  // Entries of lengths_ are not removed, so size plus one is an unused id, starting at 1.
  SoundAsset asset{int(lengths_.size()) + 1, length};
  lengths_[asset.id] = length;
  assets_[name] = asset;
  ++loads_;
  return asset;
}

ChannelId NullAudio::play(const SoundAsset& asset, double offsetMs, double volume, EndListener onEnd) {
  auto it = lengths_.find(asset.id);
  // Channel ids start at 1, so 0 can mean that nothing was started.
  if (it == lengths_.end()) return 0;
  ChannelId id = next_++;
  channels_[id] =
      Channel{clock_.nowMs(), std::clamp(offsetMs, 0.0, it->second), it->second, clampVolume(volume), std::move(onEnd)};
  return id;
}

double NullAudio::positionOf(const Channel& c) const {
  // Started at offset 200 with the clock at 1000, a channel stands at 700 when the clock reads
  // 1500.
  return std::min(c.lengthMs, c.offsetMs + (clock_.nowMs() - c.startClockMs));
}

double NullAudio::positionMs(ChannelId channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? 0 : positionOf(it->second);
}

double NullAudio::volume(ChannelId channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? 0 : it->second.volume;
}

void NullAudio::setVolume(ChannelId channel, double volume) {
  if (auto it = channels_.find(channel); it != channels_.end()) it->second.volume = clampVolume(volume);
}

void NullAudio::stop(ChannelId channel) { channels_.erase(channel); }

void NullAudio::deliverEnded() {
  std::vector<ChannelId> ended;
  for (auto& [id, c] : channels_)
    if (positionOf(c) >= c.lengthMs) ended.push_back(id);
  // One at a time: a listener may start plays or stop a channel whose notice is still to come.
  for (ChannelId id : ended) {
    auto it = channels_.find(id);
    if (it == channels_.end()) continue;
    // The listener is moved out and the channel erased first, so during the call the channel is
    // already inactive.
    EndListener fn = std::move(it->second.onEnd);
    channels_.erase(it);
    if (fn) fn();
  }
}

}  // namespace rt
