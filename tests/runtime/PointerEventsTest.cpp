/*
 * Checks how the stage turns pointer positions into target objects, and how events then travel
 * from the target up through its parents. The tests build small trees of touchable boxes, feed
 * input to the stage or ask it directly for a hit target, and compare object names. Listeners
 * write what they receive into local logs or into the fixture's list, so the order of entries is
 * the order of delivery. A touch that meets no box ends at the stage itself, whose name is "root".
 */
#include <gmock/gmock.h>

#include "TestSupport.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace rt::test {
namespace {

// A touchable box: a Sprite holding one filled Shape.
Sprite* box(Sprite& parent, const std::string& name, Rect r, bool ellipse = false) {
  auto s = std::make_unique<Sprite>();
  s->setName(name);
  auto sh = std::make_unique<Shape>();
  // The drawing gets a name different from its Sprite's, so a touch delivered to the Shape by
  // mistake would show up in the name comparisons.
  sh->setName(name + "Art");
  sh->graphics().beginFill(0x336699);
  if (ellipse)
    sh->graphics().drawEllipse(0, 0, r.width, r.height);
  else
    sh->graphics().drawRect(0, 0, r.width, r.height);
  s->addChild(std::move(sh));
  // The shape is drawn from its own origin and the Sprite carries the offset, so local coordinates
  // start at 0 in the box's top left corner and nested boxes add up their positions.
  s->setPosition(r.x, r.y);
  // The parent owns the new Sprite. The returned pointer is valid only as long as the box exists.
  return parent.addChild(std::move(s));
}

// One entry for each listener call. Names are kept as strings, so an entry does not depend on the
// objects staying alive.
struct Seen {
  std::string at, target, currentTarget;
  double localX, localY, stageX, stageY;
};

struct PointerEventsTest : ::testing::Test {
  World w;
  std::vector<Seen> seen;
  // Only for pointer event types, because the listener casts the event without checking. The type
  // pointer itself is captured, so it must outlive the listener, as the PointerEvent constants do.
  void record(DisplayObject* o, const char* type) {
    o->addEventListener(type, [this, type](Event& e) {
      auto& p = static_cast<PointerEvent&>(e);
      seen.push_back({type, e.target()->name(), e.currentTarget()->name(), p.localX, p.localY, p.stageX, p.stageY});
    });
  }
  void tapAt(double x, double y) {
    w.stage().pointerDown(x, y);
    w.stage().pointerUp(x, y);
  }
};

TEST_F(PointerEventsTest, PressGoesToTheInnermostInteractiveObjectAndBubbles) {
  Sprite* panel = box(w.stage(), "panel", {100, 100, 300, 300});
  Sprite* button = box(*panel, "button", {50, 50, 100, 40});
  record(button, PointerEvent::PRESS);
  record(panel, PointerEvent::PRESS);
  record(&w.stage(), PointerEvent::PRESS);
  // The button's origin on the stage is (100 + 50, 100 + 50) = (150, 150), so the press at (160,
  // 170) is at (10, 20) inside it.
  w.stage().pointerDown(160, 170);
  ASSERT_EQ(seen.size(), 3u);
  // Local coordinates are those of the target, not of the object whose listener runs, so the panel
  // and the stage also see (10, 20).
  for (const Seen& s : seen) {
    EXPECT_EQ(s.target, "button") << "a touch on a Shape goes to its Sprite";
    EXPECT_DOUBLE_EQ(s.localX, 10);
    EXPECT_DOUBLE_EQ(s.localY, 20);
    EXPECT_DOUBLE_EQ(s.stageX, 160);
  }
  EXPECT_EQ(seen[0].currentTarget, "button");
  EXPECT_EQ(seen[1].currentTarget, "panel");
  EXPECT_EQ(seen[2].currentTarget, "root");
}

TEST_F(PointerEventsTest, TouchRulesDecideTheTarget) {
  struct Case {
    const char* what;
    std::function<void(Sprite& panel, Sprite& button)> setup;
    double x, y;
    const char* target;
  };
  // The button covers x 150 to 250 and y 150 to 190 on the stage, so (160, 170) lies on both
  // button and panel, while (110, 110) lies on the panel alone. The round box spans 500 to 540
  // with radius 20. Its corner point (503, 503) is 17 off the centre on both axes, about 24 away,
  // so it is inside the bounding box but outside the ellipse.
  std::vector<Case> cases = {
      {"plain", [](Sprite&, Sprite&) {}, 160, 170, "button"},
      {"mouseChildren false", [](Sprite& p, Sprite&) { p.setMouseChildren(false); }, 160, 170, "panel"},
      {"button not enabled: the panel below catches it", [](Sprite&, Sprite& b) { b.setMouseEnabled(false); }, 160, 170,
       "panel"},
      {"panel not enabled but its button is", [](Sprite& p, Sprite&) { p.setMouseEnabled(false); }, 160, 170, "button"},
      {"panel not enabled, touch on its own drawing", [](Sprite& p, Sprite&) { p.setMouseEnabled(false); }, 110, 110,
       "root"},
      {"hidden button", [](Sprite&, Sprite& b) { b.setVisible(false); }, 160, 170, "panel"},
      {"outside everything", [](Sprite&, Sprite&) {}, 10, 10, "root"},
      {"ellipse centre", [](Sprite&, Sprite&) {}, 520, 520, "round"},
      {"ellipse corner misses", [](Sprite&, Sprite&) {}, 503, 503, "root"},
  };
  for (const Case& c : cases) {
    // A new world for each case, so the flags one setup changes cannot reach the next.
    World fresh;
    Sprite* panel = box(fresh.stage(), "panel", {100, 100, 300, 300});
    Sprite* button = box(*panel, "button", {50, 50, 100, 40});
    box(fresh.stage(), "round", {500, 500, 40, 40}, true);
    c.setup(*panel, *button);
    EXPECT_EQ(fresh.stage().hitTarget({c.x, c.y})->name(), c.target) << c.what;
  }
}

TEST_F(PointerEventsTest, HitAreaMakesTheWholeRectangleTouchable) {
  auto list = std::make_unique<Sprite>();
  list->setName("list");
  Sprite* l = w.stage().addChild(std::move(list));
  box(*l, "line", {0, 0, 100, 10});
  // Without a hit area only the drawn line counts, and it ends at y = 10.
  EXPECT_EQ(w.stage().hitTarget({50, 50})->name(), "root") << "empty space between lines";
  auto area = std::make_unique<Shape>();
  area->graphics().beginFill(0xffffff);
  area->graphics().drawRect(0, 0, 200, 200);
  // The area is hidden and still widens the touchable region to 200 by 200, so a hit area does not
  // have to be visible.
  area->setVisible(false);
  // Index 0 puts the area behind the line.
  Shape* a = l->addChildAt(std::move(area), 0);
  l->setHitArea(a);
  EXPECT_EQ(w.stage().hitTarget({50, 50})->name(), "list");
  EXPECT_EQ(w.stage().hitTarget({50, 5})->name(), "line") << "children still take their own touches";
}

TEST_F(PointerEventsTest, MaskLimitsWhereChildrenCanBeTouched) {
  Sprite* content = box(w.stage(), "content", {0, 0, 300, 600});
  auto m = std::make_unique<Shape>();
  m->graphics().beginFill(0);
  m->graphics().drawRect(0, 0, 300, 200);
  // The mask is itself on the stage, added after the content, yet a touch inside it still goes to
  // the content and not to the mask's parent.
  content->setMask(w.stage().addChild(std::move(m)));
  EXPECT_EQ(w.stage().hitTarget({10, 100})->name(), "content");
  // The content is 600 high, so y = 300 is on its drawing but below the mask's edge at 200.
  EXPECT_EQ(w.stage().hitTarget({10, 300})->name(), "root");
}

TEST_F(PointerEventsTest, LeaveAndEnterNameTheObjectOnTheOtherSide) {
  Sprite* a = box(w.stage(), "a", {0, 0, 100, 100});
  Sprite* b = box(w.stage(), "b", {200, 0, 100, 100});
  std::vector<std::string> log;
  for (Sprite* s : {a, b}) {
    for (const char* t : {PointerEvent::LEAVE, PointerEvent::ENTER}) {
      // The object and the type are captured by value because both loop variables change. The log
      // is shared by all four listeners, which gives one common order.
      s->addEventListener(t, [&log, s, t](Event& e) {
        auto& p = static_cast<PointerEvent&>(e);
        log.push_back(s->name() + ":" + t + ":" + (p.relatedObject ? p.relatedObject->name() : "-"));
      });
    }
  }
  // No pointer position came before this press, so entering "a" has no related object and is
  // logged as "-". The move then logs the leave before the enter, and the release adds neither.
  w.stage().pointerDown(50, 50);
  w.stage().pointerMove(250, 50);
  w.stage().pointerUp(250, 50);
  EXPECT_THAT(log, ::testing::ElementsAre("a:pointerEnter:-", "a:pointerLeave:b", "b:pointerEnter:a"));
}

TEST_F(PointerEventsTest, CustomEventsBubbleAndCanBeStopped) {
  Sprite* panel = box(w.stage(), "panel", {0, 0, 10, 10});
  Sprite* button = box(*panel, "button", {0, 0, 5, 5});
  std::vector<std::string> order;
  panel->addEventListener("MY_CLICK", [&](Event& e) {
    order.push_back("panel sees " + e.target()->name());
    e.stopPropagation();
  });
  w.stage().addEventListener("MY_CLICK", [&](Event&) { order.push_back("root"); });
  Event bubbling("MY_CLICK", true);
  button->dispatchEvent(bubbling);
  // The second event does not bubble, and the button has no listener of its own, so it adds
  // nothing. The first one stops at the panel, which leaves a single entry.
  Event flat("MY_CLICK", false);
  button->dispatchEvent(flat);
  EXPECT_THAT(order, ::testing::ElementsAre("panel sees button"));
}

TEST_F(PointerEventsTest, ListenerThatRemovesItsTargetStopsTheBubbleSafely) {
  Sprite* panel = box(w.stage(), "panel", {0, 0, 100, 100});
  Sprite* button = box(*panel, "button", {0, 0, 50, 50});
  int panelCalls = 0;
  // Removing the panel takes the button, the event's target, off the stage while the press is
  // still being delivered.
  button->addEventListener(PointerEvent::PRESS, [&](Event&) { w.stage().removeChild(panel); });
  panel->addEventListener(PointerEvent::PRESS, [&](Event&) { ++panelCalls; });
  tapAt(10, 10);
  EXPECT_EQ(panelCalls, 1) << "the path was fixed before the first listener";
  w.tick();
  EXPECT_EQ(w.stage().numChildren(), 0u);
}

// A drawing that counts how often a touch is tested against it.
struct CountingShape : Shape {
  // Mutable because the hit test it counts is a const method.
  mutable int tests = 0;
  bool hitTestContent(Point local) const override {
    ++tests;
    // The real test still decides the result, so counting does not change which object is hit.
    return Shape::hitTestContent(local);
  }
};

TEST_F(PointerEventsTest, EachPointerInputHitTestsOnceAndTheObserverSeesItsTarget) {
  Sprite* button = box(w.stage(), "button", {0, 0, 50, 50});
  auto counting = std::make_unique<CountingShape>();
  counting->graphics().beginFill(0xffffff);
  counting->graphics().drawRect(0, 0, 50, 50);
  // Sits in the button next to the box's own drawing and covers the same 50 by 50 area, so touches
  // at (10, 10) fall on it.
  CountingShape* art = button->addChild(std::move(counting));
  std::vector<std::string> observed;
  // Key input is told apart by its key, and the target's name is read only when there is none.
  w.stage().setInputObserver([&](const Stage::Input& in) { observed.push_back(in.key ? *in.key : in.target->name()); });
  w.stage().pointerMove(10, 10);
  // The counter is cumulative, so each input must raise it by exactly one. A second hit test for
  // the observer or for enter and leave handling would show here.
  EXPECT_EQ(art->tests, 1) << "a move";
  w.stage().pointerDown(10, 10);
  EXPECT_EQ(art->tests, 2) << "a press";
  w.stage().pointerUp(10, 10);
  EXPECT_EQ(art->tests, 3) << "a release";
  w.stage().keyDown("Escape");
  EXPECT_THAT(observed, ::testing::ElementsAre("button", "button", "button", "Escape"));
}

}  // namespace
}  // namespace rt::test
