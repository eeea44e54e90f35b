/*
 * Returns a Speech that the caller owns, never null, chosen by `quiet` first and then by
 * QM_HAVE_ESPEAK.
 */
#include "runtime/speech/OpenSpeech.h"

#include "runtime/speech/SilentSpeech.h"
#include "runtime/system/DebugLog.h"
#ifdef QM_HAVE_ESPEAK
#include "runtime/speech/EspeakSpeech.h"
#endif

namespace rt {

std::unique_ptr<Speech> openSpeech(Audio& audio, Runtime& runtime, bool quiet) {
  // Tested first, so a quiet run starts no worker thread and logs nothing about a missing voice.
  if (quiet) return std::make_unique<SilentSpeech>();
#ifdef QM_HAVE_ESPEAK
  return std::make_unique<EspeakSpeech>(audio, runtime);
#else
  (void)audio;
  (void)runtime;
  DebugLog::write("self-voicing: built without espeak-ng; nothing is read aloud");
  return std::make_unique<SilentSpeech>();
#endif
}

}  // namespace rt
