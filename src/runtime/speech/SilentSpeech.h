// The back end for machines without a voice (no espeak-ng, headless runs): it says nothing.
#pragma once

#include "runtime/speech/Speech.h"

namespace rt {

class SilentSpeech : public Speech {
 public:
  void say(const std::string&) override {}
  void stop() override {}
  const char* name() const override { return "silent"; }
};

}  // namespace rt
