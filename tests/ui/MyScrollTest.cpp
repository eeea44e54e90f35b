/*
 * Checks a vertically scrolling list through pointer, wheel and frame input: its limits, dragging,
 * coasting, springing back, the depth meter with its buttons, and the hiding of far lines. The
 * fixture builds the masked content first and the scroller last, because the limits are measured
 * from both. Pointer and wheel events move the content directly, while coasting and springing back
 * need frames, each one a stage tick followed by play_loop. Tests that need another list length or
 * a fresh state drop the scroller and build again.
 */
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
    // Clears the container's own drawing, so that its height comes from the lines alone.
    content->graphics().clear();
    // The lines stand 60 apart and are 50 high, so 20 of them end at 19 * 60 + 50 = 1190 and two
    // of them at 110.
    for (int i = 0; i < lines; ++i) w.box("line" + std::to_string(i), {20, i * 60.0, 600, 50}, content);
    auto m = std::make_unique<rt::Shape>();
    m->graphics().beginFill(0);
    m->graphics().drawRect(0, 100, 640, 400);
    // The window is a child of the stage and not of the content, so it stays in place while the
    // content scrolls behind it.
    content->setMask(w.stage().addChild(std::move(m)));
    // Comes after the lines and the mask, as the limits are already there once the scroller is
    // constructed.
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
  // The end limit puts the last line's lower edge on the window's lower edge: 500 - 1190 = -690.
  // The travel up to the start at 100 is then 790.
  EXPECT_DOUBLE_EQ(scroll->MIN_Y, -690);
  EXPECT_DOUBLE_EQ(scroll->MAX_Y, 100);
  EXPECT_DOUBLE_EQ(scroll->DISTANCE, 790);
  EXPECT_DOUBLE_EQ(scroll->VIEW_AREA_MIN_Y, 100);
  EXPECT_DOUBLE_EQ(scroll->VIEW_AREA_MAX_Y, 500);
}

TEST_F(ScrollTest, TenPixelsNeverStartADragElevenMoveTheWholeDistance) {
  w.stage().pointerDown(300, 300);
  // 10 px from the press is still within the tolerance, so the state stays at 1, pressed.
  w.stage().pointerMove(300, 290);
  EXPECT_DOUBLE_EQ(content->y(), 100);
  EXPECT_EQ(scroll->mouseDownFlg, 1);
  // At 11 px the state becomes 3, dragging, and the content catches up on the whole distance, 100
  // - 11 = 89, instead of only the last pixel.
  w.stage().pointerMove(300, 289);
  EXPECT_EQ(scroll->mouseDownFlg, 3);
  EXPECT_DOUBLE_EQ(content->y(), 89);
  w.stage().pointerMove(300, 280);
  EXPECT_DOUBLE_EQ(content->y(), 80) << "in a drag the content follows the finger exactly";
}

// The drag leaves the content at 100 - 360 = -260 with a last step of 340 px. Slowed by 0.92 a
// frame it reaches -572.8 and then about -860.6, well past the end, before it turns back.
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

