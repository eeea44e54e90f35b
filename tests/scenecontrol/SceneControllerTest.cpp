#include <gmock/gmock.h>

#include "runtime/display/Errors.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/library/Library.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/Runtime.h"
#include "scenecontrol/SceneController.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Logs every lifecycle call as "Name:op@frame".
class RecordingScene : public IFScene {
 public:
  RecordingScene(const std::string& name, std::vector<std::string>& log) : IFScene(name, "RecScene"), log_(log) {
    note("new");
  }
  void _start() override { note("_start"); }
  void play_loop() override {}
  void _remove() override { note("_remove"); }
  void _delete() override { note("_delete"); }
  void onParked() override { note("onParked"); }
  void onReturned() override { note("onReturned"); }
  void onAppSuspended() override {
    note("onAppSuspended");
    if (failure) failure();
  }
  void onAppResumed() override {
    note("onAppResumed");
    if (failure) failure();
  }
  std::function<void()> failure;  // thrown from onAppSuspended and onAppResumed

 private:
  void note(const std::string& op) {
    log_.push_back(sceneTypeName() + ":" + op + "@" + std::to_string(rt::Runtime::current().frameCount()));
  }
  std::vector<std::string>& log_;
};

class FakeAds : public SceneChangeAds {
 public:
  bool sceneChangeOn() const override { return on; }
  void countSceneChange() override { ++counted; }
  void stopShowingAds() override { ++stops; }
  bool interstitialShowing() const override { return showing; }
  void raiseInterstitial() override {}
  double& lastCMTime() override { return last; }
  double dispSec() const override { return disp; }
  int sceneChangeCount() const override { return cntNow; }
  int sceneChangeCountMax() const override { return cntMax; }
  void adReload() override { ++reloads; }
  bool startInterstitial() override {
    ++starts;
    showing = loaded;
    return loaded;
  }
  bool on = true, showing = false, loaded = false;
  int counted = 0, stops = 0, reloads = 0, starts = 0;
  double last = -1, disp = 0;
  int cntNow = 0, cntMax = 0;
};

struct SceneControllerTest : ::testing::Test {
  rt::VirtualClock clock;
  rt::Library library;
  rt::Library::Scope scope{library};
  rt::Runtime runtime{clock};
  int fps = 24;
  double msPerTick = 1000.0 / 24;
  std::vector<std::string> log;
  rt::Sprite* root = nullptr;
  std::unique_ptr<SceneController> sc;
  FakeAds ads;

  void SetUp() override {
    rt::Status s = library.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library");
    ASSERT_TRUE(s.ok()) << s.message();
    ASSERT_TRUE(library.loadText(R"({"symbols":{"RecScene":{}}})", "test.json").ok());
    root = runtime.stage().addChild(std::make_unique<rt::Sprite>());
    make(nullptr);
  }
  void make(SceneChangeAds* a) {
    sc = std::make_unique<SceneController>(*root, fps, a);
    sc->set_fps_ok_per(80);
    sc->set_fps_ok_sec(1);
    for (const char* n : {"A", "B", "C", "D"}) {
      std::string name = n;
      sc->registerScene({name, [this, name](const std::any&) { return std::make_unique<RecordingScene>(name, log); }});
    }
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runtime.tick();
      clock.advanceMs(msPerTick);
    }
  }
  // One tick per entry, the clock then moving by that many milliseconds.
  void tickTimed(const std::vector<double>& ms) {
    for (double d : ms) {
      runtime.tick();
      clock.advanceMs(d);
    }
  }
  // The frame (counted from the request) on which the incoming scene was started; 0 for never.
  int startedOn(const std::string& type, uint64_t requestedAt) const {
    for (const std::string& l : log)
      if (l.rfind(type + ":_start@", 0) == 0 || l.rfind(type + ":onReturned@", 0) == 0)
        return int(std::stoull(l.substr(l.find('@') + 1)) - requestedAt);
    return 0;
  }
  // Runs frames until nothing changes any more.
  void settle() { tick(60); }
  // The types of the scenes attached to the root, bottom first.
  std::vector<std::string> attached() const {
    std::vector<std::string> types;
    for (rt::DisplayObject* c : root->children())
      if (auto* scene = dynamic_cast<IFScene*>(c)) types.push_back(scene->sceneTypeName());
    return types;
  }
  std::vector<std::string> ops() const {
    std::vector<std::string> out;
    for (auto& l : log) out.push_back(l.substr(0, l.find('@')));
    return out;
  }
  void firstChange(const std::string& type) {
    sc->onetime_set_fps_ok_per(60);
    sc->onetime_set_fps_ok_sec(0.1);
    sc->toScene(type);
    settle();
    log.clear();
  }
};

