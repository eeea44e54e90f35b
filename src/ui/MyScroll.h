// Vertical drag scrolling of a tall content clip inside a masked window: the content follows the
// finger once it has moved more than 10 pixels, coasts after release (x 0.92 per frame), springs
// back (an eighth of the overshoot) when pulled past an end, hides children far outside the
// window, and drives an optional depth meter. A mouse-wheel notch moves the content by a fixed
// step, held within the limits (a wheel never pulls past an end, so nothing springs back). The limits are computed
// once, at construction: owners that change the content build a new scroll view.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "ui/DepthManager.h"
#include "ui/DummySprite.h"

namespace qm {

class MyScroll {
 public:
  explicit MyScroll(rt::Sprite* target);
  ~MyScroll();

  void toUseDepthMeter(MyClickManager& clicks, rt::DisplayObject* _sign, rt::DisplayObject* depthEventArea,
                       rt::DisplayObject* depthUp = nullptr, rt::DisplayObject* depthDown = nullptr);
  // Pixels the content moves per wheel notch.
  static constexpr double kWheelStep = 60;

  void _start() { startFlg = true; }
  void _stop() { startFlg = false; }
  void play_loop();
  double getNowPercent() const;
  void OrderDepth(double percents);
  void _remove();
  // Moves the content by `notches` wheel steps (positive: toward the start), within the limits;
  // false when it could not move (already at that end, or nothing to scroll).
  bool scrollNotches(double notches);

  rt::Sprite* TargetContainer = nullptr;
  std::unique_ptr<DummySprite> tgHitArea;
  bool startFlg = false;
  double MIN_Y = 0, MAX_Y = 0, DISTANCE = 0;
  bool hasViewArea = false;
  double VIEW_AREA_MIN_Y = 0, VIEW_AREA_MAX_Y = 0;
  int mouseDownFlg = 0;
  double click_Y = 0, def_click_Y = 0;
  double movementY = 0;
  double loopMovementY = 0;
  int zeroFlg = 0;
  double TargetMementoY = 0;
  std::vector<rt::DisplayObject*> containsObject;
  std::unique_ptr<DepthManager> depthManager;

 private:
  void computeLimits();
  void onPress(rt::Event& e);
  void onMove(rt::Event& e);
  void onRelease();
  void onWheel(rt::Event& e);
  void hidingPass();

  rt::ListenerId press_ = 0, move_ = 0, release_ = 0, leave_ = 0, wheel_ = 0;
};

}  // namespace qm
