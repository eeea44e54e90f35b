/*
 * Tests the settings popup, the reading settings page opened over it, and the review prompt.
 * ViewsTest places views under a bare sprite, so it steps the popup stack itself after each world
 * tick; ReviewTest hosts the prompt in a small scene class of its own. A popup is pushed onto the
 * stack, told to show, and given 13 frames before it takes taps; the settings view also needs its
 * _ini call first. The last test restarts the world to see that a mute is read back from disk.
 */
#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "ads/AdManager.h"
#include "runtime/display/Errors.h"
#include "runtime/input/InputScript.h"
#include "runtime/system/Platform.h"
#include "scenecontrol/IFScene.h"
#include "store/ReaderSettings.h"
#include "ui/PopupView.h"
#include "util/MyUtil.h"
#include "views/ReaderSettingsPage.h"
#include "views/ReviewView.h"
#include "views/SettingView.h"

namespace qm::test {
namespace {

struct ViewsTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  rt::Sprite* scene = nullptr;
  PopupView* stack = nullptr;
  void SetUp() override {
    scene = w.stage().addChild(std::make_unique<rt::Sprite>());
    stack = static_cast<PopupView*>(scene->addChild(w.library.instantiate("PopupView")));
    // No real scene is present to prepare the stack, so the fixture does it before a view can be
    // pushed.
    stack->_init(scene, w.clicks());
  }
  // The cast is unchecked, so T must be the class the library builds for this symbol. The scene
  // sprite owns the view and the caller only borrows the pointer. It starts hidden and is shown by
  // its own call.
  template <class T>
  T* add(const char* symbol) {
    auto* v = static_cast<T*>(scene->addChild(w.library.instantiate(symbol)));
    v->setVisible(false);
    return v;
  }
  // Nothing else drives the stack here, so each world tick is followed by the stack's own step.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.tick();
      stack->play_loop();
    }
  }
  bool tap(rt::DisplayObject& obj) { return w.tap(obj); }
};

TEST_F(ViewsTest, SoundSwitchMutesEverythingAndIsKeptInTheStore) {
  auto* view = add<SettingView>("SettingView");
  view->_ini(stack);
  stack->pushNewView(view);
  view->showSettingView();
  EXPECT_FALSE(view->child("reviewButton").visible()) << "no ad has loaded: no review row";
  EXPECT_FALSE(tap(view->child("soundButton"))) << "untouchable while opening";
  frames(13);
  EXPECT_EQ(view->child<rt::MovieClip>("soundButton").currentFrame(), 2) << "sound on";
  ASSERT_TRUE(tap(view->child("soundButton")));
  EXPECT_EQ(w.main->so->data.intOf("soundNg"), 1);
  EXPECT_EQ(view->child<rt::MovieClip>("soundButton").currentFrame(), 1);
  // One tune and one effect are sampled here; the restart test goes through them all.
  EXPECT_EQ(w.main->soundMaster->mySoundManager.bgm("title")->offFlg, 1) << "music muted";
  EXPECT_EQ(w.main->soundMaster->mySoundManager.se("click")->offFlg, 1) << "effects muted";
  ASSERT_TRUE(tap(view->child("soundButton")));
  EXPECT_EQ(w.main->so->data.intOf("soundNg"), 0);
  ASSERT_TRUE(tap(view->child("closeButton")));
  // The closing run, frames 15 to 21, takes no touches; the last frame gives them back.
  rt::MovieClip& clip = *view;
  // Stops at frame 21 or after 20 steps, so a clip that never gets there fails the checks below
  // instead of looping for ever.
  for (int i = 0; i < 20 && clip.currentFrame() < 21; ++i) {
    EXPECT_FALSE(tap(view->child("soundButton"))) << "closing, frame " << clip.currentFrame();
    EXPECT_FALSE(view->mouseChildren()) << "closing, frame " << clip.currentFrame();
    frames(1);
  }
  EXPECT_EQ(w.main->so->data.intOf("soundNg"), 0) << "no tap got through while closing";
  EXPECT_TRUE(view->mouseEnabled() && view->mouseChildren()) << "touches back at the end of the closing run";
  frames(8);
  EXPECT_TRUE(stack->viewQueue.empty());
}

