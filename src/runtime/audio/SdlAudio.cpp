/*
 * Plays named Ogg files through one SDL device, whose callback thread pulls its samples from a
 * software mixer. load() turns a name into an asset id, play() makes a source from that asset and
 * starts it on the mixer, and the mixer's channel id doubles as the ChannelId. The maps here take
 * no lock and belong to the game's thread; only the mixer is shared with the device thread. A play
 * that ran out stays in the channel map until deliverEnded() collects it.
 */
#include "runtime/audio/SdlAudio.h"

#include <SDL.h>

#include <cmath>
#include <map>
#include <vector>

#include "runtime/audio/AudioLog.h"
#include "runtime/audio/Mixer.h"
#include "runtime/audio/OggFile.h"

namespace rt {

namespace {

// Longer sounds are decoded as they play, so a long piece of music costs its compressed size only.
constexpr double kStreamFromMs = 8000;

// Linear resampling, for the rare asset not at the device rate (ours all are).
std::shared_ptr<PcmBuffer> resample(const PcmBuffer& in, int rate) {
  auto out = std::make_shared<PcmBuffer>();
  out->sampleRate = rate;
  // The frame count is scaled by the rate ratio and rounded down: 22050 frames at 22050 Hz become
  // 44100 at 44100 Hz, with a step of 0.5.
  int64_t n = in.frames() * rate / std::max(1, in.sampleRate);
  out->samples.resize(size_t(n) * 2);
  double step = double(in.sampleRate) / rate;
  for (int64_t i = 0; i < n; ++i) {
    double p = double(i) * step;
    int64_t a = int64_t(p);
    // The right neighbour is held at the last input frame: with 4 frames in and p = 3.5, a and b
    // are both 3.
    int64_t b = std::min(a + 1, in.frames() - 1);
    float f = float(p - double(a));
    for (int ch = 0; ch < 2; ++ch)
      out->samples[size_t(i) * 2 + ch] = in.samples[size_t(a) * 2 + ch] * (1 - f) + in.samples[size_t(b) * 2 + ch] * f;
  }
  return out;
}

}  // namespace

struct SdlAudio::Impl {
  struct Asset {
    std::shared_ptr<const OggFile> file;  // streamed from when pcm is empty
    std::shared_ptr<const PcmBuffer> pcm;
    double lengthMs;
  };
  struct Channel {
    double volume;
    EndListener onEnd;
  };

  std::string soundDir;
  SDL_AudioDeviceID device = 0;
  std::unique_ptr<Mixer> mixer;
  std::map<std::string, SoundAsset> byName;
  std::vector<Asset> assets;  // id − 1
  std::map<ChannelId, Channel> channels;

  static void callback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(user);
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes ask for 1024 frames.
    mixer->render(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
  }

