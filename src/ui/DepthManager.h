// The depth meter of a scroll view: a knob on a track showing the position, moved by a drag along
// the track, with optional up and down buttons that move 5 % of the travel per tap.
#pragma once

#include <limits>

#include "runtime/display/DisplayObject.h"
#include "ui/MyClickManager.h"

namespace qm {

class MyScroll;

class DepthManager {
 public:
  DepthManager(MyClickManager& clicks, rt::DisplayObject* _sign, rt::DisplayObject* depthEventArea, MyScroll* monitor);
  ~DepthManager();

  void addUpDownBtn(rt::DisplayObject* up_btn, rt::DisplayObject* down_btn);
  void synchroDepth(double percents);
  void _remove();

  rt::DisplayObject* myBar = nullptr;
  rt::DisplayObject* depthEventArea = nullptr;
  MyScroll* myMonitor = nullptr;
  double MIN_Y = 0, MAX_Y = 0, DISTANCE = 0;
  rt::DisplayObject* myUpBtn = nullptr;
  rt::DisplayObject* myDownBtn = nullptr;
  // The position last shown; none at first, so that the first sync places the knob even at 0.
  double memento = std::numeric_limits<double>::quiet_NaN();

 private:
  MyClickManager& clicks_;
};

}  // namespace qm
