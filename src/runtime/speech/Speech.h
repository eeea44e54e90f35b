// Reading text aloud: the door the game's self-voicing speaks through. A back end never makes the
// caller wait — speaking, and starting the voice, happen elsewhere — and a new text cuts off the
// one being said. Which back end runs is the platform's choice (OpenSpeech.h); the game only says.
#pragma once

#include <string>

namespace rt {

class Speech {
 public:
  virtual ~Speech() = default;
  // Starts saying `text` (UTF-8), cutting off whatever is being said.
  virtual void say(const std::string& text) = 0;
  // Stops speaking.
  virtual void stop() = 0;
  // A short name for the log: "espeak-ng", "silent", "recording".
  virtual const char* name() const = 0;
};

}  // namespace rt
