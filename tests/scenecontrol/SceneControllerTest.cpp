#include <gmock/gmock.h>

#include "runtime/display/Errors.h"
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
  void _taiki() override { note("_taiki"); }
  void _fukki() override { note("_fukki"); }
  void _chudan() override {
    note("_chudan");
    if (failure) failure();
  }
  void _active() override {
    note("_active");
    if (failure) failure();
  }
  std::function<void()> failure;  // thrown from _chudan and _active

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
  double dispSec() const override { return 0; }
  int kirikaeCntNow() const override { return 0; }
  int kirikaeCntMax() const override { return 0; }
  void adReload() override {}
  bool startInterstitial() override { return false; }
  bool on = true, showing = false;
  int counted = 0, stops = 0;
  double last = -1;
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
      sc->registScence({name, [this, name] { return std::make_unique<RecordingScene>(name, log); }});
    }
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runtime.tick();
      clock.advanceMs(msPerTick);
    }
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

TEST_F(SceneControllerTest, FirstChangeIsRelaxedAndUncountedThenDefaultsApply) {
  make(&ads);
  sc->onetime_set_fps_ok_per(60);
  sc->onetime_set_fps_ok_sec(0.1);
  sc->toScene("A");
  EXPECT_EQ(ads.counted, 0) << "no current scene: the first change is not counted";
  tick(30);
  // Cover frame 10 on the 8th frame; 2 frames within 100 ms are then needed after a slow window.
  EXPECT_THAT(log, ElementsAre("A:new@8", "A:_start@10"));
  EXPECT_EQ(sc->onetime_fps_ok_per, 0);
  EXPECT_EQ(sc->onetime_fps_ok_sec, 0);
  log.clear();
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
  EXPECT_EQ(sc->getTaikiScene(), nullptr);
  EXPECT_EQ(sc->getTaikiAndTaikiScene(), nullptr);
}

TEST_F(SceneControllerTest, TwoPushesThenTwoReturnsResumeEachSceneWithoutRebuilding) {
  firstChange("A");
  IFScene* a = sc->getStartScene();
  sc->addScene("B");
  settle();
  EXPECT_EQ(a->parent(), nullptr) << "a waiting scene is detached at the cover point";
  sc->addScene("C");
  settle();
  EXPECT_EQ(sc->getTaikiClass(), "B");
  EXPECT_EQ(sc->getTaikiAndTaikiClass(), "A");
  try {
    sc->addScene("D");
    FAIL();
  } catch (const rt::ProgrammingError& e) {
    EXPECT_STREQ(e.what(), "★ERROR:addSceneは二回まで！！！");
  }
  EXPECT_EQ(sc->getStartClass(), "C") << "a refused push changes nothing";
  log.clear();
  sc->toTaikiFukki();
  settle();
  std::vector<std::string> ops;
  for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
  EXPECT_THAT(ops, ElementsAre("C:_remove", "C:_delete", "B:_fukki"));
  EXPECT_EQ(sc->getTaikiClass(), "A");
  EXPECT_EQ(sc->getBeforeClass(), "A");
  log.clear();
  sc->toTaikiFukki();
  settle();
  ops.clear();
  for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
  EXPECT_THAT(ops, ElementsAre("B:_remove", "B:_delete", "A:_fukki"));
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
  sc->toTaikiAndTaikiFukki();
  settle();
  std::vector<std::string> ops;
  for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
  EXPECT_THAT(ops, ElementsAre("C:_remove", "B:_remove", "C:_delete", "B:_delete", "A:_fukki"));
  EXPECT_EQ(sc->getTaikiScene(), nullptr);
}

TEST_F(SceneControllerTest, UnregisteredTypeIsAnErrorAtTheCoverPoint) {
  firstChange("A");
  sc->toScene("Nope");
  try {
    settle();
    FAIL();
  } catch (const rt::ProgrammingError& e) {
    EXPECT_STREQ(e.what(), "★ERROR:Nopeはシーンコントローラーに登録されていません！！");
  }
}

TEST_F(SceneControllerTest, SlowDeviceHoldsTheCoverUntilAWindowPasses) {
  firstChange("A");
  msPerTick = 60;  // about 16 frames a second: 20 frames never fit in one second
  sc->toScene("B");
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
  EXPECT_EQ(ads.counted, 1);
  EXPECT_EQ(ads.stops, 1);
  ads.showing = true;
  tick(40);
  EXPECT_FALSE(sc->is_start) << "a showing interstitial holds the cover";
  EXPECT_EQ(sc->cover().currentFrame(), 11);
  ads.showing = false;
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
  firstChange("A");
  sc->_chudan();
  sc->_active();
  sc->toScene("B");
  tick(3);
  sc->_chudan();
  settle();
  sc->_active();
  std::vector<std::string> ops;
  for (auto& l : log) ops.push_back(l.substr(0, l.find('@')));
  EXPECT_THAT(ops, ElementsAre("A:_chudan", "A:_active", "A:_remove", "A:_delete", "B:new", "B:_start"));
}

TEST_F(SceneControllerTest, ChangingToTheCurrentTypeBuildsAFreshInstance) {
  firstChange("A");
  IFScene* first = sc->getStartScene();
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
    EXPECT_EQ(sc->getTaikiScene(), nullptr);
    EXPECT_EQ(sc->getStartClass(), "C");
  }
}

TEST_F(SceneControllerTest, SuspendAndResumeLogARuntimeFailureButAProgrammingErrorStopsTheGame) {
  std::vector<std::string> lines;
  rt::DebugLog::Sink previous = rt::DebugLog::setSink([&](std::string_view l) { lines.emplace_back(l); });
  firstChange("A");
  auto& scene = dynamic_cast<RecordingScene&>(*sc->getStartScene());
  scene.failure = [] { throw std::runtime_error("disk full"); };
  EXPECT_NO_THROW(sc->_chudan());
  EXPECT_NO_THROW(sc->_active());
  EXPECT_THAT(lines, ElementsAre(HasSubstr("A._chudan failed: disk full"), HasSubstr("A._active failed: disk full")));
  scene.failure = [] { throw rt::ProgrammingError("no child \"stopwatch\" in ChoiceView"); };
  EXPECT_THROW(sc->_chudan(), rt::ProgrammingError);
  EXPECT_THROW(sc->_active(), rt::ProgrammingError);
  EXPECT_EQ(lines.size(), 2u) << "a programming error is not merely logged";
  rt::DebugLog::setSink(std::move(previous));
}

}  // namespace
}  // namespace qm
