/*
 * Builds a small display tree and checks that the path reachablePath gives for an object leads
 * findPath back to that object or to one that holds it, and is empty when there is no such path.
 */
#include <gtest/gtest.h>

#include "runtime/display/DisplayPath.h"
#include "runtime/display/Shape.h"

namespace rt::test {
namespace {

template <class T = Sprite>
T* add(Sprite& parent, const std::string& name) {
  T* c = parent.addChild(std::make_unique<T>());
  c->setName(name);
  return c;
}

TEST(DisplayPath, NamesThePathFindPathFollowsOrStopsWhereItWouldGoAstray) {
  Sprite root;
  Sprite* a = add(root, "a");
  Sprite* b = add(*a, "b");
  Shape* leaf = add<Shape>(*b, "leaf");
  Sprite* unnamed = add(*a, "");
  Shape* deep = add<Shape>(*unnamed, "deep");
  add(root, "twin");
  Sprite* secondTwin = add(root, "twin");
  Shape* inSecondTwin = add<Shape>(*secondTwin, "x");
  Sprite* dotted = add(root, "a.b");
  Sprite outside;
  Shape* stray = add<Shape>(outside, "stray");

  struct Case {
    const DisplayObject* obj;
    std::string expected;
  };
  // "deep" sits under a child without a name, so its path ends at the nearest named holder, "a".
  // The second "twin" gets no path because a lookup finds the first one, and the single name "a.b"
  // would be read as two steps and end at b.
  const std::vector<Case> cases = {
      {leaf, "a.b.leaf"}, {b, "a.b"},   {deep, "a"}, {unnamed, "a"},
      {inSecondTwin, ""}, {dotted, ""}, {&root, ""}, {stray, ""},
  };
  for (const Case& c : cases) {
    std::string path = reachablePath(root, *c.obj);
    EXPECT_EQ(path, c.expected) << c.obj->path();
    if (path.empty()) continue;
    // What the path reaches is the object itself or holds it, so a tap there reaches it too.
    auto* found = dynamic_cast<Sprite*>(root.findPath(path));
    EXPECT_TRUE(root.findPath(path) == c.obj || (found && found->contains(c.obj))) << path;
  }
}

}  // namespace
}  // namespace rt::test