// Every control the popup shows sits inside its card, the review row too once an ad has loaded.
TEST_F(ViewsTest, TheSettingsControlsSitInsideTheCard) {
  // The pass without an ad has to come first, because the flag set for the second one is not
  // cleared again.
  for (bool withAd : {false, true}) {
    if (withAd) w.main->adManager->checkOKFlg = 1;
    auto* view = add<SettingView>("SettingView");
    view->_ini(stack);
    stack->pushNewView(view);
    view->showSettingView();
    frames(13);
    // The card and the controls are measured with the same null target, so their edges can be
    // compared directly.
    const rt::Rect card = view->child("panel").getBounds(nullptr);
    for (const char* c : {"soundButton", "readerButton", "reviewBack", "reviewButton", "closeButton"}) {
      rt::DisplayObject& o = view->child(c);
      // A hidden control may lie anywhere; without an ad this passes over the review button.
      if (!o.visible()) continue;
      const rt::Rect r = o.getBounds(nullptr);
      EXPECT_TRUE(r.left() >= card.left() && r.right() <= card.right() && r.top() >= card.top() &&
                  r.bottom() <= card.bottom())
          << c << (withAd ? " (with the review row)" : "") << " at " << r.left() << "," << r.top() << " " << r.width
          << "x" << r.height << " leaves the card " << card.left() << "," << card.top() << " " << card.width << "x"
          << card.height;
    }
    // Closes the popup and gives it ample frames to finish, so the next pass starts with its own
    // view on the stack.
    view->onCloseButton();
    frames(30);
  }
}

// "更多设置" opens the reading settings page over the popup, which is there again once it closes.
TEST_F(ViewsTest, TheMoreButtonOpensTheReadingSettingsOverThePopup) {
  auto* view = add<SettingView>("SettingView");
  view->_ini(stack);
  stack->pushNewView(view);
  view->showSettingView();
  frames(13);
  // The page belongs to the main object and not to the popup, so it is fetched from there.
  ReaderSettingsPage& page = *w.main->readerPage;
  ASSERT_TRUE(view->child("readerButton").visible());
  ASSERT_TRUE(tap(view->child("readerButton")));
  EXPECT_TRUE(page.isOpen());
  EXPECT_EQ(w.stage().frameRate(), 0) << "the game stands still under the page";
  EXPECT_FALSE(tap(view->child("soundButton"))) << "the page covers the popup";
  ASSERT_TRUE(tap(*page.control(ReaderSettingsPage::Row::MusicVolume, ReaderSettingsPage::Control::Less)));
  EXPECT_EQ(w.main->readerSettings->musicVolume(), 90);
  ASSERT_TRUE(tap(page.closeButton()));
  EXPECT_FALSE(page.isOpen());
  EXPECT_GT(w.stage().frameRate(), 0);
  EXPECT_EQ(stack->viewQueue.size(), 1u) << "the popup stays open beneath";
  EXPECT_TRUE(tap(view->child("soundButton")));
}

// A scene holding the review prompt beside its popup stack, as the research map does.
class ReviewHostScene : public IFScene {
 public:
  // The second name is the symbol that SetUp links to this class.
  ReviewHostScene() : IFScene("ResearchScene", "TestReviewScene") {}
  void _start() override {}
  void _remove() override {}
};

struct ReviewTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{std::string(QM_TEST_FIXTURES) + "/library/views_test.json"}, QM_BUILD_ASSETS};
  IFScene* scene = nullptr;
  PopupView* stack = nullptr;
  ReviewView* review = nullptr;
  void SetUp() override {
    // The link has to come before instantiate, otherwise the symbol would not be built as a
    // ReviewHostScene and the cast below would be wrong.
    w.library.link<ReviewHostScene>("TestReviewScene");
    scene = static_cast<IFScene*>(w.stage().addChild(w.library.instantiate("TestReviewScene")));
    stack = &scene->child<PopupView>("popupView");
    stack->_init(scene, w.clicks());
    review = &scene->child<ReviewView>("reviewView");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.tick();
      stack->play_loop();
    }
  }
  void open() {
    stack->pushNewView(review);
    review->startShowAnime();
    frames(13);
  }
};