// Where the content stands after each frame once the finger lets go: coasting at the last step's speed,
// slowed by 0.92 a frame until under 0.2 px; past an end, one eighth of the overshoot, snapped onto the limit;
// and after a sub-pixel last step, easing that stops short of the limit. Then nothing moves any more.
TEST_F(ScrollTest, AfterReleaseTheContentMovesFrameByFrameAsTheConstantsSay) {
  // Each frame slows the speed before it moves the content. In the first case the finger lets go
  // at 60 with a step of 20 up, so the frames give 60 - 18.4 = 41.6 and 41.6 - 16.928 = 24.672. It
  // rests once the next step, about 0.19, is under 0.2.
  struct Case {
    const char* what;
    std::vector<double> pointerY;  // press at the first, moves to the rest, release at the last
    std::vector<double> positions;
    double startAt = 100;  // the content's y before the gesture
  };
  // Past an end, a last step of a whole pixel or more sets the spring's speed once. At 160 that is
  // 60 / 8 = 7.5, the moves are 6.9, 6.348 and so on, and the step that would cross the limit
  // lands on it. After a smaller last step the eighth is taken anew each frame: from 160.5 the
  // moves are 6.9575 and then 53.5425 / 8 * 0.92 = 6.1574. They shrink with the distance, so the
  // content rests about 1.5 px away.
  const std::vector<Case> cases = {
      {"a flick up coasts and slows to a stop",
       {400, 380, 360},
       {41.6,         24.672,       9.09824,      -5.2296192,   -18.41124966, -30.53834969, -41.69528172, -51.95965918,
        -61.40288644, -70.09065553, -78.08340309, -85.43673084, -92.20179237, -98.42564898, -104.1515971, -109.4194693,
        -114.2659118, -118.7246388, -122.8266677, -126.6005343, -130.0724915, -133.2666922, -136.2053568, -138.9089283,
        -141.396214,  -143.6845169, -145.7897556, -147.7265751, -149.5084491, -151.1477732, -152.6559513, -154.0434752,
        -155.3199972, -156.4943974, -157.5748456, -158.568858,  -159.4833493, -160.3246814, -161.0987069, -161.8108103,
        -162.4659455, -163.0686699, -163.6231763, -164.1333222, -164.6026564, -165.0344439, -165.4316884, -165.7971533,
        -166.133381,  -166.4427106, -166.7272937, -166.9891102, -167.2299814, -167.4515829, -167.6554563}},
      {"pulled 60 px past the start springs back and snaps onto it",
       {200, 230, 260},
       {153.1, 146.752, 140.91184, 135.5388928, 130.5957814, 126.0481189, 121.8642694, 118.0151278, 114.4739176,
        111.2160042, 108.2187238, 105.4612259, 102.9243279, 100.5903816, 100}},
      {"from 10 px short of the end, dragged 20 px past it: springs back and snaps onto it",
       {400, 380, 370},
       {-707.7, -705.584, -703.63728, -701.8462976, -700.1985938, -698.6827063, -697.2880898, -696.0050426,
        -694.8246392, -693.7386681, -692.7395746, -691.8204086, -690.974776, -690.1967939, -690},
       -680},
      {"a sub-pixel last step eases back and stops short of the start",
       {200, 260, 260.5},
       {153.5425,    147.3851125, 141.9358246, 137.1132047, 132.8451862, 129.0679898, 125.725171,  122.7667763,
        120.148597,  117.8315084, 115.7808849, 113.9660831, 112.3599836, 110.9385855, 109.6806481, 108.5673736,
        107.5821256, 106.7101812, 105.9385104, 105.2555817, 104.6511898, 104.1163029, 103.6429281, 103.2239914,
        102.8532324, 102.5251106, 102.2347229, 101.9777298, 101.7502909, 101.5490074}},
      // The last step counts in whole pixels: one pixel keeps the spring's speed and snaps, 0.9 is none.
      {"a last step of exactly one pixel springs back and snaps onto the start",
       {200, 260, 261},
       {153.985, 147.5312, 141.593704, 136.1312077, 131.1057111, 126.4822542, 122.2286738, 118.3153799, 114.7151495,
        111.4029376, 108.3557026, 105.5522464, 102.9730667, 100.6002213, 100}},
      {"a last step of 0.9 pixel is under one whole pixel: eases back and stops short of the start",
       {200, 260, 260.9},
       {153.8965,    147.6984025, 142.2130862, 137.3585813, 133.0623444, 129.2601748, 125.8952547, 122.9173004,
        120.2818109, 117.9494026, 115.8852213, 114.0584209, 112.4417025, 111.0109067, 109.7446524, 108.6240174,
        107.6322554, 106.754546,  105.9777732, 105.2903293, 104.6819414, 104.1435182, 103.6670136, 103.245307,
        102.8720967, 102.5418056, 102.2494979, 101.9908057, 101.761863,  101.5592488}},
  };
  for (const Case& c : cases) {
    // Each case gets a new list and scroller, so no speed or pressed state carries over from the
    // one before.
    w.stage().removeChild(content);
    scroll.reset();
    build(20);
    // Set after build, so the limits are still those measured with the content at 100.
    content->setY(c.startAt);
    w.stage().pointerDown(300, c.pointerY.front());
    for (size_t i = 1; i < c.pointerY.size(); ++i) w.stage().pointerMove(300, c.pointerY[i]);
    w.stage().pointerUp(300, c.pointerY.back());
    for (size_t f = 0; f < c.positions.size(); ++f) {
      frames(1);
      // The table holds rounded values, hence the tolerance. Each position builds on the one
      // before, so the test stops at the first wrong frame.
      ASSERT_NEAR(content->y(), c.positions[f], 1e-6) << c.what << ", frame " << f + 1;
    }
    double last = content->y();
    frames(30);
    EXPECT_DOUBLE_EQ(content->y(), last) << c.what << ": at rest";
    EXPECT_EQ(scroll->loopMovementY, 0) << c.what;
  }
}

TEST_F(ScrollTest, APressDuringCoastingStopsTheContentAtOnce) {
  w.stage().pointerDown(300, 480);
  w.stage().pointerMove(300, 460);
  w.stage().pointerMove(300, 420);
  w.stage().pointerUp(300, 420);
  frames(3);
  double y = content->y();
  // Makes sure that the content is still coasting; otherwise the press would have nothing to stop
  // and the check below would prove nothing.
  ASSERT_NE(scroll->loopMovementY, 0);
  w.stage().pointerDown(300, 300);
  frames(10);
  EXPECT_DOUBLE_EQ(content->y(), y);
}

