// A running root on the virtual clock with the shipped symbols and the interface fixtures.
#pragma once

#include <gtest/gtest.h>

#include "../common/TempStore.h"
#include "app/Main.h"
#include "runtime/display/Shape.h"
#include "runtime/library/Library.h"
#include "runtime/system/Runtime.h"

namespace qm::test {

struct UiWorld {
  rt::VirtualClock clock;
  rt::Library library;
  rt::Library::Scope scope{library};
  rt::Runtime runtime{clock};
  Main* main = nullptr;

  UiWorld() {
    useTempStore();
    EXPECT_TRUE(library.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library").ok());
    rt::Status s = library.loadFile(std::string(QM_TEST_FIXTURES) + "/library/ui_test.json");
    EXPECT_TRUE(s.ok()) << s.message();
    EXPECT_TRUE(library.validate().ok());
    main = runtime.stage().addChild(std::make_unique<Main>());
  }
  rt::Stage& stage() { return runtime.stage(); }
  MyClickManager& clicks() { return *main->myClickManager; }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runtime.tick();
      clock.advanceMs(1000.0 / 24);
    }
  }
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
