#include "runtime/sdl/SdlAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "runtime/audio/AudioLog.h"
#include "runtime/audio/Mixer.h"
#include "runtime/audio/OggFile.h"
#include "runtime/audio/PcmCache.h"

namespace rt {

namespace {

// Longer sounds are always decoded as they play, so a long piece of music costs its compressed
// size only; shorter ones are decoded whole on the cache's worker after their first play.
constexpr double kStreamFromMs = 8000;
// Decoded effects are bounded to the longest few: 6 MiB is 17 s of stereo at 44.1 kHz.
constexpr size_t kPcmCacheBytes = size_t(6) << 20;

// While SDL probes for a device, ALSA's own error handler prints a line to stderr for each one it
// tries and cannot open; the outcome is told once by the caller instead. SDL loads ALSA itself, so
// the handler is reached through the library already loaded (or loadable), without linking it.
class QuietAlsa {
 public:
  QuietAlsa() {
    lib_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib_) set_ = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
    if (set_) set_(&quiet);
  }
  ~QuietAlsa() {
    if (set_) set_(nullptr);  // ALSA's default handler again
    if (lib_) dlclose(lib_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  // snd_lib_error_handler_t: (file, line, function, err, fmt, ...)
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static void quiet(const char*, int, const char*, int, const char*, ...) {}
  void* lib_ = nullptr;
  SetHandler set_ = nullptr;
};

}  // namespace

struct SdlAudio::Impl {
  struct Asset {
    std::string path;
    OggFile::Info info;
    std::shared_ptr<const OggFile> file;  // read on the first play
  };
  struct Channel {
    double volume;
    EndListener onEnd;
  };

  std::string soundDir;
  SDL_AudioDeviceID device = 0;
  std::unique_ptr<Mixer> mixer;
  std::unique_ptr<PcmCache> cache;
  std::map<std::string, SoundAsset> byName;
  std::vector<Asset> assets;  // id − 1
  std::map<ChannelId, Channel> channels;

  static void callback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(user);
    mixer->render(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
  }

  ~Impl() {
    if (device) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

SdlAudio::SdlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudio::~SdlAudio() = default;

std::unique_ptr<SdlAudio> SdlAudio::open(std::string soundDir, Status* status, int sampleRate) {
  QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (status) *status = Status::error(std::string("no audio driver: ") + SDL_GetError());
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->soundDir = std::move(soundDir);
  impl->mixer = std::make_unique<Mixer>(sampleRate);
  impl->cache = std::make_unique<PcmCache>(kPcmCacheBytes, sampleRate);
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
  SDL_PauseAudioDevice(impl->device, 0);
  if (status) *status = Status::success();
  return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(impl)));
}

int SdlAudio::sampleRate() const { return impl_->mixer->sampleRate(); }

PcmCache& SdlAudio::pcmCache() { return *impl_->cache; }

std::string SdlAudio::driverName() const {
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "";
}

// Loading only reads the file's rate and length; nothing is decoded before a sound is played.
SoundAsset SdlAudio::load(const std::string& name) {
  if (auto it = impl_->byName.find(name); it != impl_->byName.end()) return it->second;
  Impl::Asset asset;
  asset.path = impl_->soundDir + "/" + name + ".ogg";
  Status status = Status::success();
  if (!OggFile::probe(asset.path, asset.info, &status)) {
    audioDebug(status.message());
    return {};
  }
  impl_->assets.push_back(std::move(asset));
  SoundAsset out{int(impl_->assets.size()), impl_->assets.back().info.lengthMs()};
  impl_->byName[name] = out;
  return out;
}

ChannelId SdlAudio::play(const SoundAsset& asset, double offsetMs, double volume, EndListener onEnd) {
  if (asset.id <= 0 || asset.id > int(impl_->assets.size())) return 0;
  Impl::Asset& a = impl_->assets[size_t(asset.id) - 1];
  if (!a.file) {
    Status status = Status::success();
    a.file = OggFile::open(a.path, &status);
    if (!a.file) {
      audioDebug(status.message());
      return 0;
    }
  }
  int rate = impl_->mixer->sampleRate();
  int64_t start = int64_t(std::llround(std::max(0.0, offsetMs) * rate / 1000.0));
  std::unique_ptr<PcmSource> source;
  if (a.file->sampleRate() != rate) {
    // Cannot be streamed at the device's rate: resampled whole, now (none of ours is like this).
    source = std::make_unique<MemoryPcmSource>(impl_->cache->get(a.file), start);
  } else if (a.file->lengthMs() >= kStreamFromMs) {
    source = a.file->stream(start);
  } else if (auto pcm = impl_->cache->find(a.file)) {
    source = std::make_unique<MemoryPcmSource>(std::move(pcm), start);
  } else {
    // Not decoded yet (now queued): this play decodes as it goes, with the same samples.
    source = a.file->stream(start);
  }
  double v = clampVolume(volume);
  ChannelId id = impl_->mixer->start(std::move(source), start, v);
  impl_->channels[id] = Impl::Channel{v, std::move(onEnd)};
  return id;
}

ChannelId SdlAudio::playPcm(std::shared_ptr<const PcmBuffer> pcm, double volume) {
  if (!pcm || pcm->sampleRate <= 0 || pcm->frames() == 0) return 0;
  int rate = impl_->mixer->sampleRate();
  if (pcm->sampleRate != rate) {
    // Speech comes at its synthesiser's rate: brought to the device's by linear steps, enough for a voice.
    auto out = std::make_shared<PcmBuffer>();
    out->sampleRate = rate;
    int64_t in = pcm->frames();
    int64_t n = in * rate / pcm->sampleRate;
    out->samples.resize(size_t(n) * 2);
    for (int64_t i = 0; i < n; ++i) {
      double at = double(i) * pcm->sampleRate / rate;
      int64_t a = std::min<int64_t>(int64_t(at), in - 1), b = std::min<int64_t>(a + 1, in - 1);
      float t = float(at - double(a));
      for (int ch = 0; ch < 2; ++ch)
        out->samples[size_t(i) * 2 + ch] =
            pcm->samples[size_t(a) * 2 + ch] * (1 - t) + pcm->samples[size_t(b) * 2 + ch] * t;
    }
    pcm = std::move(out);
  }
  double v = clampVolume(volume);
  ChannelId id = impl_->mixer->start(std::make_unique<MemoryPcmSource>(std::move(pcm), 0), 0, v);
  impl_->channels[id] = Impl::Channel{v, nullptr};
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
  if (impl_->channels.erase(channel)) impl_->mixer->stop(channel);
}

bool SdlAudio::active(ChannelId channel) const { return impl_->channels.count(channel) > 0; }

void SdlAudio::deliverEnded() {
  for (uint64_t id : impl_->mixer->takeFinished()) {
    auto it = impl_->channels.find(id);
    if (it == impl_->channels.end()) continue;
    EndListener fn = std::move(it->second.onEnd);
    impl_->channels.erase(it);
    if (fn) fn();
  }
}

}  // namespace rt
