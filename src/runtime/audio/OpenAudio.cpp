/*
 * Tries SDL first and falls through to the null back end, so the caller gets a usable Audio either
 * way; a failed open costs one line on stderr.
 */
#include "runtime/audio/OpenAudio.h"

#include <cstdio>

#include "runtime/audio/AudioLog.h"
#include "runtime/headless/NullAudio.h"
#include "runtime/sdl/SdlAudio.h"
#include "runtime/system/Runtime.h"

namespace rt {

std::unique_ptr<Audio> openAudio(Runtime& runtime, const AudioSettings& settings) {
  std::string soundDir = settings.assetsDir + "/sound";
  std::unique_ptr<Audio> audio;
  if (!settings.headless) {
    Status status = Status::success();
    if (auto sdl = SdlAudio::open(soundDir, &status)) {
      audioDebug("device open on driver " + sdl->driverName() + " at " + std::to_string(sdl->sampleRate()) + " Hz");
      audio = std::move(sdl);
    } else {
      // Told once, in one line: a machine without sound is no fault of the game's.
      std::fprintf(stderr, "quillmere: %s; playing without sound\n", status.message().c_str());
    }
  }
  if (!audio) audio = std::make_unique<NullAudio>(runtime.clock(), soundDir);
  // The hook captures the back end's raw pointer; ~Audio() removes it if this runtime is still the
  // current one.
  audio->attachTo(runtime);
  return audio;
}

}  // namespace rt
