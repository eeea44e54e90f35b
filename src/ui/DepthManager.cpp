#include "ui/DepthManager.h"

#include <algorithm>

#include "app/Main.h"
#include "ui/MyScroll.h"

namespace qm {

namespace {
MyClickManager* clicks() {
  Main* m = Main::getInstance();
  return m ? m->myClickManager.get() : nullptr;
}
}  // namespace

DepthManager::DepthManager(rt::DisplayObject* _sign, rt::DisplayObject* area, MyScroll* monitor)
    : myBar(_sign), depthEventArea(area), myMonitor(monitor) {
  myBar->setMouseEnabled(false);
  rt::Rect track = area->parent() ? area->getBounds(area->parent()) : area->getBounds(nullptr);
  double half = myBar->height() / 2;
  MIN_Y = track.top() + half;
  MAX_Y = track.bottom() - half;
  DISTANCE = MAX_Y - MIN_Y;
  if (MyClickManager* c = clicks()) {
    c->addEventListenerMove(area, [this](rt::PointerEvent& e) {
      double y = std::clamp(e.stageY, MIN_Y, MAX_Y);
      myBar->setY(y);
      if (DISTANCE != 0) myMonitor->OrderDepth((MAX_Y - y) / DISTANCE);
    });
  }
}

DepthManager::~DepthManager() { _remove(); }

void DepthManager::addUpDownBtn(rt::DisplayObject* ue, rt::DisplayObject* shita) {
  myUEbtn = ue;
  mySHITAbtn = shita;
  MyClickManager* c = clicks();
  if (!c) return;
  c->addEventListener(ue, [this](rt::PointerEvent&) {
    myMonitor->OrderDepth(std::clamp(myMonitor->getNowPercent() + 0.05, 0.0, 1.0));
  });
  c->addEventListener(shita, [this](rt::PointerEvent&) {
    myMonitor->OrderDepth(std::clamp(myMonitor->getNowPercent() - 0.05, 0.0, 1.0));
  });
}

void DepthManager::synchroDepth(double p) {
  if (p == memento) return;
  memento = p;
  myBar->setY(std::clamp(MAX_Y - DISTANCE * p, std::min(MIN_Y, MAX_Y), std::max(MIN_Y, MAX_Y)));
}

void DepthManager::_remove() {
  MyClickManager* c = clicks();
  if (c) {
    if (depthEventArea) c->removeEventListener(depthEventArea);
    if (myUEbtn) c->removeEventListener(myUEbtn);
    if (mySHITAbtn) c->removeEventListener(mySHITAbtn);
  }
  depthEventArea = myUEbtn = mySHITAbtn = nullptr;
}

}  // namespace qm