// A scene that starts from a request, and logs what it was given.
struct DoorRequest {
  static constexpr const char* kScene = "Door";
  int number = 0;
};
struct OtherRequest {
  static constexpr const char* kScene = "Door";
};
struct PlainRequest {
  static constexpr const char* kScene = "Plain";
};
std::vector<int>* doorLog = nullptr;
class DoorScene : public IFScene {
 public:
  static constexpr const char* kTypeName = "Door";
  using Request = DoorRequest;
  explicit DoorScene(const DoorRequest& r) : IFScene(kTypeName, "RecScene") {
    if (doorLog) doorLog->push_back(r.number);
  }
  void _start() override {}
  void _remove() override {}
};

struct SceneRequestTest : SceneControllerTest {
  std::vector<int> opened;
  void SetUp() override {
    SceneControllerTest::SetUp();
    sc->registerScene<DoorScene>();
    doorLog = &opened;
  }
  void TearDown() override { doorLog = nullptr; }
};

TEST_F(SceneRequestTest, AChangeCarriesItsRequestToTheSceneItBuilds) {
  firstChange("A");
  sc->toScene(DoorRequest{7});
  settle();
  EXPECT_EQ(sc->getStartClass(), "Door");
  EXPECT_THAT(opened, ElementsAre(7));
  // Pushed over another scene, and superseded before the cover point: the last request is the one built.
  sc->addScene(DoorRequest{8});
  sc->toScene(DoorRequest{9});
  settle();
  EXPECT_THAT(opened, ElementsAre(7, 9));
}

