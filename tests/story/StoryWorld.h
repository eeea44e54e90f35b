// A running root with the shipped symbols and generated sounds, for the story engine's tests.
#pragma once

#include <gtest/gtest.h>

#include "../common/TempStore.h"
#include "app/Main.h"
#include "runtime/library/Library.h"
#include "runtime/system/Runtime.h"

namespace qm::test {

struct StoryWorld {
  rt::VirtualClock clock;
  rt::Library library;
  rt::Library::Scope scope{library};
  rt::Runtime runtime{clock};
  Main* main = nullptr;

  StoryWorld() {
    useTempStore();
    rt::Status s = library.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library");
    EXPECT_TRUE(s.ok()) << s.message();
    MainSettings settings;
    settings.assetsDir = QM_BUILD_ASSETS;
    main = runtime.stage().addChild(std::make_unique<Main>(settings));
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runtime.tick();
      clock.advanceMs(1000.0 / 24);
    }
  }
};

}  // namespace qm::test
