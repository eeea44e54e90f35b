// A running root on the virtual clock, with the shipped symbols (plus any fixture files) and a fresh
// store: what the tests of game code stand on.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../common/TempStore.h"
#include "app/GameClasses.h"
#include "app/Main.h"
#include "rules/Pro.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/library/Library.h"
#include "runtime/render/Framebuffer.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/Runtime.h"
#include "story/StoryFile.h"

namespace qm::test {

struct GameWorld {
  TempStore store;  // first: it outlives the root that writes there
  rt::VirtualClock clock;
  rt::Library library;
  rt::Library::Scope scope{library};
  rt::Runtime runtime{clock};
  Main* main = nullptr;
  std::string storeDir = store.path();  // where the store's files are on disk
  std::string assetsDir;
  // The game always runs with a story: the fixture story, so that every scene a test reaches has
  // its sections.
  std::shared_ptr<const nlohmann::json> story;

  std::string domain;  // the maker's server host; empty = offline

  // `assetsDir` is where sounds are read from (the build's assets, to hear them; empty for none);
  // `server` the host the root talks to (a test's loopback server; empty: offline).
  explicit GameWorld(const std::vector<std::string>& fixtureFiles = {}, const std::string& assets = "",
                     const std::string& server = "")
      : assetsDir(assets), domain(server) {
    rt::Status loaded = StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", story);
    EXPECT_TRUE(loaded.ok()) << loaded.message();
    rt::Status s = library.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library");
    EXPECT_TRUE(s.ok()) << s.message();
    for (const std::string& f : fixtureFiles) {
      rt::Status fs = library.loadFile(f);
      EXPECT_TRUE(fs.ok()) << fs.message();
    }
    EXPECT_TRUE(library.validate().ok());
    linkGameClasses(library);
    build();
  }
  // The application started again on the same data folder: the store is read back from disk.
  void restart() {
    stage().takeChild(main).reset();  // gone now, as with the process that ended
    main = nullptr;
    store.reopen();
    build();
  }
  rt::Stage& stage() { return runtime.stage(); }
  void build() {
    MainSettings settings;
    settings.assetsDir = assetsDir;
    settings.domain = domain;
    settings.story = story;
    main = runtime.stage().addChild(std::make_unique<Main>(settings));
  }
  // A test's own sections (an opening, an ending) over the fixture story, whose days the scenes
  // before and after them read.
  void useStorySections(const char* text, const char* name) {
    std::shared_ptr<const nlohmann::json> sections;
    rt::Status parsed = StoryFile::parse(text, name, sections);
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    auto merged = std::make_shared<nlohmann::json>(*story);
    for (const auto& [key, value] : sections->items()) (*merged)[key] = value;
    main->pro->firstStoryObject = merged;
  }
  MyClickManager& clicks() { return *main->myClickManager; }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runtime.tick();
      clock.advanceMs(1000.0 / 24);
    }
  }
  // Runs frames until `type` is the current, started scene (a test failure when it never is).
  void untilStarted(const std::string& type, int limit = 300) {
    SceneController& sc = *main->sceneController;
    for (int i = 0; i < limit && sc.getStartClass() != type; ++i) tick();
    ASSERT_EQ(sc.getStartClass(), type);
  }
  // Ticks until a touch really reaches `obj`, then taps it; a test failure naming why when it never does.
  bool tapSoon(rt::DisplayObject& obj, int limit) {
    for (int i = 0; i < limit; ++i, tick())
      if (obj.visible() && tap(obj)) return true;
    rt::Point p;
    std::string why;
    stage().findTapPoint(obj, p, why);
    ADD_FAILURE() << obj.path() << ": " << why;
    return false;
  }
  // With QM_SHOTS set to a folder, the stage is written there as NAME.png (to look at, not to assert).
  void shot(const std::string& name) {
    const char* dir = std::getenv("QM_SHOTS");
    if (!dir) return;
    rt::Framebuffer frame(stage().stageWidth(), stage().stageHeight());
    rt::Renderer().render(stage(), frame, {});
    (void)frame.writePng(std::string(dir) + "/" + name + ".png");
  }
  // A press and release where a touch really reaches `obj`; false when none can.
  bool tap(rt::DisplayObject& obj) {
    std::string why;
    return stage().tap(obj, why);
  }
};

// Changes to a scene by name with the request the game would hand it from the session as it stands:
// the room the player is in, the day's own meeting; the ending scene plays ending 1.
inline void enterByName(SceneController& sc, const std::string& type, const SessionState& session) {
  if (type == RoomRequest::kScene)
    sc.toScene(RoomRequest{session.floor, session.room});
  else if (type == MeetingRequest::kScene)
    sc.toScene(MeetingRequest{});
  else if (type == EndingRequest::kScene)
    sc.toScene(EndingRequest::endingNo(1));
  else
    sc.toScene(type);
}

}  // namespace qm::test
