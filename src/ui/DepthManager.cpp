/*
 * Turns a drag along the track or a tap on a button into a position from 0 to 1 for the MyScroll,
 * with 1 at MIN_Y and 0 at MAX_Y. synchroDepth works the other way and places the knob for a given
 * position. The handlers capture this object, so _remove must take them out of the click registry
 * before it goes.
 */
#include "ui/DepthManager.h"

#include <algorithm>

#include "ui/MyScroll.h"

namespace qm {

DepthManager::DepthManager(MyClickManager& clicks, rt::DisplayObject* _sign, rt::DisplayObject* area, MyScroll* monitor)
    : myBar(_sign), depthEventArea(area), myMonitor(monitor), clicks_(clicks) {
  myBar->setMouseEnabled(false);
  rt::Rect track = area->parent() ? area->getBounds(area->parent()) : area->getBounds(nullptr);
  double half = myBar->height() / 2;
  MIN_Y = track.top() + half;
  MAX_Y = track.bottom() - half;
  DISTANCE = MAX_Y - MIN_Y;
  clicks_.addEventListenerMove(area, [this](rt::PointerEvent& e) {
    double y = std::clamp(e.stageY, MIN_Y, MAX_Y);
    myBar->setY(y);
    if (DISTANCE != 0) myMonitor->OrderDepth((MAX_Y - y) / DISTANCE);
  });
}

DepthManager::~DepthManager() { _remove(); }

void DepthManager::addUpDownBtn(rt::DisplayObject* up, rt::DisplayObject* down) {
  myUpBtn = up;
  myDownBtn = down;
  clicks_.addEventListener(up, [this](rt::PointerEvent&) {
    myMonitor->OrderDepth(std::clamp(myMonitor->getNowPercent() + 0.05, 0.0, 1.0));
  });
  clicks_.addEventListener(down, [this](rt::PointerEvent&) {
    myMonitor->OrderDepth(std::clamp(myMonitor->getNowPercent() - 0.05, 0.0, 1.0));
  });
}

void DepthManager::synchroDepth(double p) {
  if (p == memento) return;
  memento = p;
  // With MIN_Y 100 and MAX_Y 300, a p of 0.25 gives 300 - 200 * 0.25 = 250.
  myBar->setY(std::clamp(MAX_Y - DISTANCE * p, std::min(MIN_Y, MAX_Y), std::max(MIN_Y, MAX_Y)));
}

void DepthManager::_remove() {
  if (depthEventArea) clicks_.removeEventListener(depthEventArea);
  if (myUpBtn) clicks_.removeEventListener(myUpBtn);
  if (myDownBtn) clicks_.removeEventListener(myDownBtn);
  // Cleared pointers make a second _remove, such as the destructor's, do nothing.
  depthEventArea = myUpBtn = myDownBtn = nullptr;
}

}  // namespace qm
