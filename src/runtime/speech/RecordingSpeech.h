// A back end for tests: it keeps what it was asked to say, in order, and says nothing.
#pragma once

#include <string>
#include <vector>

#include "runtime/speech/Speech.h"

namespace rt {

class RecordingSpeech : public Speech {
 public:
  void say(const std::string& text) override { said.push_back(text); }
  void stop() override { said.push_back("(stop)"); }
  const char* name() const override { return "recording"; }

  std::vector<std::string> said;
};

}  // namespace rt
