// What a symbol shown on its own calls on the classes it would live in: every operation that any
// frame script of the library names answers here by being written down instead of run. It knows
// no game class, so the viewer and the contact sheet show layouts exactly as the files describe them.
#pragma once

#include <string>
#include <vector>

#include "runtime/display/Operations.h"
#include "runtime/library/Library.h"

namespace qm {

class CallRecorder {
 public:
  static constexpr size_t kKeptCalls = 50;

  // Collects the operation names the library's scripts call (the clips' own operations still run).
  explicit CallRecorder(const rt::Library& library);
  CallRecorder(const CallRecorder&) = delete;
  CallRecorder& operator=(const CallRecorder&) = delete;

  // The table recording clips and their stand-in parent answer with.
  const rt::OperationTable& table() const { return table_; }
  // The latest calls, oldest first, as "finishShowView on symbol 'ConfirmPopup'".
  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  void record(const rt::DisplayObject& target, const std::string& operation, const rt::OperationArgs& args);

  rt::OperationTable table_;
  std::vector<std::string> calls_;
};

}  // namespace qm
