// The stand-in parent a symbol is shown in: it plays the part of the scene or view that would hold
// the symbol, so "call @parent …" and "call @scene …" reach it and are recorded. It has no timeline.
#pragma once

#include "CallRecorder.h"
#include "runtime/display/MovieClip.h"

namespace qm {

class RecordingHost : public rt::MovieClip {
 public:
  // The stand-in's own symbol: one child, "viewed", an instance of the symbol shown.
  static constexpr const char* kSymbol = "@viewer";
  static constexpr const char* kViewedChild = "viewed";

  RecordingHost(const rt::SymbolDef& def, const CallRecorder& recorder) : MovieClip(def), recorder_(recorder) {}
  const rt::OperationTable& operations() const override { return recorder_.table(); }
  bool isScene() const override { return true; }
  std::string describe() const override { return "the stand-in parent"; }

  rt::MovieClip& viewed() const { return child<rt::MovieClip>(kViewedChild); }

 private:
  const CallRecorder& recorder_;
};

}  // namespace qm
