// The shipped screens drawn region by region give, every frame, the pixels of a whole repaint:
// the cover, the title's animation and its start button, the opening's fades, typing and fall,
// the game-over screen's looping quake and the night meeting, at a window scale that is not a whole
// number; and typing over the background the line-up zoom left enlarged.
#include <gtest/gtest.h>

#include <functional>

#include "../common/TempStore.h"
#include "app/GameClasses.h"
#include "app/Main.h"
#include "rules/Pro.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/library/Library.h"
#include "runtime/render/ArtLibrary.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/Runtime.h"
#include "scenecontrol/SceneController.h"
#include "store/SharedObjectManager.h"
#include "story/StoryFile.h"

namespace qm::test {
namespace {

struct DrawnGame {
  TempStore store;
  rt::VirtualClock clock;
  rt::ArtLibrary art{std::string(QM_SOURCE_ASSETS) + "/art"};
  rt::Library library;
  rt::Library::Scope scope{library};
  rt::Runtime runtime{clock};
  Main* main = nullptr;

  static constexpr int kWidth = 480, kHeight = 720;  // the stage at 0.75
  rt::Matrix toPixels = rt::Renderer::fitStage(640, 960, kWidth, kHeight);
  rt::Framebuffer incremental{kWidth, kHeight}, whole{kWidth, kHeight};
  rt::Renderer damageRenderer, wholeRenderer;
  std::vector<rt::PixelRect> drawn;
  int frames = 0, wholeFrames = 0, idleFrames = 0, partialFrames = 0;
  std::function<void(long long area)> onFrame;  // after each frame is drawn and compared

  DrawnGame() {
    library.setImageProvider(&art);
    rt::Status s = library.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library");
    EXPECT_TRUE(s.ok()) << s.message();
    linkGameClasses(library);
    MainSettings settings;
    main = runtime.stage().addChild(std::make_unique<Main>(settings));
    runtime.setRenderHook([this] { drawAndCompare(); });
  }