TEST_F(ScrollTest, ShortContentSpringsBackToItsPlaceAndTheMeterStays) {
  w.stage().removeChild(content);
  scroll.reset();
  // Two lines are 110 high in a window of 400, so start and end coincide and there is no travel
  // for the meter to show.
  build(2);
  rt::Sprite* track = w.box("track", {620, 100, 10, 400});
  rt::Sprite* knob = w.box("knob", {620, 100, 10, 40});
  scroll->toUseDepthMeter(w.clicks(), knob, track);
  double knobY = knob->y();
  EXPECT_EQ(scroll->DISTANCE, 0);
  w.stage().pointerDown(300, 120);
  w.stage().pointerMove(300, 140);
  // The content is dragged 100 px down in all, past its only resting place, and the frames must
  // bring it back there exactly.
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
  // The line moves from 220..270 to 240..290 and stays under the pointer at 260, so the press is
  // not cancelled by a leave and the release counts as the second click.
  w.stage().pointerMove(300, 260);  // 20 pixels: a drag, and the line moves with the finger
  w.stage().pointerUp(300, 260);
  EXPECT_EQ(clicks, 2);
  // No frame has run since the release, so the content still stands 20 px past the start and has
  // not begun to spring back.
  EXPECT_DOUBLE_EQ(content->y(), 120);
}

TEST_F(ScrollTest, MeterFollowsAndButtonsStepFivePercentWithinBounds) {
  rt::Sprite* track = w.box("track", {620, 100, 10, 400});
  rt::Sprite* knob = w.box("knob", {620, 100, 10, 40});
  rt::Sprite* up = w.box("up", {600, 40, 40, 40});
  rt::Sprite* down = w.box("down", {600, 520, 40, 40});
  scroll->toUseDepthMeter(w.clicks(), knob, track, up, down);
  DepthManager& d = *scroll->depthManager;
  // The knob's range is the track, 100 to 500, less half of the knob's 40 px at either end.
  EXPECT_DOUBLE_EQ(d.MIN_Y, 120);
  EXPECT_DOUBLE_EQ(d.MAX_Y, 480);
  // A depth of 1 is the start of the list and 0 the end, so the up button adds and the down button
  // subtracts.
  scroll->OrderDepth(0.97);
  w.stage().pointerDown(620, 60);
  w.stage().pointerUp(620, 60);
  EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1) << "0.97 + 0.05 stops at the start";
  EXPECT_DOUBLE_EQ(content->y(), 100);
  // The knob is checked after a frame here, unlike after a wheel notch, where it must have
  // followed at once.
  frames(1);
  EXPECT_DOUBLE_EQ(knob->y(), 120) << "the start puts the knob at the top";
  w.stage().pointerDown(620, 540);
  w.stage().pointerUp(620, 540);
  EXPECT_NEAR(scroll->getNowPercent(), 0.95, 1e-12);
  // Each tap of a button moves 5 % of the travel, up toward the start, and stops at either end.
  struct Step {
    double from;
    rt::Sprite* button;
    double to;
  };
  for (Step s : {Step{0.5, up, 0.55}, Step{0.5, down, 0.45}, Step{0.02, down, 0}, Step{0, up, 0.05}}) {
    // Sets the depth anew for each step, so that the steps do not depend on one another. From 0.02
    // the down button would give -0.03 and stops at 0.
    scroll->OrderDepth(s.from);
    w.stage().pointerDown(620, s.button == up ? 60 : 540);
    w.stage().pointerUp(620, s.button == up ? 60 : 540);
    EXPECT_NEAR(scroll->getNowPercent(), s.to, 1e-9) << (s.button == up ? "up" : "down") << " from " << s.from;
  }
  w.stage().pointerDown(625, 300);
  // 480 is the knob's lowest place, depth 0, which puts the content on its end limit.
  w.stage().pointerMove(625, 480);
  EXPECT_DOUBLE_EQ(content->y(), -690) << "dragging the knob to the bottom shows the end";
  // Taking the scroller down also unregisters the track and the buttons from the click manager and
  // leaves the content without a hit area.
  scroll->_remove();
  EXPECT_FALSE(w.clicks().hitCheck(track));
  EXPECT_FALSE(w.clicks().hitCheck(up));
  EXPECT_EQ(content->hitArea(), nullptr);
}

