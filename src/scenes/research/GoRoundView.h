// The meeting's preparation after the research ends: a meter fills while the evening comes on, and
// once it is full a button leads to the night meeting.
#pragma once

#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class GoRoundView : public rt::MovieClip {
 public:
  GoRoundView();
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void showGoRoundView();
  void startLoad();
  void finishLoad();
  void onGoRoundButton();

 private:
  bool registered_ = false;
};

}  // namespace qm
