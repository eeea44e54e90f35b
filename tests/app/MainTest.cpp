/*
 * Drives the root through its life on a virtual clock: start-up, suspend and resume, long
 * absences, exit and the first save. One fixture builds a Main by hand in a bare runtime; the
 * other takes the shared game world with real sounds and reads the saved record back from both
 * files. Time moves in two ways: ticks run frames, while wall seconds pass without any, to play an
 * absence. Lifecycle events go in through the stage, and their effects are read from the suspended
 * flag, the frame rate, the scene controller and the store. Plain tests of display adaptation, the
 * dummy sprite and folder clean-up stand beside them.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "../common/GameWorld.h"
#include "../common/TempStore.h"
#include "app/AppLifecycle.h"
#include "app/GameClasses.h"
#include "app/Main.h"
#include "runtime/display/Shape.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/library/Library.h"
#include "runtime/system/Platform.h"
#include "runtime/system/Runtime.h"
#include "store/SaveCodec.h"
#include "story/StoryFile.h"
#include "ui/DummySprite.h"

namespace qm {
namespace {

TEST(DisplayAdaptation, TheWholeStageAlwaysShows) {
  struct Case {
    int w, h;
    const char* os;
    int displayW, displayH;
  };
  // A screen wider than 640:960 keeps the height and gains width: 768x1024 gives 960 * 768 / 1024
  // = 720. A taller one keeps the width and gains height: 1080x1920 gives 640 * 1920 / 1080 =
  // 1137.8, expected as 1137 with the fraction dropped. The Windows rows expect 640x960 for either
  // shape; one has the same size as the Android row, so only the name tells them apart.
  for (Case c :
       {Case{768, 1024, "Linux", 720, 960}, Case{1080, 1920, "Android", 640, 1137}, Case{640, 1136, "iOS", 640, 1136},
        Case{640, 960, "Linux", 640, 960}, Case{1280, 1920, "Linux", 640, 960},
        Case{1920, 1080, "Windows 11", 640, 960}, Case{1080, 1920, "Windows", 640, 960}}) {
    AppLifecycle::DisplaySize d = AppLifecycle::adaptDisplay(c.w, c.h, c.os);
    EXPECT_EQ(d.width, c.displayW) << c.w << "x" << c.h << " " << c.os;
    EXPECT_EQ(d.height, c.displayH) << c.w << "x" << c.h << " " << c.os;
  }
}

// The order of the members matters: they are destroyed from the last to the first, so the runtime,
// with the root on its stage, goes before the library scope, the library, the clock and the store.
struct MainTest : ::testing::Test {
  test::TempStore store;  // first: it outlives the root that writes there
  rt::VirtualClock clock;
  rt::Library library;
  rt::Library::Scope scope{library};
  rt::Runtime runtime{clock};
  // Borrowed: the stage owns the root, so a test that replaces the root has to set this again.
  Main* main = nullptr;
  void SetUp() override {
    // A failed ASSERT leaves SetUp before the root is made; gtest then skips the test body, so no
    // test runs with main null.
    ASSERT_TRUE(library.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library").ok());
    linkGameClasses(library);
    rt::DeviceFacts tall;
    // These facts have to stand before the root is made, because start-up adapts the display to
    // them: 1080x1920 gives the display height of 1137 that the start-up test expects.
    tall.screenWidth = 1080;
    tall.screenHeight = 1920;
    rt::Platform::current().setFacts(tall);
    MainSettings settings;  // a root always has a story: scenes past the title read it
    ASSERT_TRUE(StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", settings.story).ok());
    main = runtime.stage().addChild(std::make_unique<Main>(settings));
  }
  void TearDown() override {
    // The platform outlives the test, so the tall screen and an exit request would otherwise carry
    // over to the next one.
    rt::Platform::current().setFacts(rt::DeviceFacts{});
    rt::Platform::current().clearExitRequest();
  }
  // Each frame runs at the present time and the clock moves after it, by about 41.67 ms; 12 ticks
  // make half a second.
  void tick(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.tick();
      clock.advanceMs(1000.0 / 24);
    }
  }
};

TEST_F(MainTest, StartUpAdaptsTheDisplayAndShowsTheTitle) {
  EXPECT_EQ(Main::getInstance(), main);
  EXPECT_EQ(main->displayHeight, 1137);
  EXPECT_EQ(main->layoutShift(), 89) << "ceil((1137 - 960) / 2)";
  // The footer stands on the display's bottom edge, the whole display wide; on the stage, at 860.
  Ad& footer = *main->adManager->footerAd;
  // Integer division: 177 / 2 gives 88, so the footer stands at 960 + 88 - 100 = 948. layoutShift
  // rounds the same 88.5 up to 89, so one cannot be put in place of the other. This is checked
  // before the loop below, which moves the footer.
  EXPECT_EQ(footer.adY, 948) << "as created: 960 + (1137 - 960) / 2 - 100";
  struct Placement {
    const char* name;
    // A pointer to the member function, so both placements go through the same four checks.
    void (Ad::*place)();
    int x, y, w, h;
  } placements[] = {
      {"display", &Ad::_setOnlyDisplayFooter, 0, 960 + (1137 - 960) / 2 - 100, 640, 100},
      {"stage", &Ad::_setOnlyStageFooter, 0, 860, 640, 100},
  };
  for (const Placement& p : placements) {
    (footer.*p.place)();
    EXPECT_EQ(footer.adX, p.x) << p.name;
    EXPECT_EQ(footer.adY, p.y) << p.name;
    EXPECT_EQ(footer.adW, p.w) << p.name;
    EXPECT_EQ(footer.adH, p.h) << p.name;
  }
  // The loop ends with the stage placement; this puts the footer back on the display's edge, where
  // start-up left it.
  footer._setOnlyDisplayFooter();
  EXPECT_EQ(main->push_app_id, "qp-rilo");
  const char* const registered[] = {"TitleScene", "GameoverScene",   "RoundScene", "ResearchScene",
                                    "RoomScene",  "ChangeTimeScene", "OPScene",    "ENDScene"};
  // Asserted, not just expected, because the loop below indexes sceneArr up to this count. The
  // order of registration is checked too, not only the set of names.
  ASSERT_EQ(main->sceneController->sceneArr.size(), std::size(registered));
  for (size_t i = 0; i < std::size(registered); ++i) EXPECT_EQ(main->sceneController->sceneArr[i].name, registered[i]);
  // The title takes 10 frames to start, so 12 leave a margin of two.
  tick(12);
  EXPECT_EQ(main->sceneController->getStartClass(), "TitleScene");
}

TEST_F(MainTest, TheTitleStartsOnTheRelaxedCheckLaterChangesOnTwentyFramesWithinOneSecond) {
  // Counts the ticks until the scene of that type has started: 0 if it is already up, and 100 if
  // it never comes, so a stalled change fails the comparison instead of hanging the test.
  auto framesUntil = [&](const char* type) {
    int frames = 0;
    for (; frames < 100 && main->sceneController->getStartClass() != type; ++frames) tick(1);
    return frames;
  };
  EXPECT_EQ(framesUntil("TitleScene"), 10) << "the covering window fails; then 2 frames within 100 ms";
  main->sceneController->toScene("ResearchScene");
  // 80 % of 24 is 19.2, so the twentieth frame is the first to reach it; 20 frames take about 833
  // ms, which is within the second.
  EXPECT_EQ(framesUntil("ResearchScene"), 20) << "80 % of 24 frames within 1 s";
}

TEST_F(MainTest, ASecondRootBuildsNothing) {
  // Made while the fixture's root is alive and never put on the stage; the local pointer frees it
  // before TearDown.
  auto second = std::make_unique<Main>();
  EXPECT_FALSE(second->isRoot());
  EXPECT_EQ(second->sceneController, nullptr);
  EXPECT_EQ(Main::getInstance(), main);
}

TEST_F(MainTest, LaunchActivateIsIgnoredAndSuspendStopsFramesUntilResume) {
  // The title has to be up first, because a suspend before it leaves the frames running.
  tick(12);
  runtime.stage().dispatchLifecycle(rt::Event::ACTIVATE);
  EXPECT_EQ(main->suspendedFlag, 0);
  runtime.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
  runtime.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
  EXPECT_EQ(main->suspendedFlag, 1);
  EXPECT_EQ(runtime.stage().frameRate(), 0);
  uint64_t frames = runtime.frameCount();
  // tick still moves the clock while suspended, so only the runtime's own count can show that no
  // frame ran.
  tick(10);
  EXPECT_EQ(runtime.frameCount(), frames) << "no frames while suspended";
  runtime.stage().dispatchLifecycle(rt::Event::ACTIVATE);
  EXPECT_EQ(main->suspendedFlag, 0);
  EXPECT_EQ(runtime.stage().frameRate(), 24) << "a second suspend did not save 0 as the rate to restore";
}

// A window that opens without the focus is suspended at once (the time saved, the sound stilled),
// but its frames go on until the title has started, so the title shows instead of the cover; the
// focus coming back before then leaves nothing to undo.
TEST_F(MainTest, FocusLostBeforeTheTitleHoldsTheGameOnceTheTitleHasStarted) {
  for (bool comesBack : {false, true}) {
    SCOPED_TRACE(comesBack ? "the focus comes back first" : "the focus stays away");
    if (comesBack) {  // a new launch
      // The old root has to be destroyed before the new one is made, since a root made beside a
      // living one builds nothing. takeChild hands the ownership back and reset ends it.
      runtime.stage().takeChild(main).reset();
      store.reopen();
      MainSettings settings;
      ASSERT_TRUE(StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", settings.story).ok());
      main = runtime.stage().addChild(std::make_unique<Main>(settings));
    }
    runtime.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
    EXPECT_EQ(main->suspendedFlag, 1);
    EXPECT_NE(main->so->data.intOf("lastAppData"), 0) << "the suspend saved the time";
    EXPECT_GT(runtime.stage().frameRate(), 0) << "frames go on: no scene is up yet";
    // Two frames are well short of the ten the title needs, so in the second pass the focus
    // returns while no scene has started.
    tick(2);
    if (comesBack) runtime.stage().dispatchLifecycle(rt::Event::ACTIVATE);
    // The start class is empty until the first scene has started. The limit of 60 ends the wait if
    // none does, and the ASSERT below reports it.
    for (int i = 0; i < 60 && main->sceneController->getStartClass().empty(); ++i) tick(1);
    ASSERT_EQ(main->sceneController->getStartClass(), "TitleScene");
    // The held stop is looked for one frame after the title has started, not in the frame that
    // starts it.
    tick(1);
    EXPECT_EQ(main->suspendedFlag, comesBack ? 0 : 1);
    EXPECT_EQ(runtime.stage().frameRate() == 0, !comesBack);
    if (!comesBack) {
      EXPECT_EQ(main->sceneController->cover().parent(), nullptr) << "no cover stands frozen over the title";
      runtime.stage().dispatchLifecycle(rt::Event::ACTIVATE);
      EXPECT_EQ(main->suspendedFlag, 0);
      EXPECT_EQ(runtime.stage().frameRate(), 24);
    }
    runtime.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
    EXPECT_EQ(runtime.stage().frameRate(), 0) << "once the title is up, the game holds still at once";
    // Leaves the stage running again, since the next pass puts its new root on the same stage.
    runtime.stage().dispatchLifecycle(rt::Event::ACTIVATE);
  }
}

TEST_F(MainTest, ExitingSavesTheTimeAndAsksTheLoopToEnd) {
  // Sets the exit apart from the launch, so a time stored at start-up could not pass for the one
  // the exit saves.
  clock.advanceWallSeconds(12);
  runtime.stage().dispatchLifecycle(rt::Event::EXITING);
  EXPECT_TRUE(rt::Platform::current().exitRequested());
  EXPECT_EQ(rt::Platform::current().exitStatus(), 0);
  EXPECT_EQ(main->so->data.intOf("lastAppData"), clock.epochSeconds());
}

TEST_F(MainTest, FirstLaunchWritesTheFirstRunKeysAndTheGameState) {
  // No tick has run yet: the record is read as the making of the root left it.
  const Map& d = main->so->data;
  EXPECT_EQ(d.intOf("ini"), 1);
  for (const char* k : {"op", "ed", "review", "soundNg"}) EXPECT_TRUE(d.contains(k)) << k;
  EXPECT_EQ(main->soManager->getDayCount(), 1);
  EXPECT_TRUE(main->soManager->getIsRestart());
  EXPECT_GE(d.intOf(MyFileObject::SAVE_COUNTER_KEY), 1) << "saved at once";
}

TEST_F(MainTest, ResumeAfterALongAbsenceReturnsToTheTitle) {
  struct Case {
    double away;
    bool toTitle;
  };
  // 899 and 900 stand on either side of the limit, which is 15 * 60 = 900 seconds and counts as
  // long itself.
  for (Case c : {Case{899, false}, Case{900, true}, Case{3600, true}}) {
    tick(12);
    main->sceneController->toScene("ResearchScene");
    // A scene change takes 20 frames, so 30 are enough here and again after the resume.
    tick(30);
    ASSERT_EQ(main->sceneController->getStartClass(), "ResearchScene");
    runtime.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
    // Only the wall time moves, with no ticks, as the game runs no frames while away.
    clock.advanceWallSeconds(c.away);
    runtime.stage().dispatchLifecycle(rt::Event::ACTIVATE);
    tick(30);
    EXPECT_EQ(main->sceneController->getStartClass(), c.toTitle ? "TitleScene" : "ResearchScene") << c.away << " s";
  }
}

TEST_F(MainTest, ResumeWithoutASavedTimeContinuesTheScene) {
  tick(12);
  main->sceneController->toScene(RoomRequest{});
  tick(30);
  // With the key gone there is no start to measure the absence from; the scene is expected to go
  // on, not to be treated as left for too long.
  main->so->data.erase("lastAppData");
  AppLifecycle::onAppResumed(*main);
  tick(30);
  EXPECT_EQ(main->sceneController->getStartClass(), "RoomScene");
}

TEST_F(MainTest, PushRequestIsMadeOncePerInstallation) {
  // The flag as the store's two files hold it: an integer, 1 once the request has been made.
  auto onDisk = [&](const char* file) -> std::optional<Value> {
    // Gives nothing when the file does not decode or lacks the key, so a flag never written can be
    // told from a stored 0.
    std::ifstream in(store.path() + "/" + file, std::ios::binary);
    DecodeResult r = SaveCodec::decodeFile(std::string(std::istreambuf_iterator<char>(in), {}));
    const Value* v = r ? r.value->asMap().find("pushFlg") : nullptr;
    // Copied out, because v points into the decoded record, which ends with this call.
    return v ? std::optional<Value>(*v) : std::nullopt;
  };
  for (const char* file : {"rilo_prim", "rilo_second"}) {
    std::optional<Value> before = onDisk(file);
    EXPECT_TRUE(!before || before->asInt() == 0) << file;
  }
  main->sceneController->push_display();
  for (const char* file : {"rilo_prim", "rilo_second"}) {
    std::optional<Value> flag = onDisk(file);
    ASSERT_TRUE(flag) << file << ": saved at once";
    EXPECT_EQ(flag->kind(), Value::Kind::Int) << file;
    EXPECT_EQ(flag->asInt(), 1) << file;
  }
  // The flag is now 1, so this call must not make a second request: pushCnt stays at 1.
  main->sceneController->push_display();
  EXPECT_EQ(main->so->data.intOf("pushFlg"), 1);
  EXPECT_EQ(main->sceneController->pushCnt, 1);
  // Set by hand in place of the suspend that the dialog brings, so that the resume has something
  // to end.
  main->suspendedFlag = 1;
  AppLifecycle::onAppResumed(*main);
  EXPECT_EQ(main->sceneController->pushCnt, 0) << "the resume after the permission dialog is not an advertising resume";
}

// The root's lifecycle heard and saved: a running game with real sounds, read back from the files.
struct LifecycleTest : ::testing::Test {
  test::GameWorld w{{}, QM_BUILD_ASSETS};
  SoundMaster& sound() { return *w.main->soundMaster; }
  MySound& bgm(const char* name) { return *sound().mySoundManager.bgm(name); }
  MySound& se(const char* name) { return *sound().mySoundManager.se(name); }
  // Asks the audio by channel, so it only fits a sound that is playing. A suspended one has
  // channel 0 and keeps its place in suspendedPosition.
  double position(const MySound& s) { return w.main->audio->positionMs(s.channel()); }
  // The raw bytes, undecoded, so that two readings show whether a file has changed at all.
  static std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // The record as each of the two files holds it.
  std::vector<Map> onDisk() {
    std::vector<Map> files;
    for (const std::string& path : {w.main->so->primaryPath(), w.main->so->secondaryPath()}) {
      DecodeResult r = SaveCodec::decodeFile(bytesOf(path));
      // EXPECT, because gtest's ASSERT cannot be used in a function that returns a value. A file
      // that does not decode fails the test but still adds an empty Map, which keeps one entry for
      // each file.
      EXPECT_TRUE(r) << path << ": " << r.error;
      files.push_back(r ? r.value->asMap() : Map());
    }
    return files;
  }
  // A room with music and a long effect playing, as the player leaves the game.
  void playInARoom() {
    w.tick(30);
    w.main->sceneController->toScene(RoomRequest{});
    w.untilStarted("RoomScene");
    sound().playBGM("room");
    sound().playSE("rain");
    // Moves both sounds off their start, so that a resume from the beginning could not look like
    // one from the saved place; the suspend test needs the music past 500 ms.
    w.tick(24);
  }
};

TEST_F(LifecycleTest, SuspendPausesEverySoundWhereItIsAndPutsTheTimeInBothFiles) {
  playInARoom();
  // Read before the suspend, which takes the channels away.
  double music = position(bgm("room")), rain = position(se("rain"));
  ASSERT_GT(music, 500);
  // Moves the wall time only: the saved time has to follow it, while the sounds have to stay at
  // the positions just read.
  w.clock.advanceWallSeconds(30);
  w.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
  EXPECT_EQ(bgm("room").suspendedFlag, 1);
  EXPECT_EQ(bgm("room").channel(), 0u) << "paused, not left playing";
  EXPECT_DOUBLE_EQ(bgm("room").suspendedPosition, music);
  EXPECT_EQ(se("rain").suspendedFlag, 1);
  EXPECT_DOUBLE_EQ(se("rain").suspendedPosition, rain);
  EXPECT_EQ(se("click").suspendedFlag, 0) << "an effect that was not playing is not suspended";
  for (const Map& file : onDisk()) EXPECT_EQ(file.intOf("lastAppData"), w.clock.epochSeconds());
  EXPECT_EQ(w.stage().frameRate(), 0);
}

TEST_F(LifecycleTest, ResumeAfterFifteenMinutesStopsEverySoundAndLeavesTheSaveAsItWas) {
  struct Case {
    double away;
    bool longAbsence;
  };
  for (Case c : {Case{899, false}, Case{900, true}}) {
    playInARoom();
    // Kept to compare by address: after a short absence the very same scene object has to be
    // there, not a new one of the same class.
    IFScene* room = w.main->sceneController->getStartScene();
    w.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
    double music = bgm("room").suspendedPosition, rain = se("rain").suspendedPosition;
    // Taken after the suspend, which itself writes the time, so any later difference comes from
    // the resume.
    std::string saved = bytesOf(w.main->so->primaryPath());
    Map record = w.main->so->data;
    w.clock.advanceWallSeconds(c.away);
    w.stage().dispatchLifecycle(rt::Event::ACTIVATE);
    EXPECT_EQ(w.stage().frameRate(), 24) << c.away;
    if (c.longAbsence) {
      EXPECT_EQ(sound().mySoundManager.nowBGM, "") << "music stopped, not resumed";
      // A sum of 0 means neither playing nor waiting to be resumed.
      EXPECT_EQ(bgm("room").playFlg + bgm("room").suspendedFlag, 0);
      EXPECT_EQ(se("rain").playFlg + se("rain").suspendedFlag, 0) << "effects stopped, not resumed";
      EXPECT_EQ(bytesOf(w.main->so->primaryPath()), saved) << "the saved game is not touched";
      EXPECT_EQ(w.main->so->data, record);
      w.untilStarted("TitleScene");
    } else {
      EXPECT_EQ(bgm("room").playFlg, 1);
      EXPECT_DOUBLE_EQ(position(bgm("room")), music) << "the music goes on where it was";
      EXPECT_EQ(se("rain").playFlg, 1);
      EXPECT_DOUBLE_EQ(position(se("rain")), rain);
      EXPECT_EQ(w.main->sceneController->getStartScene(), room) << "the same scene goes on";
    }
    // Silences the short absence's sounds, so the next pass starts its own from the beginning.
    sound().stopBGM();
    sound().stopSEAll();
  }
}

TEST_F(LifecycleTest, ExitPutsTheTimeInBothFiles) {
  w.untilStarted("TitleScene");
  w.clock.advanceWallSeconds(77);
  w.stage().dispatchLifecycle(rt::Event::EXITING);
  for (const Map& file : onDisk()) EXPECT_EQ(file.intOf("lastAppData"), w.clock.epochSeconds());
  // This fixture has no TearDown that withdraws the request, so the test does it before the next
  // one meets it.
  rt::Platform::current().clearExitRequest();
}

TEST(DummySprite, MakesTheWholeRectangleTouchableAndCleansUp) {
  rt::VirtualClock clock;
  rt::Runtime runtime(clock);
  auto* user = runtime.stage().addChild(std::make_unique<rt::Sprite>());
  user->setName("list");
  auto* line = user->addChild(std::make_unique<rt::Shape>());
  line->graphics().beginFill(0);
  // Only a strip 20 high is drawn, so the point (300, 500) misses the list and falls through to
  // the stage until the dummy is in place.
  line->graphics().drawRect(0, 0, 640, 20);
  EXPECT_EQ(runtime.stage().hitTarget({300, 500}), &runtime.stage());
  // A local, not handed over to the list: it is destroyed before the runtime, so _remove has to
  // take it out of the list first.
  DummySprite dummy;
  dummy._start(*user);
  EXPECT_EQ(user->getChildIndex(&dummy), 0);
  EXPECT_FALSE(dummy.visible());
  EXPECT_EQ(runtime.stage().hitTarget({300, 500}), user);
  EXPECT_EQ(runtime.stage().hitTarget({-99, -99}), user) << "the margin beyond the stage counts too";
  dummy._remove();
  EXPECT_EQ(user->hitArea(), nullptr);
  EXPECT_EQ(dummy.parent(), nullptr);
  EXPECT_EQ(runtime.stage().hitTarget({300, 500}), &runtime.stage());
}

// The suite runs thousands of roots: each one's save folder must go with it, written or not.
TEST(TestWorld, ARootsSaveFolderGoesWithTheWorldThatMadeIt) {
  // Declared outside the block, because the path is needed after the world that made it is gone.
  std::string dir;
  {
    test::GameWorld w;
    dir = w.store.path();
    w.main->so->data.set("op", Value(1));
    ASSERT_TRUE(w.main->so->flush());
    // Without this the last check could pass for a world that had saved somewhere else.
    ASSERT_FALSE(std::filesystem::is_empty(dir)) << "the save was written where the world points";
  }
  EXPECT_FALSE(std::filesystem::exists(dir)) << dir << " was left behind";
  {
    // A store with no root: the save object is fetched by name and flushed directly, and the
    // folder still has to go.
    test::TempStore bare;
    dir = bare.path();
    MyFileObject::getLocal("rilo").flush();
  }
  EXPECT_FALSE(std::filesystem::exists(dir)) << dir << " was left behind";
}

}  // namespace
}  // namespace qm
