/*
 * Turns pointer and wheel events on one sprite into changes of its y. The listeners move the
 * content during a drag and leave its last step behind; play_loop, meant to run once per frame
 * after _start, turns that step into coasting or springs the content back to MIN_Y or MAX_Y.
 * mouseDownFlg links the two: 0 is no press, 1 a press that has not yet become a drag, 3 a drag.
 * The depth meter works with the position as a fraction of DISTANCE, 0 at MIN_Y and 1 at MAX_Y.
 */
#include "ui/MyScroll.h"

#include <algorithm>
#include <cmath>

#include "util/Utility.h"

namespace qm {

namespace {
// A leave toward one of the content's own parts is not the pointer leaving the content.
bool leavesFor(const rt::Sprite* content, const rt::Event& e) {
  auto* related = static_cast<const rt::PointerEvent&>(e).relatedObject;
  return !related || !content->contains(related);
}
}  // namespace

// The target must already stand under its parent with its mask set, since the limits are read from
// both here. It must also live until _remove has run, which takes the listeners off it.
MyScroll::MyScroll(rt::Sprite* target) : TargetContainer(target) {
  rt::Rect own = target->getBounds(target);
  tgHitArea = std::make_unique<DummySprite>();
  tgHitArea->_start(*target, own.x, own.y, own.width, own.height, 0);
  press_ = target->addEventListener(rt::PointerEvent::PRESS, [this](rt::Event& e) { onPress(e); });
  move_ = target->addEventListener(rt::PointerEvent::MOVE, [this](rt::Event& e) { onMove(e); });
  release_ = target->addEventListener(rt::PointerEvent::RELEASE, [this](rt::Event&) { onRelease(); });
  leave_ = target->addEventListener(rt::PointerEvent::LEAVE, [this](rt::Event& e) {
    if (leavesFor(TargetContainer, e)) onRelease();
  });
  wheel_ = target->addEventListener(rt::WheelEvent::WHEEL, [this](rt::Event& e) { onWheel(e); });
  computeLimits();
}

MyScroll::~MyScroll() { _remove(); }

// For content at y 100 spanning 100 to 900, under a mask from 100 to 400, above is 0 and below
// 800: MIN_Y is 400 - 800 = -400, MAX_Y is 100 and DISTANCE 500.
void MyScroll::computeLimits() {
  rt::Sprite* t = TargetContainer;
  double y = t->y();
  rt::Rect b = t->parent() ? t->getBounds(t->parent()) : t->getBounds(nullptr);
  double above = Utility::_abs2pt(b.top(), y), below = Utility::_abs2pt(b.bottom(), y);
  if (rt::DisplayObject* m = t->mask()) {
    rt::Rect mb = m->parent() ? m->getBounds(m->parent()) : m->getBounds(nullptr);
    hasViewArea = true;
    VIEW_AREA_MIN_Y = mb.top();
    VIEW_AREA_MAX_Y = mb.bottom();
    MIN_Y = mb.bottom() - below;
    MAX_Y = mb.top() + above;
  } else {
    MIN_Y = y - below;
    MAX_Y = y + above;
  }
  // Content shorter than its window would make MIN_Y the greater limit. With both set to y, the
  // wheel does nothing, a drag springs back, and std::clamp keeps a valid range.
  if (MAX_Y < MIN_Y) MIN_Y = MAX_Y = y;
  DISTANCE = MAX_Y - MIN_Y;
}

void MyScroll::toUseDepthMeter(MyClickManager& clicks, rt::DisplayObject* _sign, rt::DisplayObject* depthEventArea,
                               rt::DisplayObject* depthUp, rt::DisplayObject* depthDown) {
  depthManager = std::make_unique<DepthManager>(clicks, _sign, depthEventArea, this);
  if (depthUp && depthDown) depthManager->addUpDownBtn(depthUp, depthDown);
}

void MyScroll::onPress(rt::Event& e) {
  if (mouseDownFlg == 1) return;
  zeroFlg = 0;
  movementY = 0;
  loopMovementY = 0;
  click_Y = def_click_Y = static_cast<rt::PointerEvent&>(e).stageY;
  mouseDownFlg = 1;
}

void MyScroll::onMove(rt::Event& e) {
  double py = static_cast<rt::PointerEvent&>(e).stageY;
  if (mouseDownFlg == 1) {
    // Truncation lets 10.9 pixels still count as no drag. click_Y holds the press point until
    // then, so the first step covers the whole distance and the content catches up with the
    // finger.
    if (std::trunc(Utility::_abs2pt(py, def_click_Y)) > 10)
      mouseDownFlg = 3;
    else
      return;
  }
  if (mouseDownFlg != 3) return;
  double step = click_Y - py;
  movementY = step;
  TargetContainer->setY(TargetContainer->y() - step);
  click_Y = def_click_Y = py;
  if (zeroFlg == 0) loopMovementY = -step;
}

// loopMovementY keeps the last drag step, which becomes the coasting speed.
void MyScroll::onRelease() { mouseDownFlg = 0; }

void MyScroll::onWheel(rt::Event& e) {
  // The innermost list under the pointer takes the turn, even at its end: an outer list does not
  // start moving because an inner one ran out.
  if (DISTANCE == 0) return;
  // A list without travel has returned above, so its wheel turn still reaches an outer list.
  e.stopPropagation();
  if (mouseDownFlg == 3) return;  // a finger dragging owns the content
  scrollNotches(static_cast<rt::WheelEvent&>(e).deltaY);
}

bool MyScroll::scrollNotches(double notches) {
  if (!TargetContainer || DISTANCE == 0) return false;
  rt::Sprite* t = TargetContainer;
  // With MIN_Y -400, one notch down from -380 aims at -440 and stops at -400; the next one returns
  // false.
  double to = std::clamp(t->y() + notches * kWheelStep, MIN_Y, MAX_Y);
  // Any coasting or spring-back stops: the wheel puts the content where it says.
  loopMovementY = movementY = 0;
  zeroFlg = 0;
  bool moved = to != t->y();
  if (moved) {
    t->setY(to);
    hidingPass();
  }
  if (depthManager) depthManager->synchroDepth((to - MIN_Y) / DISTANCE);
  return moved;
}

void MyScroll::play_loop() {
  if (!startFlg || !TargetContainer) return;
  rt::Sprite* t = TargetContainer;
  // An overshoot of 80 gives a speed of 10, which the damping below cuts to 9.2 for the first
  // move. zeroFlg notes which end is being returned to, 1 for MIN_Y and 2 for MAX_Y.
  if (mouseDownFlg == 0 && zeroFlg == 0) {
    if (t->y() < MIN_Y) {
      loopMovementY = (MIN_Y - t->y()) / 8;
      zeroFlg = 1;
    }
    if (t->y() > MAX_Y) {
      loopMovementY = (MAX_Y - t->y()) / 8;
      zeroFlg = 2;
    }
  }
  if (mouseDownFlg == 0 && loopMovementY != 0) {
    double a = std::trunc(std::abs(movementY));
    loopMovementY *= 0.92;
    if (a < 0.5) {
      movementY = 0;
      zeroFlg = 0;
    }
    if (loopMovementY > -0.2 && loopMovementY < 0.2) {
      loopMovementY = 0;
      zeroFlg = 0;
    }
    t->setY(t->y() + loopMovementY);
    // A step that reaches or crosses the limit lands exactly on it and ends the spring-back.
    if (zeroFlg == 2 && t->y() <= MAX_Y) {
      t->setY(MAX_Y);
      loopMovementY = 0;
      zeroFlg = 0;
    } else if (zeroFlg == 1 && t->y() >= MIN_Y) {
      t->setY(MIN_Y);
      loopMovementY = 0;
      zeroFlg = 0;
    }
  }
  hidingPass();
  if (depthManager && DISTANCE != 0) depthManager->synchroDepth((t->y() - MIN_Y) / DISTANCE);
}

void MyScroll::hidingPass() {
  rt::Sprite* t = TargetContainer;
  if (t->y() == TargetMementoY || !hasViewArea || (VIEW_AREA_MIN_Y == 0 && VIEW_AREA_MAX_Y == 0)) return;
  TargetMementoY = t->y();
  // The extra one stands for tgHitArea, which is kept out of the list so that it is never hidden.
  if (containsObject.size() + 1 != t->numChildren()) {
    containsObject.clear();
    for (rt::DisplayObject* c : t->children())
      if (c != tgHitArea.get()) containsObject.push_back(c);
  }
  for (rt::DisplayObject* c : containsObject) {
    if (c->parent() != t) continue;
    double top = c->y() + t->y();
    double h = c->height();
    // For a window from 100 to 400, a child 50 high is hidden when its top is under 50 or over
    // 450.
    bool hidden = top + h < VIEW_AREA_MIN_Y || top - h > VIEW_AREA_MAX_Y;
    c->setVisible(!hidden);
  }
}

double MyScroll::getNowPercent() const {
  if (DISTANCE == 0 || !TargetContainer) return 0;  // no travel: every fraction is the same place
  return std::clamp((TargetContainer->y() - MIN_Y) / DISTANCE, 0.0, 1.0);
}

void MyScroll::OrderDepth(double percents) {
  if (TargetContainer) TargetContainer->setY(MIN_Y + DISTANCE * percents);
}

// A second call returns at once because TargetContainer is null by then, so the destructor may
// follow an explicit call.
void MyScroll::_remove() {
  rt::Sprite* t = TargetContainer;
  if (!t) return;
  if (tgHitArea) {
    tgHitArea->_remove();
    tgHitArea.reset();
  }
  mouseDownFlg = 0;
  loopMovementY = movementY = 0;
  TargetMementoY = DISTANCE = MAX_Y = MIN_Y = 0;
  if (depthManager) {
    depthManager->_remove();
    depthManager.reset();
  }
  containsObject.clear();
  for (rt::ListenerId id : {press_, move_, release_, leave_, wheel_}) t->removeEventListener(id);
  press_ = move_ = release_ = leave_ = wheel_ = 0;
  TargetContainer = nullptr;
}

}  // namespace qm
