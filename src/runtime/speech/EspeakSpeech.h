// Speech through espeak-ng's Mandarin voice. A worker thread of its own starts the library (which
// takes a moment) and turns each text into samples, which play through the game's own sound back
// end between frames: speech is silent wherever the game's sound is, and no frame waits for the
// voice. A newer text replaces one not yet spoken and cuts off the one playing. When the library
// cannot start, it says nothing and failure() tells why.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "runtime/audio/Audio.h"
#include "runtime/audio/PcmSource.h"
#include "runtime/speech/Speech.h"

namespace rt {

class Runtime;

class EspeakSpeech : public Speech {
 public:
  EspeakSpeech(Audio& audio, Runtime& runtime, std::string voice = "cmn");
  ~EspeakSpeech() override;
  EspeakSpeech(const EspeakSpeech&) = delete;
  EspeakSpeech& operator=(const EspeakSpeech&) = delete;

  void say(const std::string& text) override;
  void stop() override;
  const char* name() const override { return "espeak-ng"; }
  // Why the voice cannot speak: "" while it can (or is still starting).
  std::string failure() const;
  // Blocks until the worker has nothing left to do (tests only).
  void waitIdle();

 private:
  void work();
  void deliver();  // on the game's thread, between frames

  Audio& audio_;
  Runtime& runtime_;
  std::string voice_;
  uint64_t hook_ = 0;
  ChannelId playing_ = 0;
  bool failureTold_ = false;

  mutable std::mutex m_;
  std::condition_variable wake_, idle_;
  std::optional<std::string> wanted_;  // the text the worker is to speak next
  uint64_t generation_ = 0;            // counts say() and stop(): samples of an older one are dropped
  std::shared_ptr<PcmBuffer> ready_;
  uint64_t readyGeneration_ = 0;
  bool busy_ = false;
  bool quit_ = false;
  std::string failure_;
  std::thread worker_;  // last: started when everything above exists
};

}  // namespace rt
