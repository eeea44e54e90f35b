#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "runtime/display/TextField.h"
#include "runtime/system/DebugLog.h"
#include "story/BadendView.h"
#include "story/StoryFile.h"

namespace qm::test {
namespace {

struct BadendTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  BadendView* view = nullptr;
  void SetUp() override {
    std::shared_ptr<const nlohmann::json> story;
    ASSERT_TRUE(StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", story).ok());
    w.main->pro->firstStoryObject = story;
    view = static_cast<BadendView*>(w.stage().addChild(w.library.instantiate("BadendView")));
    view->_ini();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.tick();
      view->play_loop();
    }
  }
  void tap() {
    w.stage().pointerDown(320, 600);
    w.stage().pointerUp(320, 600);
  }
  rt::TextField& title() { return view->child<rt::TextField>("numberText.bodyText"); }
};

TEST_F(BadendTest, TheStoryCannotBeHurriedThenTheTitleIsTypedInRed) {
  view->setEndStory(4, 3);
  tap();
  EXPECT_TRUE(view->startText) << "a tap while the story types does nothing";
  EXPECT_TRUE(view->storyTextWrite->isStart());
  frames(60);
  ASSERT_FALSE(view->startText);
  tap();
  EXPECT_FALSE(w.clicks().getClickFlg(view)) << "taps are off while the title animation runs";
  frames(36);
  EXPECT_TRUE(view->startTitleText);
  std::string before = title().text();
  std::vector<int> changes;
  for (int f = 1; f <= 200 && !view->isFinished; ++f) {
    frames(1);
    if (title().text() != before) changes.push_back(f), before = title().text();
  }
  EXPECT_TRUE(view->isFinished);
  EXPECT_EQ(title().text(), "バッドエンド No.12\n结局4-3");
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ(changes[1] - changes[0], 7) << "one title character every 7 frames";
  EXPECT_EQ(title().getTextFormat(7, 8).color.value_or(0), 0xFF0000u) << "\"No.\" is red";
  EXPECT_EQ(title().getTextFormat(10, 12).color.value_or(0), 0xFF0000u) << "and so is the number";
  EXPECT_NE(title().getTextFormat(0, 1).color.value_or(0), 0xFF0000u);
  tap();
  for (int i = 0; i < 40 && w.main->sceneController->getStartClass() != "GameoverScene"; ++i) w.tick();
  EXPECT_EQ(w.main->sceneController->getStartClass(), "GameoverScene");
}

TEST_F(BadendTest, AMissingBadEndPictureIsNamedAndTheStoryStillTells) {
  ASSERT_EQ(w.library.find("BadendImage12"), nullptr) << "the fixture needs a bad end without its picture";
  std::vector<std::string> log;
  rt::DebugLog::Sink old = rt::DebugLog::setSink([&](std::string_view line) { log.emplace_back(line); });
  view->setEndStory(4, 3);
  rt::DebugLog::setSink(old);
  EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("'BadendImage12'")));
  EXPECT_EQ(view->child<rt::Sprite>("back").numChildren(), 0u);
  EXPECT_TRUE(view->startText);
}

}  // namespace
}  // namespace qm::test
