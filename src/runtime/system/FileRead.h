// Reading a whole file that comes from outside the program (story, scripts, settings, saves,
// pictures): regular files only, and never more than a size the caller states, so that a FIFO, a
// device or an endless file is refused instead of hanging the game or filling memory. It does not
// interpret the bytes.
#pragma once

#include <cstddef>
#include <string>

namespace rt {

struct ReadResult {
  enum class State { Read, Missing, Failed };
  State state = State::Missing;
  std::string bytes;      // the whole file when state is Read
  std::string message;    // why, when state is Failed (names the path)
  bool notAFile = false;  // Failed because a folder, device, pipe or socket has the name
};

// `what` names the kind of file in messages ("story file", "input script").
ReadResult readRegularFile(const std::string& path, size_t maxBytes, const std::string& what = "file");

// "16 MiB", "64 KiB", "200 bytes": sizes as messages state them.
std::string byteSizeText(size_t bytes);

}  // namespace rt
