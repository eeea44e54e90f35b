/*
 * Turns text into sound on two threads that meet under one mutex. say() leaves a text in wanted_
 * and raises generation_; work(), on the worker, takes the text with that number, synthesizes it
 * and leaves the samples in ready_; deliver(), run as a hook of the runtime, hands them to the
 * audio. A result whose number is no longer current is dropped. playing_ is used without the lock,
 * since the worker never touches it.
 */
#include "runtime/speech/EspeakSpeech.h"

#include <espeak-ng/speak_lib.h>

#include <vector>

#include "runtime/system/DebugLog.h"
#include "runtime/system/Runtime.h"

namespace rt {

namespace {
// What one synthesis collects, and whether it is still wanted.
struct Collect {
  std::vector<short> samples;
  const std::mutex* m;
  const uint64_t* generation;
  const bool* quit;
  uint64_t mine;
  // Takes the mutex on each call, so the caller must not hold it already.
  bool abandoned() const {
    std::lock_guard<std::mutex> lock(*const_cast<std::mutex*>(m));
    return *generation != mine || *quit;
  }
};

int collect(short* wav, int count, espeak_EVENT* events) {
  auto* c = events ? static_cast<Collect*>(events->user_data) : nullptr;
  if (!c) return 0;
  // espeak-ng signals the end of a text with a null wav, which adds nothing.
  if (wav && count > 0) c->samples.insert(c->samples.end(), wav, wav + count);
  return c->abandoned() ? 1 : 0;  // 1 stops the synthesis: a newer text is waiting
}
}  // namespace

EspeakSpeech::EspeakSpeech(Audio& audio, Runtime& runtime, std::string voice)
    : audio_(audio), runtime_(runtime), voice_(std::move(voice)) {
  hook_ = runtime_.addDeliverHook([this] { deliver(); });
  worker_ = std::thread([this] { work(); });
}

EspeakSpeech::~EspeakSpeech() {
  {
    std::lock_guard<std::mutex> lock(m_);
    quit_ = true;
  }
  wake_.notify_all();
  // The lock is released by now: the worker needs it to see quit_, either in its wait or in the
  // next callback, which cuts a running synthesis short.
  worker_.join();
  if (Runtime::currentOrNull() == &runtime_) runtime_.removeDeliverHook(hook_);
  if (playing_) audio_.stop(playing_);
}

void EspeakSpeech::say(const std::string& text) {
  if (playing_) audio_.stop(playing_);  // cut off at once, not when the new samples are ready
  playing_ = 0;
  {
    std::lock_guard<std::mutex> lock(m_);
    // If text 1 is still being synthesized, this makes the number 2, and the next callback sees 2
    // != 1 and stops.
    ++generation_;
    wanted_ = text;
    ready_.reset();
  }
  wake_.notify_all();
}

void EspeakSpeech::stop() {
  if (playing_) audio_.stop(playing_);
  playing_ = 0;
  std::lock_guard<std::mutex> lock(m_);
  ++generation_;
  wanted_.reset();
  ready_.reset();
}

std::string EspeakSpeech::failure() const {
  std::lock_guard<std::mutex> lock(m_);
  return failure_;
}

void EspeakSpeech::waitIdle() {
  std::unique_lock<std::mutex> lock(m_);
  // A failed start ends the worker with wanted_ perhaps still set, so failure_ must end the wait
  // too.
  idle_.wait(lock, [this] { return (!wanted_ && !busy_) || !failure_.empty() || quit_; });
}

void EspeakSpeech::deliver() {
  std::shared_ptr<PcmBuffer> pcm;
  {
    std::lock_guard<std::mutex> lock(m_);
    if (!failure_.empty() && !failureTold_) {
      failureTold_ = true;
      DebugLog::write("self-voicing: " + failure_ + "; nothing is read aloud");
    }
    if (ready_ && readyGeneration_ == generation_) pcm = std::move(ready_);
    ready_.reset();
  }
  if (!pcm) return;
  if (playing_) audio_.stop(playing_);
  playing_ = audio_.playPcm(std::move(pcm), 1.0);
}

void EspeakSpeech::work() {
  auto fail = [this](const std::string& why) {
    std::lock_guard<std::mutex> lock(m_);
    failure_ = why;
    idle_.notify_all();
  };
  // Samples come back to us instead of going to a device of espeak-ng's own.
  int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) return fail("espeak-ng could not start (is espeak-ng-data installed?)");
  if (espeak_SetVoiceByName(voice_.c_str()) != EE_OK) {
    espeak_Terminate();
    return fail("espeak-ng has no voice \"" + voice_ + "\"");
  }
  espeak_SetSynthCallback(&collect);
  for (;;) {
    std::string text;
    uint64_t mine = 0;
    {
      std::unique_lock<std::mutex> lock(m_);
      busy_ = false;
      idle_.notify_all();
      wake_.wait(lock, [this] { return quit_ || wanted_.has_value(); });
      if (quit_) break;
      text = std::move(*wanted_);
      wanted_.reset();
      mine = generation_;
      busy_ = true;
    }
    Collect c{{}, &m_, &generation_, &quit_, mine};
    // The size counts the closing zero byte. In synchronous mode the call returns only after the
    // last callback, so c may live on the stack.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &c);
    if (c.abandoned() || c.samples.empty()) continue;
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sampleRate = rate;
    pcm->samples.reserve(c.samples.size() * 2);
    for (short s : c.samples) {
      // Maps 16-bit samples to -1.0 up to just under 1.0: -32768 gives -1.0, 16384 gives 0.5.
      float v = float(s) / 32768.0f;
      pcm->samples.push_back(v);  // the voice is mono: the same on both sides
      pcm->samples.push_back(v);
    }
    std::lock_guard<std::mutex> lock(m_);
    // say() or stop() may have come in since the check above let go of the lock.
    if (generation_ != mine) continue;
    ready_ = std::move(pcm);
    readyGeneration_ = mine;
  }
  {
    std::lock_guard<std::mutex> lock(m_);
    busy_ = false;
  }
  idle_.notify_all();
  espeak_Terminate();
}

}  // namespace rt