  ~Impl() {
    // Closing the device ends the callbacks, which use the mixer through a raw pointer; the mixer
    // itself is destroyed only after this body.
    if (device) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

SdlAudio::SdlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudio::~SdlAudio() = default;

std::unique_ptr<SdlAudio> SdlAudio::open(std::string soundDir, Status* status, int sampleRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (status) *status = Status::error(std::string("no audio driver: ") + SDL_GetError());
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->soundDir = std::move(soundDir);
  impl->mixer = std::make_unique<Mixer>(sampleRate);
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Impl::callback;
  want.userdata = impl->mixer.get();
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts our format to the device's behind the scenes.
  impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (impl->device == 0) {
    if (status) *status = Status::error(std::string("no audio device: ") + SDL_GetError());
    return nullptr;  // Impl's destructor quits the subsystem
  }
  // SDL opens a device paused, so the callback starts from here on.
  SDL_PauseAudioDevice(impl->device, 0);
  if (status) *status = Status::success();
  return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(impl)));
}

int SdlAudio::sampleRate() const { return impl_->mixer->sampleRate(); }

std::string SdlAudio::driverName() const {
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "";
}

SoundAsset SdlAudio::load(const std::string& name) {
  // Only successful loads are remembered; a name that failed is looked for on disk again at the
  // next call.
  if (auto it = impl_->byName.find(name); it != impl_->byName.end()) return it->second;
  Status status = Status::success();
  auto file = OggFile::open(impl_->soundDir + "/" + name + ".ogg", &status);
  if (!file) {
    audioDebug(status.message());
    return {};
  }
  Impl::Asset asset{file, nullptr, file->lengthMs()};
  int rate = impl_->mixer->sampleRate();
  // A stream runs at the file's own rate and the mixer does not resample, so a file at another
  // rate is decoded whole, however long. At the mixer's rate, 7999 ms is decoded and 8000 ms is
  // streamed.
  if (file->sampleRate() != rate || file->lengthMs() < kStreamFromMs) {
    std::shared_ptr<PcmBuffer> pcm = file->decode();
    if (pcm->sampleRate != rate) pcm = resample(*pcm, rate);
    asset.lengthMs = double(pcm->frames()) * 1000.0 / rate;
    asset.pcm = std::move(pcm);
    asset.file.reset();
  }
  impl_->assets.push_back(std::move(asset));
  // The id is the new size, one more than the index, which leaves 0 to mean not loaded.
  SoundAsset out{int(impl_->assets.size()), impl_->assets.back().lengthMs};
  impl_->byName[name] = out;
  return out;
}

ChannelId SdlAudio::play(const SoundAsset& asset, double offsetMs, double volume, EndListener onEnd) {
  if (asset.id <= 0 || asset.id > int(impl_->assets.size())) return 0;
  const Impl::Asset& a = impl_->assets[size_t(asset.id) - 1];
  int rate = impl_->mixer->sampleRate();
  // Negative offsets count as 0; 250 ms at 44100 Hz is frame 11025.
  int64_t start = int64_t(std::llround(std::max(0.0, offsetMs) * rate / 1000.0));
  std::unique_ptr<PcmSource> source;
  if (a.pcm)
    source = std::make_unique<MemoryPcmSource>(a.pcm, start);
  else
    source = a.file->stream(start);
  double v = clampVolume(volume);
  // The source may run out before the next line stores the channel; its end then waits in the
  // mixer until deliverEnded() asks for it.
  ChannelId id = impl_->mixer->start(std::move(source), start, v);
  impl_->channels[id] = Impl::Channel{v, std::move(onEnd)};
  return id;
}

double SdlAudio::positionMs(ChannelId channel) const {
  return impl_->channels.count(channel) ? impl_->mixer->positionMs(channel) : 0;
}

double SdlAudio::volume(ChannelId channel) const {
  auto it = impl_->channels.find(channel);
  return it == impl_->channels.end() ? 0 : it->second.volume;
}

void SdlAudio::setVolume(ChannelId channel, double volume) {
  auto it = impl_->channels.find(channel);
  if (it == impl_->channels.end()) return;
  it->second.volume = clampVolume(volume);
  impl_->mixer->setGain(channel, it->second.volume);
}

void SdlAudio::stop(ChannelId channel) {
  // Erasing the entry drops the listener too, so onEnd cannot run after a stop, and a second stop
  // does nothing.
  if (impl_->channels.erase(channel)) impl_->mixer->stop(channel);
}

bool SdlAudio::active(ChannelId channel) const { return impl_->channels.count(channel) > 0; }

void SdlAudio::deliverEnded() {
  for (uint64_t id : impl_->mixer->takeFinished()) {
    auto it = impl_->channels.find(id);
    // A listener called earlier in this loop may have stopped this channel.
    if (it == impl_->channels.end()) continue;
    // The listener is moved out and the entry erased before the call, so it finds its channel
    // inactive and may itself start or stop plays.
    EndListener fn = std::move(it->second.onEnd);
    impl_->channels.erase(it);
    if (fn) fn();
  }
}

}  // namespace rt
