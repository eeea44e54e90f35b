/*
 * Exercises the display tree through a World: child order, ownership, lookup by name, geometry and
 * frame listeners. Children handed over as a unique_ptr belong to the tree, and the raw pointer
 * that addChild returns stays usable until the tick after removal. Several tests therefore hold a
 * WeakRef and call tick() to see when the object really goes. The geometry tests use plain numbers
 * that can be checked by hand.
 */
#include <gmock/gmock.h>

#include "TestSupport.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;

std::unique_ptr<Sprite> named(const std::string& n) {
  auto s = std::make_unique<Sprite>();
  s->setName(n);
  return s;
}

std::vector<std::string> names(const Sprite& s) {
  std::vector<std::string> out;
  for (auto* c : s.children()) out.push_back(c->name());
  return out;
}

TEST(DisplayTree, AddingAChildAgainRaisesItToTheTop) {
  World w;
  Sprite* a = w.stage().addChild(named("a"));
  w.stage().addChild(named("b"));
  w.stage().addChild(named("c"));
  // Adding by raw pointer a child that is already here moves it instead of making a second entry,
  // so the count stays at three.
  w.stage().addChild(a);
  EXPECT_THAT(names(w.stage()), ::testing::ElementsAre("b", "c", "a"));
  w.stage().addChildAt(a, 0);
  EXPECT_THAT(names(w.stage()), ::testing::ElementsAre("a", "b", "c"));
}

TEST(DisplayTree, MovingBetweenParentsKeepsOwnership) {
  World w;
  Sprite* p1 = w.stage().addChild(named("p1"));
  Sprite* p2 = w.stage().addChild(named("p2"));
  Sprite* kid = p1->addChild(named("kid"));
  WeakRef<DisplayObject> ref = kid->weak();
  // No unique_ptr changes hands here: p2 has to take over the ownership that p1 held. If p1 kept
  // it, kid would outlive the removal of p2 below.
  p2->addChild(kid);
  EXPECT_EQ(kid->parent(), p2);
  EXPECT_EQ(p1->numChildren(), 0u);
  w.stage().removeChild(p2);
  w.tick();
  EXPECT_FALSE(ref) << "the new parent owned it and took it along";
}

TEST(DisplayTree, UnownedChildDetachesWhenItsOwnerDestroysIt) {
  World w;
  auto owned = named("scene");
  // A raw pointer to an object the tree does not own leaves ownership with the caller, so the
  // destructor has to take the child out of its parent's list.
  w.stage().addChild(owned.get());
  EXPECT_EQ(owned->parent(), &w.stage());
  owned.reset();
  EXPECT_EQ(w.stage().numChildren(), 0u);
}

TEST(DisplayTree, RemovedChildLivesUntilTheEndOfTheTick) {
  World w;
  Sprite* s = w.stage().addChild(named("s"));
  WeakRef<DisplayObject> ref = s->weak();
  w.stage().removeChild(s);
  // Removal cuts the parent link at once but puts off the deletion, so code still running in the
  // same tick can go on using the pointer.
  EXPECT_TRUE(ref);
  EXPECT_EQ(s->parent(), nullptr);
  w.tick();
  EXPECT_FALSE(ref);
}

TEST(DisplayTree, LookupByNameAndPath) {
  World w;
  Sprite* speak = w.stage().addChild(named("speakFrame"));
  Sprite* back = speak->addChild(named("back"));
  Sprite* image = back->addChild(named("backImage"));
  EXPECT_EQ(w.stage().findPath("speakFrame.back.backImage"), image);
  EXPECT_EQ(&speak->child<Sprite>("back.backImage"), image);
  EXPECT_EQ(w.stage().findPath("speakFrame.front"), nullptr);
  // findPath answers a miss with null, also when the path runs on below a childless object, while
  // child() throws.
  EXPECT_EQ(w.stage().findPath("speakFrame.back.backImage.deeper"), nullptr);
}

TEST(DisplayTree, MissingChildErrorNamesThePathAndWhatExists) {
  World w;
  Sprite* speak = w.stage().addChild(named("speakFrame"));
  speak->addChild(named("back"));
  speak->addChild(std::make_unique<Shape>())->setName("frameArt");
  try {
    speak->child("nameplate");
    FAIL();
  } catch (const ProgrammingError& e) {
    EXPECT_THAT(e.what(), HasSubstr("root.speakFrame"));
    EXPECT_THAT(e.what(), HasSubstr("'nameplate'"));
    EXPECT_THAT(e.what(), HasSubstr("back, frameArt"));
  }
  EXPECT_THROW(speak->child<Sprite>("frameArt"), ProgrammingError) << "a Shape is not a Sprite";
}

