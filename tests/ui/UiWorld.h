// The interface tests' world: the shipped symbols plus the interface fixtures.
#pragma once

#include "../common/GameWorld.h"
#include "runtime/display/Shape.h"

namespace qm::test {

struct UiWorld : GameWorld {
  UiWorld() : GameWorld(std::vector<std::string>{std::string(QM_TEST_FIXTURES) + "/library/ui_test.json"}) {}
  // A filled Sprite at a stage rectangle, under `parent` (the stage by default).
  rt::Sprite* box(const std::string& name, rt::Rect r, rt::Sprite* parent = nullptr) {
    auto s = std::make_unique<rt::Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(0, 0, r.width, r.height);
    s->setPosition(r.x, r.y);
    return (parent ? parent : &stage())->addChild(std::move(s));
  }
};

}  // namespace qm::test