TEST_F(ReviewTest, EitherAnswerIsFinalAndThePromptLeavesItsScenesStack) {
  w.main->domain = "games.example.org";
  ASSERT_EQ(review->rootScene, scene) << "the prompt found its scene at creation, with no help from it";
  struct Case {
    const char* button;
    // 0 means the tap itself removes the prompt. For the closing run, frame 15 to frame 21 is 6
    // ticks: after 5 the prompt must still be on the stack, and the sixth takes it off.
    int framesUntilGone;  // after the tap
    const char* opened;
  };
  const Case cases[] = {
      {"goReviewButton", 0, "http://games.example.org/api_v1/review.php?app_id=101"},
      {"noReviewButton", 6, "https://before.example/"},  // closes with its run, frames 15 to 21
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Reset for each case, so that the 1 checked below was written by this answer and not by the
    // one before.
    w.main->so->data.set("review", Value(0));
    // A known address on record shows that declining opens nothing: it must still be there after
    // the tap.
    MyUtil::webOpen("https://before.example/");
    open();
    ASSERT_TRUE(w.tap(review->child(c.button)));
    EXPECT_EQ(w.main->so->data.intOf("review"), 1);
    EXPECT_EQ(rt::Platform::current().lastOpenedUrl(), c.opened);
    // Frames pass without the stack's own tick: the clip's frame-21 call alone must take the prompt off.
    if (c.framesUntilGone > 0) {
      w.tick(c.framesUntilGone - 1);
      EXPECT_FALSE(stack->viewQueue.empty()) << "still closing";
      w.tick();
    }
    EXPECT_TRUE(stack->viewQueue.empty()) << "the prompt is gone from its scene's stack";
    EXPECT_FALSE(stack->visible());
  }
}

TEST_F(ReviewTest, APromptOutsideAnySceneIsAProgrammingError) {
  // Placed directly on the stage, with no IFScene above it, so the prompt finds no scene to attach
  // to.
  auto* stray = static_cast<ReviewView*>(w.stage().addChild(w.library.instantiate("ReviewView")));
  EXPECT_EQ(stray->rootScene, nullptr);
  // Closing needs the scene's stack, so without a scene the handler must throw. The lambda delays
  // the call until the matcher can catch the exception.
  EXPECT_THAT([&] { stray->onNoReviewButton(); },
              ::testing::ThrowsMessage<rt::ProgrammingError>(::testing::HasSubstr("outside a scene")));
}

TEST_F(ViewsTest, AMuteSurvivesASuspendAndARestart) {
  auto* view = add<SettingView>("SettingView");
  view->_ini(stack);
  stack->pushNewView(view);
  view->showSettingView();
  frames(13);
  ASSERT_TRUE(tap(view->child("soundButton")));
  w.stage().dispatchLifecycle(rt::Event::DEACTIVATE);  // the store is saved on the way out
  w.restart();
  // Fetched through w.main after the restart, so the checks look at the new run's sounds.
  SoundMaster& sound = *w.main->soundMaster;
  EXPECT_EQ(w.main->so->data.intOf("soundNg"), 1) << "read back from disk";
  for (auto& [name, s] : sound.mySoundManager.mySoundBGMArr) EXPECT_EQ(s->offFlg, 1) << name;
  for (auto& [name, s] : sound.mySoundManager.mySoundSEArr) EXPECT_EQ(s->offFlg, 1) << name;
  // A muted effect is still started, only at volume 0 on its channel; muting does not skip the
  // call.
  sound.playSE("click");
  EXPECT_EQ(w.main->audio->volume(sound.mySoundManager.se("click")->channel()), 0) << "plays silently";
  // A new view is made because the switch must take its frame from the stored setting during _ini,
  // before the popup is ever shown.
  auto* again = add<SettingView>("SettingView");
  again->_ini(stack);
  EXPECT_EQ(again->child<rt::MovieClip>("soundButton").currentFrame(), 1) << "the switch shows sound off";
}

}  // namespace
}  // namespace qm::test