// A notch moves the content one step (positive: toward the start) and never past a limit, so nothing
// coasts or springs back afterwards; the meter's knob follows at once. Limits: 100 (start) to -690 (end).
TEST_F(ScrollTest, TheWheelStepsWithinTheLimitsAndTheMeterFollows) {
  struct Case {
    const char* what;
    // One notch is 60 px, and fractions and multiples scale it: -3 gives -180 and 0.5 gives 30.
    // The result is cut at the limits, so -660 - 60 stops at -690 and 130 + 60 at 100.
    double from, notches, to;
  };
  const Case cases[] = {
      {"at the start, turned away: stays", 100, 1, 100},
      {"at the start, turned toward: one step on", 100, -1, 40},
      {"in the middle, turned away: one step back", -300, 1, -240},
      {"in the middle, turned toward: one step on", -300, -1, -360},
      {"in the middle, three notches at once", -300, -3, -480},
      {"in the middle, half a notch", -300, 0.5, -270},
      {"near the end, turned toward: stops on the end", -660, -1, -690},
      {"at the end, turned toward: stays", -690, -1, -690},
      {"at the end, turned away: one step back", -690, 1, -630},
      {"pulled past the start, turned away: onto the start", 130, 1, 100},
  };
  rt::Sprite* track = w.box("track", {620, 100, 10, 400});
  rt::Sprite* knob = w.box("knob", {620, 100, 10, 40});
  scroll->toUseDepthMeter(w.clicks(), knob, track);
  for (const Case& c : cases) {
    // Places the content directly, past a limit in the last case, so each case is independent of
    // the one before.
    content->setY(c.from);
    w.stage().wheel(300, 300, c.notches);
    EXPECT_DOUBLE_EQ(content->y(), c.to) << c.what;
    // The knob runs from 480 (the end) to 120 (the start) of its track.
    EXPECT_NEAR(knob->y(), 480 - 360 * (c.to + 690) / 790, 1e-9) << c.what << ": the meter";
    // A notch must leave no speed behind, so further frames change nothing.
    frames(40);
    EXPECT_DOUBLE_EQ(content->y(), c.to) << c.what << ": at rest afterwards";
  }
}

TEST_F(ScrollTest, TheWheelReachesOnlyTheListUnderThePointerAndBubblesFromItsLines) {
  // An outer list holding ours: the inner one takes the turn, even when it cannot move further.
  auto outer = std::make_unique<rt::Sprite>();
  rt::Sprite* outerList = w.stage().addChild(std::move(outer));
  // Both lists are children of the stage, and adding ours again after the outer one puts it in
  // front where they overlap.
  w.stage().addChild(content);  // back on top
  outerList->graphics().beginFill(0);
  outerList->graphics().drawRect(0, 0, 640, 2000);
  MyScroll outerScroll(outerList);
  // The outer list needs travel of its own, or the last turn could not move it.
  ASSERT_GT(outerScroll.DISTANCE, 0);
  int outerTurns = 0;
  outerList->addEventListener(rt::WheelEvent::WHEEL, [&](rt::Event&) { ++outerTurns; });
  rt::DisplayObject* line = &content->child("line3");
  int lineTurns = 0;
  // The event starts at the line and then reaches the content, where the scroller handles it, so
  // the target must still be the line.
  line->addEventListener(rt::WheelEvent::WHEEL, [&](rt::Event& e) {
    ++lineTurns;
    EXPECT_EQ(e.target(), line);
  });
  // Turning away at the start cannot move the inner list, yet the turn must not be handed to the
  // outer one.
  w.stage().wheel(300, 300, 1);  // on line 3, the list already at its start
  EXPECT_EQ(lineTurns, 1);
  EXPECT_DOUBLE_EQ(content->y(), 100);
  EXPECT_EQ(outerTurns, 0) << "the inner list kept the turn";
  EXPECT_DOUBLE_EQ(outerList->y(), 0);
  w.stage().wheel(300, 700, -1);  // below the window: the outer list's own part
  EXPECT_DOUBLE_EQ(content->y(), 100);
  EXPECT_EQ(outerTurns, 1);
  EXPECT_DOUBLE_EQ(outerList->y(), -MyScroll::kWheelStep);
}

TEST_F(ScrollTest, LinesFarOutsideTheWindowAreHidden) {
  content->setY(-200);
  // Visibility is brought up to date by a frame, not by setY itself.
  frames(1);
  EXPECT_FALSE(content->child("line0").visible()) << "wholly above the window";
  EXPECT_TRUE(content->child("line5").visible());
  EXPECT_TRUE(content->child("line12").visible()) << "less than its own height below";
  EXPECT_FALSE(content->child("line13").visible());
}

}  // namespace
}  // namespace qm::test
