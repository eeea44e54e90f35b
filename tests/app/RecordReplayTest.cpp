#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "../common/GameWorld.h"
#include "runtime/input/InputRecorder.h"
#include "runtime/system/RunLoop.h"
#include "story/SpeakFrame.h"
#include "story/StoryFile.h"

namespace qm::test {
namespace {

using ::testing::HasSubstr;

// A back end over the world's virtual clock. As a window it lets a "player" act from inside
// waitForTick, the way SDL events arrive between frames; as the headless back end it ends with
// its script.
struct PlayerBackend : rt::Backend {
  rt::VirtualClock& clock_;
  bool headless;
  std::map<long, std::function<void(rt::Stage&)>> player;  // by the number of ticks done
  long done = 0;
  PlayerBackend(rt::VirtualClock& c, bool headless) : clock_(c), headless(headless) {}
  rt::Clock& clock() override { return clock_; }
  bool waitForTick(rt::Runtime& runtime) override {
    if (auto it = player.find(done); it != player.end()) it->second(runtime.stage());
    return true;
  }
  void tickDone(rt::Runtime&) override {
    ++done;
    clock_.advanceMs(1000.0 / 24);
  }
  void passWallTime(double s) override { clock_.advanceWallSeconds(s); }
  bool endsWithScript() const override { return headless; }
};

struct SceneOf : rt::RunLoop::Game {
  rt::DisplayObject* pathRoot() override { return Main::getInstance()->sceneController->targetScene.get(); }
  std::string currentSceneName() override { return Main::getInstance()->sceneController->getStartClass(); }
};

struct EndState {
  std::string scene, store;
  long ticks;
};

// A fresh game with the shipped story, run on `backend` until the frame limit or the script's end.
EndState play(PlayerBackend& backend, GameWorld& w, rt::InputScript* script, rt::InputRecorder* recorder, long frames) {
  std::shared_ptr<const nlohmann::json> story;
  EXPECT_TRUE(StoryFile::load(std::string(QM_SOURCE_ASSETS) + "/" + StoryFile::DEFAULT_PATH, story).ok());
  w.main->pro->firstStoryObject = story;
  SceneOf scene;
  rt::RunLoop loop(w.runtime, backend, scene);
  rt::RunLoop::Settings settings;
  settings.frames = frames;
  settings.script = script;
  settings.recorder = recorder;
  EXPECT_EQ(loop.run(settings), 0) << loop.error();
  return {scene.currentSceneName(), MyFileObject::getLocal("rilo").toJson(), loop.ticks()};
}

// Where the player's finger goes: a point of `path` in the current scene that a touch reaches.
rt::Point at(rt::Stage& stage, const std::string& path) {
  auto* scene = Main::getInstance()->sceneController->targetScene.get();
  rt::DisplayObject* obj = scene ? scene->findPath(path) : nullptr;
  rt::Point p{-1, -1};
  std::string why;
  EXPECT_TRUE(obj && stage.findTapPoint(*obj, p, why)) << path << ": " << why;
  return p;
}

TEST(RecordReplay, APlayerSessionRecordedInTheWindowReplaysHeadlessToTheSameEndState) {
  test::TempDir dir("qm_recorded_session_");  // goes, with the recording, whatever the outcome
  std::string file = (dir / "session.txt").string();
  constexpr long kFrames = 420;
  EndState byHand;
  {
    GameWorld w;
    PlayerBackend window(w.clock, false);
    rt::Point start, speak;
    // Taps last a few frames, as a real click does; the press and release come in different gaps.
    window.player[30] = [](rt::Stage& s) { s.pointerDown(100, 100); };
    window.player[34] = [](rt::Stage& s) { s.pointerUp(300, 400); };  // a drag: no script form
    window.player[50] = [](rt::Stage& s) { s.pointerDown(20, 20); };
    window.player[52] = [](rt::Stage& s) { s.pointerUp(22, 21); };
    window.player[100] = [&](rt::Stage& s) {
      start = at(s, "titleMC.startButton");
      s.pointerDown(start.x, start.y);
    };
    window.player[103] = [&](rt::Stage& s) { s.pointerUp(start.x, start.y); };
    for (long t : {200L, 260L, 330L}) {
      window.player[t] = [&](rt::Stage& s) {
        speak = at(s, "speakFrame.back.backImage");
        s.pointerDown(speak.x, speak.y);
      };
      window.player[t + 2] = [&](rt::Stage& s) { s.pointerUp(speak.x, speak.y); };
    }
    window.player[300] = [](rt::Stage& s) { s.keyDown("Space"); };
    window.player[301] = [](rt::Stage& s) { s.keyDown("Enter"); };
    window.player[310] = [](rt::Stage& s) { s.wheel(320, 480, -1.5); };
    window.player[312] = [](rt::Stage& s) { s.padButton("lb"); };
    rt::InputRecorder recorder(w.stage(), w.clock, [] { return SceneOf().pathRoot(); });
    ASSERT_TRUE(recorder.open(file).ok());
    byHand = play(window, w, nullptr, &recorder, kFrames);
    ASSERT_TRUE(recorder.finish());
    EXPECT_EQ(recorder.dragsSkipped(), 1);
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_THAT(text.str(), HasSubstr("wait 34\n# not replayable: a drag from 100 100 to 300 400\n"));
  EXPECT_THAT(text.str(), HasSubstr("wait 18\ntapxy 20 20\n")) << "the scene's bare background has no path";
  EXPECT_THAT(text.str(), HasSubstr("wait 51\ntap titleMC.startButton\n"));
  EXPECT_THAT(text.str(), HasSubstr("tap speakFrame.back.backImage\n"));
  EXPECT_THAT(text.str(), HasSubstr("wait 9\nwheel -1.5 320 480\n")) << "a wheel turn keeps its place";
  EXPECT_THAT(text.str(), HasSubstr("key Space\nwait 1\nkey Enter\n")) << "a key's own tap is not recorded twice";
  EXPECT_THAT(text.str(), HasSubstr("wheel -1.5 320 480\nwait 2\npad lb\n")) << "a gamepad button as it was pressed";
  ASSERT_EQ(byHand.scene, "OPScene");
  ASSERT_THAT(byHand.store, HasSubstr("speakLogBody")) << "the session got into the opening's dialogue";

  GameWorld w;
  PlayerBackend headless(w.clock, true);
  rt::InputScript script;
  ASSERT_TRUE(script.load(file).ok());
  EndState replayed = play(headless, w, &script, nullptr, -1);
  EXPECT_EQ(replayed.ticks, byHand.ticks);
  EXPECT_EQ(replayed.scene, byHand.scene);
  EXPECT_EQ(replayed.store, byHand.store);
}

}  // namespace
}  // namespace qm::test
