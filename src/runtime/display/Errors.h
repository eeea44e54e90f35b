// Misuse of the runtime inside the program (a missing child a class needs, an unknown operation,
// a bad frame). Data problems (files, replies) are reported by results, never by these.
#pragma once

#include <stdexcept>
#include <string>

namespace rt {

class ProgrammingError : public std::logic_error {
 public:
  explicit ProgrammingError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace rt