  void drawAndCompare() {
    damageRenderer.renderChanges(runtime.stage(), incremental, toPixels, drawn);
    wholeRenderer.render(runtime.stage(), whole, toPixels);
    ++frames;
    long long area = 0;
    for (const rt::PixelRect& r : drawn) area += r.area();
    if (drawn.empty()) ++idleFrames;
    if (area == 1LL * kWidth * kHeight) ++wholeFrames;
    if (area > 0 && area < 1LL * kWidth * kHeight) ++partialFrames;
    if (onFrame) onFrame(area);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (incremental.pixel(x, y) != whole.pixel(x, y)) {
          ADD_FAILURE() << "frame " << frames << " in " << main->sceneController->getStartClass() << ": pixel (" << x
                        << "," << y << ") is " << std::hex << incremental.pixel(x, y) << " instead of "
                        << whole.pixel(x, y);
          return;
        }
  }
  void tick(int n) {
    for (int i = 0; i < n && !::testing::Test::HasFailure(); ++i) {
      runtime.tick();
      clock.advanceMs(1000.0 / 24);
    }
  }
  void untilStarted(const std::string& type) {
    for (int i = 0; i < 300 && main->sceneController->getStartClass() != type && !::testing::Test::HasFailure(); ++i)
      tick(1);
    ASSERT_EQ(main->sceneController->getStartClass(), type);
  }
  void tapAt(double x, double y) {
    runtime.stage().pointerDown(x, y);
    runtime.stage().pointerUp(x, y);
  }
  bool tapPath(const std::string& path) {
    auto* scene = dynamic_cast<rt::Sprite*>(main->sceneController->targetScene.get());
    rt::DisplayObject* target = scene ? scene->findPath(path) : nullptr;
    rt::Point p;
    std::string why;
    if (!target || !runtime.stage().findTapPoint(*target, p, why)) return false;
    tapAt(p.x, p.y);
    return true;
  }
};

TEST(DamageRun, TheShippedScreensDrawnRegionByRegionMatchWholeRepaints) {
  DrawnGame g;
  g.untilStarted("TitleScene");
  g.tick(90);  // the title's animation to its end
  ASSERT_TRUE(g.tapPath("titleMC.startButton"));
  g.untilStarted("OPScene");
  // Fades, typing, the fall and the quake, a tap on the dialogue frame every half second.
  for (int i = 0; i < 40 && g.main->sceneController->getStartClass() != "RoundScene" && !HasFailure(); ++i) {
    g.tick(12);
    g.tapAt(320, 850);
  }
  g.untilStarted("RoundScene");
  g.tick(24);
  g.main->sceneController->toScene("GameoverScene");
  g.untilStarted("GameoverScene");
  g.tick(60);
  // Matching pixels prove little if every frame were whole. Scene changes, fades and the quake
  // change the whole stage; the title's rain, typing and waiting do not.
  EXPECT_LT(g.wholeFrames, g.frames / 2) << g.frames << " frames";
  EXPECT_GT(g.partialFrames, g.frames / 5) << g.frames << " frames";
  EXPECT_GT(g.idleFrames, 24) << "a waiting screen draws nothing";
}

// The night meeting: the stopwatch, the meter's runs, the item choice and its marker, the shake, the
// flash, the result card and the epilogue, answered as a player would. Every line is the player's,
// so the background is never zoomed here; the zoom has a test of its own below.
TEST(DamageRun, TheMeetingDrawnRegionByRegionMatchesWholeRepaints) {
  DrawnGame g;
  std::shared_ptr<const nlohmann::json> fixture;
  ASSERT_TRUE(StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", fixture).ok());
  auto story = std::make_shared<nlohmann::json>(*fixture);
  std::function<void(nlohmann::json&)> toPlayer = [&](nlohmann::json& v) {
    if (v.is_object() && v.contains("Name") && v.value("ID", "") == "T") v["Name"] = Pro::NAME_STRINGS[7];
    if (v.is_structured())
      for (auto& c : v) toPlayer(c);
  };
  toPlayer((*story)["Round"][1]);
  g.main->pro->firstStoryObject = story;
  g.untilStarted("TitleScene");
  // After the title's start, which readies a fresh game in daytime.
  SharedObjectManager& so = *g.main->soManager;
  for (int n = 1; n <= 10; ++n) so.setItemInItemList(n, true);
  so.setDidStartSpeaks(1, true);
  g.main->session.timeOfDay = TimeStatus::NIGHT;
  g.main->sceneController->toScene(MeetingRequest{});
  g.untilStarted("RoundScene");
  auto shown = [&](const char* path) {
    auto* scene = dynamic_cast<rt::Sprite*>(g.main->sceneController->targetScene.get());
    rt::DisplayObject* o = scene ? scene->findPath(path) : nullptr;
    return o && o->visible();
  };
  int item = 1;
  for (int i = 0; i < 200 && !shown("succeedAnime") && !HasFailure(); ++i) {
    g.tick(12);
    if (shown("choiceView") && g.tapPath("choiceView.choice1.choiceImage.cellBack")) continue;
    if (shown("itemDetailPop") && g.tapPath("itemDetailPop.itemDetailView.decideButton")) continue;
    if (shown("useItemPop") && g.tapPath("useItemPop.useItemView.item" + std::to_string(item))) {
      ++item;
      continue;
    }
    g.tapPath("speakFrameAnime.speakFrame.back.backImage");
  }
  ASSERT_TRUE(shown("succeedAnime"));
  g.tick(180);
  ASSERT_TRUE(g.tapPath("resultView.okButton"));
  g.tick(60);
  g.tapAt(320, 480);
  g.tick(24);
  EXPECT_LT(g.wholeFrames, g.frames / 2) << g.frames << " frames";
  EXPECT_GT(g.partialFrames, g.frames / 5) << g.frames << " frames";
  EXPECT_GT(g.idleFrames, 24) << "a meeting waiting for a tap draws nothing";
}

// After the line-up zoom the background stays enlarged while the members' lines are typed over it:
// those frames repaint around the text, not the whole stage, and still match whole repaints.
TEST(DamageRun, AfterTheLineUpZoomTypingRepaintsAroundTheTextOnly) {
  DrawnGame g;
  std::shared_ptr<const nlohmann::json> fixture;
  ASSERT_TRUE(StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", fixture).ok());
  g.main->pro->firstStoryObject = fixture;
  g.untilStarted("TitleScene");
  SharedObjectManager& so = *g.main->soManager;
  so.setDidStartSpeaks(1, true);
  g.main->session.timeOfDay = TimeStatus::NIGHT;
  g.main->sceneController->toScene(MeetingRequest{});
  g.untilStarted("RoundScene");
  auto* scene = dynamic_cast<rt::Sprite*>(g.main->sceneController->targetScene.get());
  ASSERT_NE(scene, nullptr);
  rt::DisplayObject* back = scene->findPath("back");
  ASSERT_NE(back, nullptr);
  double lastScale = back->scaleX();
  int zoomedFrames = 0, zoomedWholeFrames = 0, zoomedPartialFrames = 0;
  g.onFrame = [&](long long area) {
    bool settled = back->scaleX() > 1.01 && back->scaleX() == lastScale;
    lastScale = back->scaleX();
    if (!settled || area == 0) return;
    ++zoomedFrames;
    if (area == 1LL * DrawnGame::kWidth * DrawnGame::kHeight) ++zoomedWholeFrames;
    if (area < 1LL * DrawnGame::kWidth * DrawnGame::kHeight / 4) ++zoomedPartialFrames;
  };
  for (int i = 0; i < 40 && zoomedPartialFrames < 40 && !HasFailure(); ++i) {
    g.tick(12);
    if (scene->findPath("choiceView") && scene->findPath("choiceView")->visible() &&
        g.tapPath("choiceView.choice1.choiceImage.cellBack"))
      continue;
    g.tapPath("speakFrameAnime.speakFrame.back.backImage");
  }
  g.onFrame = nullptr;
  ASSERT_GT(zoomedFrames, 0) << "the background was never zoomed: no member spoke";
  EXPECT_GE(zoomedPartialFrames, 40) << zoomedFrames << " frames drawn with the background zoomed";
  EXPECT_LT(zoomedWholeFrames, zoomedFrames / 4) << zoomedFrames << " frames drawn with the background zoomed";
}

}  // namespace
}  // namespace qm::test
