// A clip of the symbol viewer: built from its symbol like any clip, but with no game class behind
// it, so the operations scripts call on it are recorded (CallRecorder), never run.
#pragma once

#include "CallRecorder.h"
#include "runtime/display/MovieClip.h"

namespace qm {

class RecordingClip : public rt::MovieClip {
 public:
  RecordingClip(const rt::SymbolDef& def, const CallRecorder& recorder) : MovieClip(def), recorder_(recorder) {}
  const rt::OperationTable& operations() const override { return recorder_.table(); }

 private:
  const CallRecorder& recorder_;
};

}  // namespace qm