// Either call would close a loop in the parent chain, one through a descendant and one directly on
// itself.
TEST(DisplayTree, CannotAddAnAncestorUnderItsDescendant) {
  World w;
  Sprite* a = w.stage().addChild(named("a"));
  Sprite* b = a->addChild(named("b"));
  EXPECT_THROW(b->addChild(a), ProgrammingError);
  EXPECT_THROW(a->addChild(a), ProgrammingError);
}

TEST(DisplayTree, BoundsAndCoordinateConversionFollowTransforms) {
  World w;
  Sprite* outer = w.stage().addChild(named("outer"));
  outer->setPosition(100, 50);
  outer->setScale(2);
  auto box = std::make_unique<Shape>();
  box->graphics().beginFill(0xff0000);
  box->graphics().drawRect(0, 0, 10, 20);
  Shape* b = outer->addChild(std::move(box));
  b->setPosition(5, 5);
  // Null asks for stage coordinates: x is 100 + 2 * 5 = 110, y is 50 + 2 * 5 = 60, and the 10 x 20
  // box doubles to 20 x 40. Measured in outer's own space, outer's position and scale drop out.
  EXPECT_EQ(b->getBounds(nullptr), (Rect{110, 60, 20, 40}));
  EXPECT_EQ(outer->getBounds(outer), (Rect{5, 5, 10, 20}));
  EXPECT_DOUBLE_EQ(b->width(), 10);
  Point g = b->localToGlobal({10, 20});
  // The point (10, 20) is (15, 25) in outer, which gives 100 + 30 and 50 + 50.
  EXPECT_DOUBLE_EQ(g.x, 130);
  EXPECT_DOUBLE_EQ(g.y, 100);
  Point l = b->globalToLocal({130, 100});
  EXPECT_NEAR(l.x, 10, 1e-9);
  EXPECT_NEAR(l.y, 20, 1e-9);
  outer->setRotation(90);
  Point r = outer->localToGlobal({10, 0});
  // The scale turns (10, 0) into (20, 0), and 90 degrees swings that onto the downward y axis, so
  // 20 is added to y and nothing to x.
  EXPECT_NEAR(r.x, 100, 1e-9);
  EXPECT_NEAR(r.y, 70, 1e-9);
}

TEST(DisplayTree, InvisibleChildrenAndMasksAreLeftOutOfBounds) {
  World w;
  Sprite* s = w.stage().addChild(named("s"));
  auto mk = [&](double x, double wdt) {
    auto sh = std::make_unique<Shape>();
    sh->graphics().beginFill(0);
    sh->graphics().drawRect(x, 0, wdt, 10);
    return s->addChild(std::move(sh));
  };
  mk(0, 10);
  mk(100, 10)->setVisible(false);
  Shape* m = mk(-50, 10);
  s->setMask(m);
  // Counting the hidden box would stretch the width to 110, and counting the mask would move the
  // left edge to -50.
  EXPECT_EQ(s->getBounds(s), (Rect{0, 0, 10, 10}));
}

TEST(DisplayTree, FrameListenersRemovedDuringDispatchDoNotRun) {
  World w;
  std::vector<int> calls;
  // Captured by reference because the id is not known until the second listener is added, after
  // the first lambda is made.
  ListenerId second = 0;
  w.stage().addFrameListener([&] {
    calls.push_back(1);
    w.stage().removeFrameListener(second);
    w.stage().addFrameListener([&] { calls.push_back(3); });
  });
  second = w.stage().addFrameListener([&] { calls.push_back(2); });
  w.tick();
  // The listener added during this pass waits for the next tick, and the removed one is skipped
  // although it was registered when the pass began.
  EXPECT_THAT(calls, ::testing::ElementsAre(1));
  calls.clear();
  w.tick();
  // The first listener adds another one in this tick too, which again does not run yet, so 3
  // appears once.
  EXPECT_THAT(calls, ::testing::ElementsAre(1, 3));
}

}  // namespace
}  // namespace rt::test