TEST_F(SceneRequestTest, AChangeWithoutTheScenesRequestOrWithOneToASceneWithoutIsRefusedAtTheCall) {
  firstChange("A");
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* message;
  } cases[] = {
      {"by name to a scene that needs a request", [&] { sc->toScene("Door"); },
       "★ERROR: Door starts from its request (scenecontrol/SceneRequests.h); pass one to the change"},
      {"pushed by name", [&] { sc->addScene("Door"); },
       "★ERROR: Door starts from its request (scenecontrol/SceneRequests.h); pass one to the change"},
      {"another request type", [&] { sc->toScene(OtherRequest{}); },
       "★ERROR: Door starts from its request (scenecontrol/SceneRequests.h); pass one to the change"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.change();
      FAIL() << "accepted";
    } catch (const rt::ProgrammingError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(sc->getStartClass(), "A") << "the scene on show stays";
  }
  // A request's destination that takes none: registered under the request's scene name.
  sc->registerScene({"Plain", [this](const std::any&) { return std::make_unique<RecordingScene>("Plain", log); }});
  try {
    sc->toScene(PlainRequest{});
    FAIL() << "accepted";
  } catch (const rt::ProgrammingError& e) {
    EXPECT_STREQ(e.what(), "★ERROR: Plain starts without a request; change to it by name");
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(SceneControllerTest, FirstChangeIsRelaxedAndUncountedThenDefaultsApply) {
  make(&ads);
  sc->onetime_set_fps_ok_per(60);
  sc->onetime_set_fps_ok_sec(0.1);
  sc->toScene("A");
  EXPECT_EQ(ads.counted, 0) << "no current scene: the first change is not counted";
  tick(30);
  // Cover frame 10 on the 8th frame; 2 frames within 100 ms are then needed after a slow window.
  EXPECT_THAT(log, ElementsAre("A:new@8", "A:_start@10"));
  // The one-time values fall back to 0 once used, which puts the next change under the 80 % of one
  // second set in make.
  EXPECT_EQ(sc->onetime_fps_ok_per, 0);
  EXPECT_EQ(sc->onetime_fps_ok_sec, 0);
  log.clear();
  // This is the last frame already run, so calls made inside toScene are logged with f itself and
  // those of the nth tick after it with f + n.
  uint64_t f = runtime.frameCount();
  sc->toScene("B");
  EXPECT_EQ(ads.counted, 1);
  tick(30);
  auto at = [&](const char* what, uint64_t d) { return std::string(what) + "@" + std::to_string(f + d); };
  EXPECT_THAT(log, ElementsAre(at("A:_remove", 0), at("A:_delete", 8), at("B:new", 8), at("B:_start", 20)))
      << "20 frames within one second are needed before B starts";
  EXPECT_TRUE(sc->is_start);
  EXPECT_EQ(sc->getStartClass(), "B");
  EXPECT_EQ(sc->cover().parent(), nullptr) << "the cover took itself off after frame 18";
}

// Frame lengths in whole milliseconds keep every sum exact, so the window's edge can be hit exactly.
std::vector<double> frames(std::initializer_list<std::pair<int, double>> runs) {
  std::vector<double> ms;
  // Each pair adds count steps of the same length: {{18, 50}, {1, 100}} gives 19 steps that add up
  // to 1000 ms, so the 20th frame falls exactly on the window's edge.
  for (auto [count, each] : runs) ms.insert(ms.end(), size_t(count), each);
  return ms;
}

// A window is judged when its frames are complete, and a failed one is followed by a new one
// measured from that frame. With 60 ms steps, frame 20 comes after 19 × 60 = 1140 ms and frame 40
// another 1200 ms later, so both fail. After frame 40 come six steps of 60 ms and fourteen of 40
// ms, 920 ms in all, so frame 60 passes.
TEST_F(SceneControllerTest, TheGateStartsASceneOnlyAfterEnoughFramesWithinOneWindow) {
  struct Case {
    const char* what;
    bool firstChange;             // 60 % of 0.1 s: 2 frames within 100 ms; else 80 % of 1 s: 20 within 1000 ms
    std::vector<double> frameMs;  // the clock's step after each tick; 40 ms after the list
    int startFrame;
  };
  const std::vector<Case> cases = {
      {"first change, steady 25 fps: the slow covering window fails, the next two frames pass", true, {}, 10},
      {"first change, the two frames take exactly 100 ms", true, frames({{7, 40}, {2, 50}}), 10},
      {"first change, they take 101 ms: a fresh window", true, frames({{7, 40}, {1, 50}, {1, 51}}), 12},
      {"steady 25 fps: the 20th frame passes", false, {}, 20},
      {"20 frames in exactly 1000 ms", false, frames({{18, 50}, {1, 100}}), 20},
      {"20 frames in 1001 ms: a fresh window of 20 more", false, frames({{18, 50}, {1, 101}}), 40},
      {"a slow start while the scene is built", false, frames({{10, 200}}), 40},
      {"16 fps for two windows, then steady", false, frames({{45, 60}}), 60},
  };
  for (const Case& c : cases) {
    make(nullptr);
    // Without this call B is the controller's first scene and gets the one-time values below; with
    // it those values are used up on A, and B meets the defaults.
    if (!c.firstChange) firstChange("A");
    log.clear();
    msPerTick = 40;
    if (c.firstChange) {
      sc->onetime_set_fps_ok_per(60);
      sc->onetime_set_fps_ok_sec(0.1);
    }
    uint64_t at = runtime.frameCount();
    sc->toScene("B");
    tickTimed(c.frameMs);
    tick(80);
    EXPECT_EQ(startedOn("B", at), c.startFrame) << c.what;
    sc->toScene("C");
    settle();
    msPerTick = 1000.0 / 24;
  }
}

TEST_F(SceneControllerTest, ASuspendDuringAChangePausesItAndTellsNoScene) {
  firstChange("A");
  msPerTick = 40;
  uint64_t at = runtime.frameCount();
  sc->toScene("B");
  tick(3);
  sc->onAppSuspended();
  runtime.stage().setFrameRate(0);
  for (int i = 0; i < 50; ++i) tick();  // half a minute away: no frame runs
  EXPECT_EQ(runtime.frameCount(), at + 3);
  EXPECT_EQ(sc->cover().currentFrame(), 5) << "the cover waits where it was";
  runtime.stage().setFrameRate(24);
  sc->onAppResumed();
  tick(80);
  std::vector<std::string> ops;
  for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
  EXPECT_THAT(ops, ElementsAre("A:_remove", "A:_delete", "B:new", "B:_start"));
  EXPECT_EQ(startedOn("B", at), 40) << "the window spanning the absence fails; the next 20 frames pass";
}

TEST_F(SceneControllerTest, EveryKindOfRequestCountsOnlyWithAdvertisingPermitted) {
  make(&ads);
  firstChange("A");
  struct Case {
    const char* request;
    bool ad;
    int counted;
  };
  for (Case c : {Case{"toScene", true, 1},
                 {"toScene", false, 0},
                 {"addScene", true, 1},
                 {"addScene", false, 0},
                 {"toTaikiFukki", true, 1},
                 {"toTaikiFukki", false, 0},
                 {"toTaikiAndTaikiFukki", true, 1},
                 {"toTaikiAndTaikiFukki", false, 0}}) {
    std::string r = c.request;
    if (r == "toTaikiFukki") {
      sc->addScene("B", false);
      settle();
    }
    if (r == "toTaikiAndTaikiFukki") {
      sc->addScene("B", false);
      settle();
      sc->addScene("C", false);
      settle();
    }
    ads.counted = 0;
    if (r == "toScene") sc->toScene("D", c.ad);
    if (r == "addScene") sc->addScene("D", c.ad);
    if (r == "toTaikiFukki") sc->returnToParked(c.ad);
    if (r == "toTaikiAndTaikiFukki") sc->returnToLowerParked(c.ad);
    EXPECT_EQ(ads.counted, c.counted) << c.request << " " << c.ad;
    settle();
    sc->toScene("A", false);
    settle();
  }
}

TEST_F(SceneControllerTest, TheInterstitialCheckPreloadsAndShowsByTimeAndByCount) {
  // A threshold of 0 switches its check off, which is why the time cases leave cntMax at 0 and the
  // count cases leave disp at 0. The preload comes early: from 117 s for a threshold of 120, and
  // from the 5th change for a maximum of 6. Each check preloads for itself, so both being due with
  // nothing loaded gives two reloads.
  struct Case {
    const char* what;
    double disp, sinceLast;  // seconds threshold; seconds since the last interstitial at the check
    int cntNow, cntMax;
    bool loaded, ad;
    int reloads;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"long before the time", 120, 116.9, 0, 0, true, true, 0, false},
      {"within 3 s of the time: preload", 120, 117.1, 0, 0, true, true, 1, false},
      {"at the time, not past it", 120, 119.9, 0, 0, true, true, 1, false},
      {"past the time", 120, 120.1, 0, 0, true, true, 1, true},
      {"past the time, none loaded", 120, 120.1, 0, 0, false, true, 1, false},
      {"one change short of the count", 0, 0, 4, 6, true, true, 0, false},
      {"the count is next: preload", 0, 0, 5, 6, true, true, 1, false},
      {"the count is reached", 0, 0, 6, 6, true, true, 1, true},
      {"past the count", 0, 0, 7, 6, true, true, 1, true},
      {"the count is reached, none loaded", 0, 0, 6, 6, false, true, 1, false},
      {"time and count both due, none loaded: two preloads", 120, 200, 6, 6, false, true, 2, false},
      {"a change that permits no advertising", 120, 200, 6, 6, true, false, 0, false},
  };
  for (const Case& c : cases) {
    FakeAds a;
    make(&a);
    firstChange("A");
    a.disp = c.disp;
    a.cntNow = c.cntNow;
    a.cntMax = c.cntMax;
    a.loaded = c.loaded;
    msPerTick = 40;
    // The 20th frame runs 19 steps of 40 ms after the request. Setting last back from that moment
    // gives the check exactly sinceLast seconds, whatever the clock has reached in earlier cases.
    double checkSec = (clock.nowMs() + 19 * 40) / 1000;  // the gate opens on the 20th frame
    a.last = checkSec - c.sinceLast;
    a.reloads = a.starts = 0;
    sc->toScene("B", c.ad);
    tick(25);
    EXPECT_EQ(a.reloads, c.reloads) << c.what;
    EXPECT_EQ(a.showing, c.shown) << c.what;
    EXPECT_EQ(sc->is_start, !c.shown) << c.what << ": a shown interstitial holds the cover";
    if (c.shown) {
      EXPECT_EQ(sc->cover().currentFrame(), 11) << c.what;
    }
    msPerTick = 1000.0 / 24;
    a.showing = false;
    settle();
    // The controller holds a pointer to this round's local FakeAds, so it has to go before that
    // object does.
    sc.reset();
  }
}

TEST_F(SceneControllerTest, ToSceneOverTwoWaitingScenesRemovesAndDeletesAllThree) {
  firstChange("A");
  sc->addScene("B");
  settle();
  sc->addScene("C");
  settle();
  log.clear();
  sc->toScene("D");
  settle();
  std::vector<std::string> ops;
  for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
  EXPECT_THAT(ops, ElementsAre("C:_remove", "B:_remove", "A:_remove", "C:_delete", "B:_delete", "A:_delete", "D:new",
                               "D:_start"));
  EXPECT_EQ(sc->getParkedScene(), nullptr);
  EXPECT_EQ(sc->getLowerParkedScene(), nullptr);
}

TEST_F(SceneControllerTest, TwoPushesThenTwoReturnsResumeEachSceneWithoutRebuilding) {
  firstChange("A");
  IFScene* a = sc->getStartScene();
  sc->addScene("B");
  settle();
  EXPECT_EQ(a->parent(), nullptr) << "a waiting scene is detached at the cover point";
  sc->addScene("C");
  settle();
  EXPECT_EQ(sc->getParkedClass(), "B");
  EXPECT_EQ(sc->getLowerParkedClass(), "A");
  try {
    sc->addScene("D");
    FAIL();
  } catch (const rt::ProgrammingError& e) {
    EXPECT_STREQ(e.what(), "★ERROR: addScene nests at most two scenes deep");
  }
  EXPECT_EQ(sc->getStartClass(), "C") << "a refused push changes nothing";
  log.clear();
  sc->returnToParked();
  settle();
  std::vector<std::string> ops;
  for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
  EXPECT_THAT(ops, ElementsAre("C:_remove", "C:_delete", "B:onReturned"));
  EXPECT_EQ(sc->getParkedClass(), "A");
  EXPECT_EQ(sc->getBeforeClass(), "A");
  log.clear();
  sc->returnToParked();
  settle();
  ops.clear();
  for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
  EXPECT_THAT(ops, ElementsAre("B:_remove", "B:_delete", "A:onReturned"));
  EXPECT_EQ(sc->getStartScene(), a);
  EXPECT_EQ(a->parent(), root);
}

TEST_F(SceneControllerTest, ReturnPastTheFirstWaitingSceneDeletesIt) {
  firstChange("A");
  sc->addScene("B");
  settle();
  sc->addScene("C");
  settle();
  log.clear();
  sc->returnToLowerParked();
  settle();
  std::vector<std::string> ops;
  for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
  EXPECT_THAT(ops, ElementsAre("C:_remove", "B:_remove", "C:_delete", "B:_delete", "A:onReturned"));
  EXPECT_EQ(sc->getParkedScene(), nullptr);
}

TEST_F(SceneControllerTest, UnregisteredTypeIsAnErrorAtTheCoverPoint) {
  firstChange("A");
  sc->toScene("Nope");
  try {
    settle();
    FAIL();
  } catch (const rt::ProgrammingError& e) {
    EXPECT_STREQ(e.what(), "★ERROR: Nope is not registered with the scene controller");
  }
}

TEST_F(SceneControllerTest, SlowDeviceHoldsTheCoverUntilAWindowPasses) {
  firstChange("A");
  msPerTick = 60;  // about 16 frames a second: 20 frames never fit in one second
  sc->toScene("B");
  // Windows fail on frames 20, 40, 60, 80 and 100: the first spans 19 × 60 = 1140 ms, the later
  // ones 1200 ms. The next one therefore begins at the 100th frame, and the 19 ticks below leave
  // it one frame short.
  tick(100);
  EXPECT_FALSE(sc->is_start);
  EXPECT_EQ(sc->cover().currentFrame(), 11);
  EXPECT_FALSE(sc->cover().isPlaying());
  msPerTick = 1000.0 / 24;
  tick(19);
  EXPECT_FALSE(sc->is_start) << "a fresh window starts when the last slow one failed";
  tick(25);
  EXPECT_TRUE(sc->is_start);
  EXPECT_EQ(sc->getStartClass(), "B");
}

TEST_F(SceneControllerTest, NewRequestDuringTheHoldWinsAndTheUnstartedSceneIsDropped) {
  firstChange("A");
  sc->toScene("B");
  tick(10);  // B is built (cover frame 10 on the 8th frame) but not started
  ASSERT_FALSE(sc->is_start);
  sc->toScene("C");
  EXPECT_EQ(sc->cover().currentFrame(), 2) << "the cover starts over";
  settle();
  std::vector<std::string> ops;
  for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
  // B gets _remove and _delete although it never got _start, so a scene must cope with being ended
  // before it was started.
  EXPECT_THAT(ops, ElementsAre("A:_remove", "A:_delete", "B:new", "B:_remove", "B:_delete", "C:new", "C:_start"));
}

TEST_F(SceneControllerTest, AdvertisingPermissionDecidesCountingAndStoppingAds) {
  make(&ads);
  firstChange("A");
  ads.counted = ads.stops = 0;
  sc->toScene("B", false);
  settle();
  EXPECT_EQ(ads.counted, 0);
  EXPECT_EQ(ads.stops, 0);
  sc->toScene("C");
  // Checked before any tick: counting the change and stopping the ads both belong to the request
  // itself.
  EXPECT_EQ(ads.counted, 1);
  EXPECT_EQ(ads.stops, 1);
  ads.showing = true;
  tick(40);
  EXPECT_FALSE(sc->is_start) << "a showing interstitial holds the cover";
  EXPECT_EQ(sc->cover().currentFrame(), 11);
  ads.showing = false;
  // By this 41st frame about 40 × 41.7 = 1667 ms have passed since the first, more than a window
  // allows. Twenty more frames are needed, which the 21 ticks below cover.
  tick(1);
  EXPECT_FALSE(sc->is_start) << "the held time spoilt the window: a new one is measured";
  tick(21);
  EXPECT_TRUE(sc->is_start);
}

TEST_F(SceneControllerTest, SceneChangeModeOffKeepsTheInterstitialClockCurrent) {
  ads.on = false;
  make(&ads);
  firstChange("A");
  // The title started on the 10th frame, when the virtual clock stood at 9 frame lengths.
  EXPECT_DOUBLE_EQ(ads.last, 9 * (1000.0 / 24) / 1000);
}

TEST_F(SceneControllerTest, SuspendOnlyReachesAStartedScene) {
  // While covering, nothing is current; while held, the incoming scene is built but not started.
  for (int suspendAfter : {3, 12}) {
    SCOPED_TRACE(suspendAfter);
    firstChange("A");
    sc->onAppSuspended();
    sc->onAppResumed();
    sc->toScene("B");
    tick(suspendAfter);
    ASSERT_EQ(sc->getStartScene(), nullptr) << "still changing";
    sc->onAppSuspended();
    settle();
    sc->onAppResumed();
    std::vector<std::string> ops;
    for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
    EXPECT_THAT(ops, ElementsAre("A:onAppSuspended", "A:onAppResumed", "A:_remove", "A:_delete", "B:new", "B:_start"));
    sc->toScene("A");
    settle();
  }
}

TEST_F(SceneControllerTest, ChangingToTheCurrentTypeBuildsAFreshInstance) {
  firstChange("A");
  IFScene* first = sc->getStartScene();
  // Comparing addresses would prove nothing, because the new instance may be given the old one's
  // memory; the weak reference turns false when the object is destroyed.
  rt::WeakRef<rt::DisplayObject> ref = first->weak();
  sc->toScene("A");
  settle();
  EXPECT_NE(sc->getStartScene(), nullptr);
  EXPECT_FALSE(ref) << "the old instance is gone";
}

TEST_F(SceneControllerTest, ParentSceneIsTheCurrentTargetOnly) {
  firstChange("A");
  auto* inner = sc->getStartScene()->addChild(std::make_unique<rt::Sprite>());
  auto* deeper = inner->addChild(std::make_unique<rt::Sprite>());
  EXPECT_EQ(sc->getParentScene(deeper), sc->getStartScene());
  // The push detaches A but keeps it alive, so deeper is still a valid pointer when it is looked
  // up again.
  sc->addScene("B");
  settle();
  EXPECT_EQ(sc->getParentScene(deeper), nullptr) << "a view inside a waiting scene finds nothing";
}

TEST_F(SceneControllerTest, APushBeforeTheCoverPointStillDeletesWhatAReplaceSentAway) {
  struct Case {
    const char* what;
    std::vector<std::string> waitingBefore;  // pushed over A before the replace
    std::vector<std::string> ops;
  };
  const Case cases[] = {
      {"replace, then push while covering", {}, {"A:_remove", "A:_delete", "C:new", "C:_start"}},
      {"replace over a waiting scene, then push while covering",
       {"B"},
       {"B:_remove", "A:_remove", "B:_delete", "A:_delete", "C:new", "C:_start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    firstChange("A");
    for (const std::string& t : c.waitingBefore) {
      sc->addScene(t);
      settle();
    }
    log.clear();
    sc->toScene("D");
    tick(3);
    ASSERT_NO_THROW(sc->addScene("C")) << "the replace ended every waiting scene";
    settle();
    EXPECT_EQ(ops(), c.ops);
    EXPECT_EQ(attached(), std::vector<std::string>{"C"}) << "nothing that was sent away stays attached";
    EXPECT_EQ(sc->getParkedScene(), nullptr);
    EXPECT_EQ(sc->getStartClass(), "C");
  }
}

TEST_F(SceneControllerTest, SuspendAndResumeLogARuntimeFailureButAProgrammingErrorStopsTheGame) {
  std::vector<std::string> lines;
  rt::DebugLog::Sink previous = rt::DebugLog::setSink([&](std::string_view l) { lines.emplace_back(l); });
  firstChange("A");
  auto& scene = dynamic_cast<RecordingScene&>(*sc->getStartScene());
  scene.failure = [] { throw std::runtime_error("disk full"); };
  EXPECT_NO_THROW(sc->onAppSuspended());
  EXPECT_NO_THROW(sc->onAppResumed());
  EXPECT_THAT(lines, ElementsAre(HasSubstr("A.onAppSuspended failed: disk full"),
                                 HasSubstr("A.onAppResumed failed: disk full")));
  scene.failure = [] { throw rt::ProgrammingError("no child \"stopwatch\" in ChoiceView"); };
  EXPECT_THROW(sc->onAppSuspended(), rt::ProgrammingError);
  EXPECT_THROW(sc->onAppResumed(), rt::ProgrammingError);
  EXPECT_EQ(lines.size(), 2u) << "a programming error is not merely logged";
  rt::DebugLog::setSink(std::move(previous));
}

TEST_F(SceneControllerTest, ThePushRequestNeedsTheStoreItIsRecordedIn) {
  EXPECT_THAT([&] { sc->push_display(); },
              ::testing::ThrowsMessage<rt::ProgrammingError>(HasSubstr("built without the main store")));
  // The count still at 0 shows that the call throws before it records a push.
  EXPECT_EQ(sc->pushCnt, 0);
}

}  // namespace
}  // namespace qm
