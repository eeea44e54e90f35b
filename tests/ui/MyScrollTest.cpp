#include <gmock/gmock.h>

#include "UiWorld.h"
#include "ui/MyScroll.h"

namespace qm::test {
namespace {

// A 20-line list at y = 100 behind a window from 100 to 500: limits -690 (end) to 100 (start).
struct ScrollTest : ::testing::Test {
  UiWorld w;
  rt::Sprite* content = nullptr;
  std::unique_ptr<MyScroll> scroll;
  void SetUp() override { build(20); }
  void build(int lines) {
    content = w.box("content", {0, 100, 0, 0});
    content->graphics().clear();
    for (int i = 0; i < lines; ++i) w.box("line" + std::to_string(i), {20, i * 60.0, 600, 50}, content);
    auto m = std::make_unique<rt::Shape>();
    m->graphics().beginFill(0);
    m->graphics().drawRect(0, 100, 640, 400);
    content->setMask(w.stage().addChild(std::move(m)));
    scroll = std::make_unique<MyScroll>(content);
    scroll->_start();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.tick();
      scroll->play_loop();
    }
  }
};

TEST_F(ScrollTest, LimitsComeFromTheWindowAndTheContent) {
  EXPECT_DOUBLE_EQ(scroll->MIN_Y, -690);
  EXPECT_DOUBLE_EQ(scroll->MAX_Y, 100);
  EXPECT_DOUBLE_EQ(scroll->DISTANCE, 790);
  EXPECT_DOUBLE_EQ(scroll->VIEW_AREA_MIN_Y, 100);
  EXPECT_DOUBLE_EQ(scroll->VIEW_AREA_MAX_Y, 500);
}

TEST_F(ScrollTest, TenPixelsNeverStartADragElevenMoveTheWholeDistance) {
  w.stage().pointerDown(300, 300);
  w.stage().pointerMove(300, 290);
  EXPECT_DOUBLE_EQ(content->y(), 100);
  EXPECT_EQ(scroll->mouseDownFlg, 1);
  w.stage().pointerMove(300, 289);
  EXPECT_EQ(scroll->mouseDownFlg, 3);
  EXPECT_DOUBLE_EQ(content->y(), 89);
  w.stage().pointerMove(300, 280);
  EXPECT_DOUBLE_EQ(content->y(), 80) << "in a drag the content follows the finger exactly";
}

TEST_F(ScrollTest, AFlickPastTheEndSnapsExactlyOntoTheLimit) {
  w.stage().pointerDown(300, 480);
  w.stage().pointerMove(300, 460);
  w.stage().pointerMove(300, 120);
  w.stage().pointerUp(300, 120);
  double lowest = content->y();
  for (int i = 0; i < 400; ++i) {
    frames(1);
    lowest = std::min(lowest, content->y());
  }
  EXPECT_LT(lowest, -690) << "it coasted past the end";
  EXPECT_DOUBLE_EQ(content->y(), -690);
  EXPECT_EQ(scroll->zeroFlg, 0);
  EXPECT_EQ(scroll->loopMovementY, 0);
}

TEST_F(ScrollTest, APressDuringCoastingStopsTheContentAtOnce) {
  w.stage().pointerDown(300, 480);
  w.stage().pointerMove(300, 460);
  w.stage().pointerMove(300, 420);
  w.stage().pointerUp(300, 420);
  frames(3);
  double y = content->y();
  ASSERT_NE(scroll->loopMovementY, 0);
  w.stage().pointerDown(300, 300);
  frames(10);
  EXPECT_DOUBLE_EQ(content->y(), y);
}

TEST_F(ScrollTest, ShortContentSpringsBackToItsPlaceAndTheMeterStays) {
  w.stage().removeChild(content);
  scroll.reset();
  build(2);
  rt::Sprite* track = w.box("track", {620, 100, 10, 400});
  rt::Sprite* knob = w.box("knob", {620, 100, 10, 40});
  scroll->toUseDepthMeter(w.clicks(), knob, track);
  double knobY = knob->y();
  EXPECT_EQ(scroll->DISTANCE, 0);
  w.stage().pointerDown(300, 120);
  w.stage().pointerMove(300, 140);
  w.stage().pointerMove(300, 220);
  w.stage().pointerUp(300, 220);
  frames(200);
  EXPECT_DOUBLE_EQ(content->y(), 100);
  EXPECT_DOUBLE_EQ(knob->y(), knobY);
}

TEST_F(ScrollTest, ButtonsInsideTheContentStillClickEvenAfterADragOnThem) {
  rt::DisplayObject* line = &content->child("line2");  // stage y 220..270
  int clicks = 0;
  w.clicks().addEventListener(line, [&](rt::PointerEvent&) { ++clicks; });
  w.stage().pointerDown(300, 240);
  w.stage().pointerUp(300, 240);
  w.stage().pointerDown(300, 240);
  w.stage().pointerMove(300, 260);  // 20 pixels: a drag, and the line moves with the finger
  w.stage().pointerUp(300, 260);
  EXPECT_EQ(clicks, 2);
  EXPECT_DOUBLE_EQ(content->y(), 120);
}

TEST_F(ScrollTest, MeterFollowsAndButtonsStepFivePercentWithinBounds) {
  rt::Sprite* track = w.box("track", {620, 100, 10, 400});
  rt::Sprite* knob = w.box("knob", {620, 100, 10, 40});
  rt::Sprite* up = w.box("up", {600, 40, 40, 40});
  rt::Sprite* down = w.box("down", {600, 520, 40, 40});
  scroll->toUseDepthMeter(w.clicks(), knob, track, up, down);
  DepthManager& d = *scroll->depthManager;
  EXPECT_DOUBLE_EQ(d.MIN_Y, 120);
  EXPECT_DOUBLE_EQ(d.MAX_Y, 480);
  scroll->OrderDepth(0.97);
  w.stage().pointerDown(620, 60);
  w.stage().pointerUp(620, 60);
  EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1) << "0.97 + 0.05 stops at the start";
  EXPECT_DOUBLE_EQ(content->y(), 100);
  frames(1);
  EXPECT_DOUBLE_EQ(knob->y(), 120) << "the start puts the knob at the top";
  w.stage().pointerDown(620, 540);
  w.stage().pointerUp(620, 540);
  EXPECT_NEAR(scroll->getNowPercent(), 0.95, 1e-12);
  w.stage().pointerDown(625, 300);
  w.stage().pointerMove(625, 480);
  EXPECT_DOUBLE_EQ(content->y(), -690) << "dragging the knob to the bottom shows the end";
  scroll->_remove();
  EXPECT_FALSE(w.clicks().hitCheck(track));
  EXPECT_FALSE(w.clicks().hitCheck(up));
  EXPECT_EQ(content->hitArea(), nullptr);
}

TEST_F(ScrollTest, LinesFarOutsideTheWindowAreHidden) {
  content->setY(-200);
  frames(1);
  EXPECT_FALSE(content->child("line0").visible()) << "wholly above the window";
  EXPECT_TRUE(content->child("line5").visible());
  EXPECT_TRUE(content->child("line12").visible()) << "less than its own height below";
  EXPECT_FALSE(content->child("line13").visible());
}

}  // namespace
}  // namespace qm::test
