#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "runtime/display/TextField.h"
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
    if (before.find('N') != std::string::npos) {
      EXPECT_NE(before.find("No.12"), std::string::npos) << "\"No.\" appears only with its number: " << before;
    }
  }
  EXPECT_TRUE(view->isFinished);
  EXPECT_EQ(title().text(), "坏结局 No.12\n结局4-3");
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ(changes[1] - changes[0], 7) << "one title character every 7 frames";
  EXPECT_EQ(title().getTextFormat(4, 5).color.value_or(0), 0xFF0000u) << "\"No.\" is red";
  EXPECT_EQ(title().getTextFormat(7, 9).color.value_or(0), 0xFF0000u) << "and so is the number";
  EXPECT_NE(title().getTextFormat(0, 1).color.value_or(0), 0xFF0000u);
  tap();
  for (int i = 0; i < 40 && w.main->sceneController->getStartClass() != "GameoverScene"; ++i) w.tick();
  EXPECT_EQ(w.main->sceneController->getStartClass(), "GameoverScene");
}

TEST_F(BadendTest, TheStorySetsTheWordsBeforeTheNumberAndItsBlankIsTypedWithoutAKeySound) {
  auto story = std::make_shared<nlohmann::json>(*w.main->pro->firstStoryObject);
  (*story)["BadendTitle"] = "第 No.";
  w.main->pro->firstStoryObject = story;
  view->setEndStory(4, 3);
  frames(60);
  tap();
  for (int f = 0; f < 300 && !view->isFinished; ++f) frames(1);
  EXPECT_EQ(title().text(), "第 No.12\n结局4-3");
  EXPECT_EQ(view->silentKeyCounts, std::set<int>{7});

  struct Case {
    const char* prefix;
    std::set<int> silent;
  };
  for (const Case& c :
       {Case{"坏结局 No.", {21}}, Case{"バッドエンド No.", {42}}, Case{"No.", {}}, Case{"A  B", {7, 14}}})
    EXPECT_EQ(BadendView::blankKeyCounts(c.prefix), c.silent) << c.prefix;
}

TEST_F(BadendTest, ThePictureTheNumberNamesIsShownAndAMissingOneIsReported) {
  view->setEndStory(4, 3);
  auto& back = view->child<rt::Sprite>("back");
  ASSERT_EQ(back.numChildren(), 1u);
  auto* picture = dynamic_cast<rt::MovieClip*>(back.getChildAt(0));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->symbol()->name, "BadendImage12");

  auto story = std::make_shared<nlohmann::json>(*w.main->pro->firstStoryObject);
  (*story)["Round"][4]["End"][3]["Value"] = 77;
  w.main->pro->firstStoryObject = story;
  try {
    view->setEndStory(4, 3);
    ADD_FAILURE() << "a missing picture must not be skipped";
  } catch (const rt::ProgrammingError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("/Round/4/End/3/Value"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("'BadendImage77'"));
  }
}

}  // namespace
}  // namespace qm::test
