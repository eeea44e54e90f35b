/*
 * Goes through every frame script in the library once and gives each called operation that the
 * clips' own table lacks a handler that writes the call down as text.
 */
#include "CallRecorder.h"

#include "runtime/display/MovieClip.h"

namespace qm {

CallRecorder::CallRecorder(const rt::Library& library) : table_(&rt::MovieClip::operationTable()) {
  for (const std::string& name : library.symbolNames())
    for (const auto& [frame, commands] : library.symbol(name).scripts)
      for (const rt::ScriptCommand& c : commands)
        if (c.op == rt::ScriptCommand::Op::Call && !rt::MovieClip::operationTable().find(c.operation))
          table_.add(c.operation, [this, op = c.operation](rt::DisplayObject& self, const rt::OperationArgs& args) {
            record(self, op, args);
          });
}

void CallRecorder::record(const rt::DisplayObject& target, const std::string& operation,
                          const rt::OperationArgs& args) {
  std::string line = operation;
  for (const std::string& a : args) line += " " + a;
  calls_.push_back(line + " on " + target.describe());
  // Only the latest calls are kept: the 51st pushes out the first.
  if (calls_.size() > kKeptCalls) calls_.erase(calls_.begin());
}

}  // namespace qm
