// Outcome of loading, parsing or a system call: ok, or a message meant for a person, with the
// system's error number when the failure came from one (so that callers can tell a full disk from a
// read-only folder without reading the message).
#pragma once

#include <string>
#include <utility>

namespace rt {

class Status {
 public:
  static Status success() { return Status(); }
  static Status error(std::string message, int systemError = 0) {
    Status s(std::move(message));
    s.systemError_ = systemError;
    return s;
  }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }
  // errno of the failing call; 0 when there was none or it is not known.
  int systemError() const { return systemError_; }

 private:
  Status() = default;
  explicit Status(std::string m) : failed_(true), message_(std::move(m)) {}
  bool failed_ = false;
  std::string message_;
  int systemError_ = 0;
};

}  // namespace rt
