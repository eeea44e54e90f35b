/*
 * Plays a bad ending frame by frame and checks the rhythm of its two typed texts, the wording and
 * colours of its title, and its picture. The fixture loads a complete story and prepares the view;
 * a test that needs other words swaps in an edited story before setEndStory(4, 3), which starts
 * the third ending of round 4. The flags startText, startTitleText and isFinished then tell how
 * far the view has come, while frames() moves it on.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "../common/GameWorld.h"
#include "runtime/display/TextField.h"
#include "sound/SoundMaster.h"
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
  // One step is a world tick followed by the view's own play_loop(), in that order; the frame
  // numbers in the tests count these pairs.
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

// The rhythm: the story pauses 18 frames after each "。" and "」"; the title types one character every
// 7 frames with a key sound for each, none for the blank before "No.".
TEST_F(BadendTest, TheStoryCannotBeHurriedThenTheTitleIsTypedInRed) {
  // The story is held through a pointer to const, so a test edits a deep copy and swaps the
  // pointer.
  auto story = std::make_shared<nlohmann::json>(*w.main->pro->firstStoryObject);
  (*story)["Round"][4]["End"][3]["Body"] = "一切。「结束」了";
  w.main->pro->firstStoryObject = story;
  view->setEndStory(4, 3);
  tap();
  EXPECT_TRUE(view->startText) << "a tap while the story types does nothing";
  EXPECT_TRUE(view->storyTextWrite->isStart());
  rt::TextField& storyText = view->child<rt::TextField>("storyTextMC.storyText");
  std::string shown = storyText.text();
  std::vector<int> typed;  // the frame each character appeared on
  for (int f = 1; f <= 200 && view->startText; ++f) {
    frames(1);
    if (storyText.text() != shown) typed.push_back(f), shown = storyText.text();
  }
  ASSERT_FALSE(view->startText);
  ASSERT_EQ(typed.size(), 8u) << shown;
  // The eight characters have indexes 0 to 7, with 。 at 2, 「 at 3 and 」 at 6, so the pause after 。
  // lies between typed[2] and typed[3]. The plain step is measured here, so the typing speed
  // itself is not fixed by this test.
  int step = typed[1] - typed[0];
  EXPECT_EQ(typed[3] - typed[2], step + 18) << "the pause after 。";
  EXPECT_EQ(typed[7] - typed[6], step + 18) << "the pause after 」";
  EXPECT_EQ(typed[4] - typed[3], step) << "no pause after 「";
  tap();
  EXPECT_FALSE(w.clicks().getClickFlg(view)) << "taps are off while the title animation runs";
  MySound& key = *w.main->soundMaster->mySoundManager.se("key");
  key.playFlg = 0;
  frames(36);
  EXPECT_TRUE(view->startTitleText);
  std::vector<int> keyFrames;
  if (key.playFlg == 1) keyFrames.push_back(0);
  std::string before = title().text();
  std::vector<int> changes;
  for (int f = 1; f <= 200 && !view->isFinished; ++f) {
    // Cleared before each frame, the flag tells whether a sound started in this very frame, so
    // none is counted twice.
    key.playFlg = 0;
    frames(1);
    if (key.playFlg == 1) keyFrames.push_back(f);
    if (title().text() != before) changes.push_back(f), before = title().text();
    if (before.find('N') != std::string::npos) {
      EXPECT_NE(before.find("No.12"), std::string::npos) << "\"No.\" appears only with its number: " << before;
    }
  }
  EXPECT_TRUE(view->isFinished);
  ASSERT_GE(keyFrames.size(), 8u);
  EXPECT_EQ(keyFrames[0], 0) << "the first character's key sound comes with the title";
  std::vector<int> gaps;  // from the second character's sound (the counter's first multiple of 7)
  // The gap after entry 0 is left out, because that sound fell somewhere within the 36 frames
  // above. Six gaps remain: five of 7, and one of 14 where the blank passes in silence.
  for (size_t i = 2; i < 8; ++i) gaps.push_back(keyFrames[i] - keyFrames[i - 1]);
  EXPECT_EQ(std::count(gaps.begin(), gaps.end(), 7), 5) << "a key sound per character, 7 frames apart";
  EXPECT_EQ(std::count(gaps.begin(), gaps.end(), 14), 1) << "but none for the blank";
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
  // A silent count is the blank's character index times 7. In "坏结局 No." the blank is character 3,
  // giving 21; the blanks at 1 and 2 in "A  B" give 7 and 14. Characters count, not UTF-8 bytes:
  // six kana give 42.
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

  // The library has no picture for 77, so setEndStory must throw, and the message must name both
  // the value's place in the story and the symbol looked for.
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
