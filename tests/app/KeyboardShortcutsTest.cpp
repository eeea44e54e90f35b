/*
 * Puts a minimal scene with one popup stack and one choice view into a real game world, then sends
 * key presses to its stage. Each test opens the question through `ask`, lets frames run and reads
 * two things: whether the view is still queued, and which answer numbers reached the scene's
 * `answers`.
 */
#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "scenecontrol/IFScene.h"
#include "story/ChoiceHost.h"
#include "story/ChoiceView.h"
#include "ui/PopupView.h"

namespace qm::test {
namespace {

// A scene that asks one timed question, as a meeting does, and records the answers it gets.
class QuestionScene : public IFScene, public ChoiceHost {
 public:
  static constexpr const char* kTypeName = "QuestionScene";
  QuestionScene() : IFScene(kTypeName, "TestStoryScene") {}
  void _start() override {
    stack = &child<PopupView>("popupView");
    view = &child<ChoiceView>("choiceView");
    stack->_init(this, *Main::getInstance()->myClickManager);
    view->_ini(this);
    // Comes last because `play_loop` dereferences `stack` and `view`, which are null until the
    // lines above set them.
    subscribePlayLoop();
  }
  void play_loop() override {
    stack->play_loop();
    view->play_loop();
  }
  void _remove() override { unsubscribePlayLoop(); }
  PopupView& popupView() override { return *stack; }
  void onChoiceButton(rt::PointerEvent& e) override {
    startCloseChoiceAnimation(Main::getInstance()->myClickManager->getKey(e));
  }
  void startCloseChoiceAnimation(int selectNo) override {
    answers.push_back(selectNo);
    // Answer 4 is recorded but not passed on to the view; 1 to 3 are both recorded and passed on.
    if (selectNo < 4) view->onChoiceButton(selectNo);
  }

  PopupView* stack = nullptr;
  ChoiceView* view = nullptr;
  std::vector<int> answers;
};

struct KeyboardShortcutsTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{std::string(QM_TEST_FIXTURES) + "/library/story_test.json"}};
  QuestionScene* scene = nullptr;
  void SetUp() override {
    w.main->sceneController->registerScene<QuestionScene>();
    w.main->sceneController->toScene(QuestionScene::kTypeName);
    w.untilStarted(QuestionScene::kTypeName);
    // The unchecked cast holds only because the wait above has ended with this scene started.
    scene = static_cast<QuestionScene*>(w.main->sceneController->getStartScene());
  }
  void ask(bool stopwatch) {
    scene->stack->pushNewView(scene->view);
    // Three entries carry a `Body`; the fourth has none and stands for answer 4, the one a
    // time-out gives.
    scene->view->showChoiceView(nlohmann::json::parse(R"(["选项",{"Body":"一","After":[]},{"Body":"二","After":[]},
                                                          {"Body":"三","After":[]},{"After":[]}])"),
                                stopwatch);
    w.tick(34);  // the opening run reaches its open frame
  }
};

TEST_F(KeyboardShortcutsTest, EscapeCannotDismissATimedQuestion) {
  ask(true);
  ASSERT_TRUE(scene->view->isStartStopwatch);
  w.stage().keyDown("Escape");
  w.tick(40);
  ASSERT_EQ(scene->stack->viewQueue.size(), 1u) << "a timed question has no cancel control";
  EXPECT_TRUE(scene->view->visible());
  EXPECT_TRUE(scene->view->isStartStopwatch);
  EXPECT_TRUE(scene->answers.empty());
  // 40 frames have already run since Escape, so these 200 make 240. Comparing the whole list also
  // proves that the time-out answered exactly once.
  w.tick(240 - 40);
  EXPECT_EQ(scene->answers, std::vector<int>{4}) << "the time-out answer comes while the question is shown";
}

TEST_F(KeyboardShortcutsTest, KeysWithoutAControlDoNothing) {
  ask(false);
  // "4" matches the entry without a `Body`, so it must not answer either.
  for (const char* key : {"Escape", "Space", "Enter", "4", "9", "A"}) w.stage().keyDown(key);
  w.tick(40);
  EXPECT_EQ(scene->stack->viewQueue.size(), 1u);
  EXPECT_TRUE(scene->answers.empty());
}

}  // namespace
}  // namespace qm::test
