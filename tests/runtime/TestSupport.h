// Shared set-up for runtime tests: a library loaded from inline JSON and a runtime on a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "runtime/headless/VirtualClock.h"
#include "runtime/library/Library.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Runtime.h"

namespace rt::test {

struct World {
  VirtualClock clock;
  Library library;
  Library::Scope scope{library};
  Runtime runtime{clock};

  explicit World(const std::string& symbolsJson = R"({"symbols":{}})") { load(symbolsJson); }
  void load(const std::string& json) {
    Status s = library.loadText(json, "test.json");
    ASSERT_TRUE(s.ok()) << s.message();
    Status v = library.validate();
    ASSERT_TRUE(v.ok()) << v.message();
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runtime.tick();
      clock.advanceMs(1000.0 / 24.0);
    }
  }
  Stage& stage() { return runtime.stage(); }
};

}  // namespace rt::test
