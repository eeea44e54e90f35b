#include <gmock/gmock.h>

#include <functional>

#include "../common/GameWorld.h"
#include "runtime/display/TextField.h"
#include "scenes/ending/ENDScene.h"
#include "scenes/round/RoundScene.h"
#include "store/SharedObjectManager.h"
#include "story/BadendView.h"
#include "story/CharaSpeakView.h"
#include "story/ChoiceView.h"
#include "story/StoryFile.h"
#include "ui/PopupView.h"
#include "views/ItemDetailView.h"
#include "views/UseItemView.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

// The fixture story's endings: ending 1 asks a question until it is answered right, shows and closes
// an item picture and hands over an item; ending 2 turns portraits off and on again and ends on a
// presentation of evidence.
struct EndTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  SceneController& sc() { return *w.main->sceneController; }
  ENDScene& end() { return *static_cast<ENDScene*>(sc().getStartScene()); }
  SharedObjectManager& so() { return *w.main->soManager; }
  void SetUp() override {
    std::shared_ptr<const json> story;
    ASSERT_TRUE(StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", story).ok());
    w.main->pro->firstStoryObject = story;
    w.untilStarted("TitleScene");
  }
  bool tapSoon(rt::DisplayObject& obj, int limit = 200) { return w.tapSoon(obj, limit); }
  // The final presentation as a player makes it: a cell of the grid, then the detail's decide button.
  void present(int itemNo) {
    ASSERT_TRUE(tapSoon(end().child("useItemPop.useItemView.item" + std::to_string(itemNo - 50))));
    ASSERT_TRUE(tapSoon(end().child("itemDetailPop.itemDetailView.decideButton")));
    for (int i = 0; i < 60 && frame().textID == "UI" && !end().popupView().viewQueue.empty(); ++i) w.tick();
  }
  // `replay`: opened from the archive, over the scene on show.
  void openEnding(int n, bool replay = false) {
    if (replay)
      sc().addScene(EndingRequest::endingNo(n));
    else
      sc().toScene(EndingRequest::endingNo(n));
    w.untilStarted("ENDScene");
  }
  SpeakFrame& frame() { return end().speakFrame(); }
  // The line on screen, written out whole.
  std::string body() {
    frame().speakTextWrite->textAllWrite();
    return frame().child<rt::TextField>("bodyText").text();
  }
  // A player's tap on the dialogue once the line is whole and the tap lockout is over; waits out
  // anything that hides the frame (a portrait's entrance, a fade) first.
  void next() {
    for (int i = 0; i < 200 && (!frame().visible() || end().child("noTouchView").visible()); ++i) w.tick();
    w.tick(8);
    frame().speakTextWrite->textAllWrite();
    ASSERT_TRUE(w.tap(frame().tapTarget())) << "the dialogue cannot be tapped at: " << body();
  }
  void choose(int k) {
    w.tick(40);  // the choice view's opening run
    ASSERT_TRUE(w.tap(end().child("choiceView.choice" + std::to_string(k) + ".choiceImage.cellBack")));
    w.tick(40);  // the view hands back 37 frames after the tap
  }
  bool holderOpen() { return end().child<rt::MovieClip>("charaSpeakPop").visible() && end().charaSpeakView().isShow; }
};

TEST_F(EndTest, TheSkipButtonShowsOnlyForAnEndingReachedBefore) {
  for (bool reached : {false, true}) {
    so().setGettingEnd(1, reached);
    openEnding(1);
    EXPECT_EQ(end().child("skipButton").visible(), reached) << "reached before: " << reached;
  }
}

TEST_F(EndTest, AWrongAnswerBringsTheQuestionBackAndTheRightOneGoesOn) {
  openEnding(1);
  EXPECT_EQ(body(), "说吧。");
  next();  // the question
  EXPECT_EQ(frame().textID, "CRM");
  EXPECT_EQ(body(), "手稿在哪？") << "a question's text is whole at once";
  choose(1);
  EXPECT_EQ(body(), "不对。");
  next();
  EXPECT_EQ(body(), "再想想。");
  next();
  EXPECT_EQ(frame().textID, "CRM") << "the choice end without Succeed asks again";
  EXPECT_EQ(end().popupView().viewQueue.size(), 1u);
  choose(2);
  EXPECT_EQ(body(), "果然。");
  next();
  next();
  EXPECT_EQ(body(), "那页手稿。") << "with Succeed the story goes on";
}

TEST_F(EndTest, AnItemPictureOpensAndClosesAndTheFoundItemIsHandedOver) {
  openEnding(1);
  next();
  choose(2);
  next();
  next();  // "SI"
  auto& picture = end().child<rt::MovieClip>("getItemView");
  EXPECT_TRUE(picture.visible());
  w.tick(14);
  EXPECT_EQ(picture.currentFrame(), 15) << "open";
  next();  // "CI"
  w.tick(8);
  EXPECT_FALSE(picture.visible()) << "closed";
  EXPECT_FALSE(so().getItemList(51));
  next();  // "GI"
  EXPECT_TRUE(so().getItemList(51));
  EXPECT_FALSE(frame().speakTextWrite->isStart()) << "the line stands whole under the popup";
  ASSERT_EQ(end().popupView().viewQueue.size(), 1u);
  EXPECT_EQ(end().child<rt::TextField>("getKeyPop.getKeyView.keyDetailAria.detailTitle").text(),
            (*w.main->pro->getItemDetailObject(51))["Name"]);
  ASSERT_TRUE(tapSoon(end().child("getKeyPop.getKeyView.closeButton")));
  for (int i = 0; i < 30 && !end().popupView().viewQueue.empty(); ++i) w.tick();
  EXPECT_EQ(body(), "最后一句。") << "closing the popup takes the next step";
}

TEST_F(EndTest, APortraitEntersWithTheEntrysEmotionAndItsLineWhole) {
  openEnding(1);
  EXPECT_FALSE(frame().visible()) << "the entrance hides the frame";
  EXPECT_TRUE(end().child("noTouchView").visible());
  EXPECT_TRUE(frame().isStopSpeaking) << "the line is held while the portrait comes";
  auto& back = end().child("backAnime");
  std::vector<double> steps;  // the background's growth on each frame of the zoom
  for (int i = 0; i < 13; ++i) {
    double before = back.scaleX();
    bool zooming = end().isUpAnimation;
    w.tick();
    if (zooming && end().isUpAnimation) steps.push_back(back.scaleX() - before);
  }
  ASSERT_GE(steps.size(), 10u);
  for (double d : steps) EXPECT_NEAR(d, 0.015, 1e-9) << "the background grows by 0.015 a frame";
  EXPECT_TRUE(frame().visible());
  EXPECT_FALSE(frame().speakTextWrite->isStart()) << "the held line stands whole when the portrait opens";
  EXPECT_EQ(body(), "说吧。") << "the entrance does not step past the line";
  EXPECT_EQ(end().charaSpeakView().currentCharaNo, 1);
  EXPECT_EQ(end().charaSpeakView().lastEmoNo, 3);
  EXPECT_GT(end().child("backAnime").scaleX(), 1.1) << "the background zoomed in";
  w.tick(12);
  EXPECT_FALSE(end().child("noTouchView").visible()) << "touches come back once the portrait is open";
}

TEST_F(EndTest, SwitchShowCharaTwiceTurnsPortraitsOffAndOnAgain) {
  openEnding(2);
  w.tick(14);
  EXPECT_EQ(end().charaSpeakView().currentCharaNo, 2);
  next();  // portraits off
  EXPECT_FALSE(end().enableShowCharacter);
  next();  // 沈砚秋 speaks without her portrait
  EXPECT_EQ(frame().nameString, "沈砚秋");
  EXPECT_EQ(end().charaSpeakView().currentCharaNo, 2) << "switched off, the portrait does not change";
  next();  // on again
  EXPECT_TRUE(end().enableShowCharacter);
  next();
  w.tick(20);
  EXPECT_EQ(end().charaSpeakView().currentCharaNo, 1) << "switched on again, the speaker's portrait comes";
}

TEST_F(EndTest, OnlyHeldEndingItemsOpenADetailAndAnItemWithoutReplyAsksAgain) {
  so().setItemInItemList(53, true);
  so().setItemInItemList(51, true);
  so().setItemInItemList(3, true);
  openEnding(2);
  for (int i = 0; i < 5; ++i) next();
  EXPECT_EQ(frame().textID, "UI");
  auto& grid = end().child<UseItemView>("useItemPop.useItemView");
  EXPECT_EQ(grid.dayCount, 6) << "the grid lists items 51 to 60";
  EXPECT_FALSE(grid.child("logButton").visible());
  w.tick(14);
  for (int cell : {1, 2, 3, 4}) {
    ASSERT_TRUE(tapSoon(grid.child("item" + std::to_string(cell))));
    bool detail = end().popupView().viewQueue.size() == 2;
    EXPECT_EQ(detail, cell == 1 || cell == 3) << "cell " << cell << ": only held items 51 and 53 open";
    if (detail) {
      w.tick(14);
      EXPECT_EQ(end().child<ItemDetailView>("itemDetailPop.itemDetailView").selectedNo, cell + 50);
      ASSERT_TRUE(tapSoon(end().child("itemDetailPop.itemDetailView.cancelButton")));
      for (int i = 0; i < 20 && end().popupView().viewQueue.size() > 1; ++i) w.tick();
    }
  }
  present(51);  // an item the question has no reply for
  EXPECT_EQ(frame().textID, "UI") << "a wrong item asks again";
  EXPECT_EQ(end().popupView().viewQueue.size(), 1u) << "with the item choice open again";
  present(53);
  EXPECT_EQ(body(), "就是它。");
  next();
  EXPECT_EQ(body(), "完。");
}

struct Reached {
  bool before;
  bool popup;
};

TEST_F(EndTest, TheFirstTimeAnEndingIsReachedItIsRecordedAndThePopupLeadsToTheTitle) {
  for (Reached r : {Reached{false, true}, Reached{true, false}}) {
    so().setGettingEnd(1, true);
    so().setGettingEnd(2, r.before);
    so().setItemInItemList(53, true);
    openEnding(2);
    for (int i = 0; i < 5; ++i) next();
    present(53);
    next();
    next();  // past the last line: the final picture
    auto& pic = end().child<rt::MovieClip>("finishEnd2");
    ASSERT_TRUE(pic.visible());
    w.tap(pic);
    w.tick();
    EXPECT_EQ(sc().getStartClass(), "ENDScene") << "the picture takes no taps before frame 118";
    EXPECT_FALSE(end().showPopup);
    w.tick(120);
    EXPECT_EQ(pic.currentFrame(), 118);
    ASSERT_TRUE(w.tap(pic));
    EXPECT_TRUE(so().getGettingEnd(2));
    EXPECT_TRUE(so().getGettingEnd(1)) << "ending 1 stays recorded";
    if (!r.popup) {
      w.untilStarted("TitleScene");
      continue;
    }
    w.tick(40);
    auto& pop = end().child<rt::MovieClip>("endingPop");
    EXPECT_TRUE(pop.visible()) << "the popup opens over the black";
    EXPECT_FALSE(w.tap(end().child("endingPop.endingView.okButton"))) << "no touches while it opens";
    w.tick(14);
    EXPECT_EQ(pop.currentFrame(), 14);
    ASSERT_TRUE(w.tap(end().child("endingPop.endingView.okButton")));
    w.untilStarted("TitleScene");
  }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// A night lost in the meeting, as a player loses it: its bad end with the music of the table, the
// game-over screen, and the same day's research with everything found kept — all through taps.
TEST_F(EndTest, ALostMeetingGoesThroughItsBadEndAndGameOverBackToTheSameDaysResearch) {
  for (int n = 11; n <= 20; ++n) so().setItemInItemList(n, true);
  so().setDayCount(2);
  so().setDidStartSpeaks(2, true);
  w.main->session.timeOfDay = TimeStatus::NIGHT;
  sc().toScene(MeetingRequest{});
  w.untilStarted("RoundScene");
  // The fixture's second night: the third answer, item 11, the third answer again reach 100.
  std::vector<int> answers = {-3, 11, -3};  // negative: an answer button; positive: an item
  auto& round = *static_cast<RoundScene*>(sc().getStartScene());
  SpeakFrame& talk = round.speakFrame();
  for (int step = 0; step < 200 && sc().getStartClass() == "RoundScene"; ++step) {
    w.tick(8);
    if ((talk.textID == "CR" || talk.textID == "UI") && !answers.empty() && !round.popupView().viewQueue.empty()) {
      int a = answers.front();
      answers.erase(answers.begin());
      if (a < 0) {
        ASSERT_TRUE(tapSoon(round.child("choiceView.choice" + std::to_string(-a) + ".choiceImage.cellBack")));
      } else {
        ASSERT_TRUE(tapSoon(round.child("useItemPop.useItemView.item" + std::to_string(a - 10))));
        ASSERT_TRUE(tapSoon(round.child("itemDetailPop.itemDetailView.decideButton")));
      }
      for (int i = 0; i < 100 && (talk.textID == "CR" || talk.textID == "UI"); ++i) w.tick();
      continue;
    }
    talk.speakTextWrite->textAllWrite();
    if (talk.visible()) w.tap(talk.tapTarget());
  }
  w.untilStarted("ENDScene");
  EXPECT_TRUE(so().getGettingBadend(6));
  EXPECT_EQ(w.main->soundMaster->mySoundManager.nowBGM, "badend1") << "bad end 6 plays badendBGM[6] = 1";
  BadendView& view = end().badendView();
  ASSERT_TRUE(view.visible());
  for (int i = 0; i < 200 && view.startText; ++i) w.tick();
  ASSERT_TRUE(tapSoon(view));  // the title
  for (int i = 0; i < 400 && !view.isFinished; ++i) {
    w.tick();
    if (view.startTitleText && i % 7 == 3) w.shot("badend_title_" + std::to_string(i));
  }
  w.shot("badend_title");
  EXPECT_EQ(view.child<rt::TextField>("numberText.bodyText").text(),
            "坏结局 No.6\n" + (*w.main->pro->firstStoryObject)["Round"][2]["End"][3]["Name"].get<std::string>());
  ASSERT_TRUE(tapSoon(view));
  w.untilStarted("GameoverScene");
  for (int i = 0; i < 12; ++i) w.tick(), w.shot("gameover_" + std::to_string(i));
  w.tick(100);
  w.shot("gameover");
  ASSERT_TRUE(tapSoon(sc().getStartScene()->child("gameoverAnime.backResearchButton")));
  w.untilStarted("ResearchScene");
  EXPECT_EQ(so().getDayCount(), 2) << "the same day";
  EXPECT_EQ(so().getTimeStatus(), TimeStatus::DAY_TIME);
  for (int n = 11; n <= 20; ++n) EXPECT_TRUE(so().getItemList(n)) << "item " << n << " stays found";
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// Walks a shipped ending as a player meets it, for at most `limit` frames: every question is
// answered (each answer in turn, so a wrong one is asked again), each evidence question by
// `showEvidence` (given the question entry), each found item's popup closed. True when the final
// picture shows.
struct ShippedEnding : EndTest {
  void SetUp() override {
    std::shared_ptr<const json> story;
    ASSERT_TRUE(StoryFile::load(std::string(QM_SOURCE_ASSETS) + "/TextFile/FirstDay.json", story).ok());
    w.main->pro->firstStoryObject = story;
  }
  bool walk(int ending, int limit, const std::function<void(const json&)>& showEvidence, bool replay = false) {
    openEnding(ending, replay);
    auto& picture = end().child("finishEnd" + std::to_string(ending));
    int answer = 0;
    for (int step = 0; step < limit && !picture.visible(); ++step) {
      w.tick();
      if (!end().popupView().viewQueue.empty()) {
        const std::string& id = frame().textID;
        if (id == "CRM") {
          choose(1 + answer++ % 2);
        } else if (id == "UI") {
          showEvidence(json(frame().speakObjects.front()));
        } else if (id == "GI") {
          tapSoon(end().child("getKeyPop.getKeyView.closeButton"));
          w.tick(10);
        }
        continue;
      }
      if (frame().visible() && !end().child("noTouchView").visible() && !end().child("fadeBlack").visible()) {
        w.tick(7);
        frame().speakTextWrite->textAllWrite();
        w.tap(frame().tapTarget());
      }
    }
    return picture.visible();
  }
};

// Whatever the writers put in, each ending reaches its final picture, every presentation made with
// an item that has a reply.
TEST_F(ShippedEnding, PlaysThroughToItsFinalPicture) {
  for (int n = 51; n <= 60; ++n) so().setItemInItemList(n, true);
  for (int ending : {1, 2}) {
    bool shown = walk(ending, 2000, [&](const json& question) {
      int item = 51;
      while (item < 60 && !question.contains(std::to_string(item))) ++item;
      present(item);
    });
    EXPECT_TRUE(shown) << "ending " << ending << " stops at " << frame().textID << ": " << body();
  }
}

// The same walk holding only what each ending itself hands over: every evidence question must be
// answerable with an item given before it (the grid has no way out), and a wrong item shown first
// brings the question back.
TEST_F(ShippedEnding, GivesTheEvidenceItsQuestionsAskFor) {
  for (int ending : {1, 2}) {
    for (int n = 51; n <= 60; ++n) so().setItemInItemList(n, false);
    int questions = 0, wrongShown = 0, askedAgain = 0;
    bool triedWrong = false;
    bool shown = walk(ending, 3000, [&](const json& question) {
      std::vector<int> right, wrong;
      for (int n = 51; n <= 60; ++n)
        if (so().getItemList(n)) (question.contains(std::to_string(n)) ? right : wrong).push_back(n);
      ASSERT_FALSE(right.empty()) << "ending " << ending << ": no item in hand answers \"" << body() << "\"";
      if (!triedWrong && !wrong.empty()) {
        triedWrong = true;
        ++wrongShown;
        present(wrong.front());
      } else {
        if (triedWrong) ++askedAgain;
        triedWrong = false;
        ++questions;
        present(right.front());
      }
    });
    EXPECT_TRUE(shown) << "ending " << ending << " stops at " << frame().textID << ": " << body();
    EXPECT_GT(questions, 0) << "ending " << ending << " asks for no evidence";
    EXPECT_EQ(askedAgain, wrongShown) << "ending " << ending << ": a question comes back after a wrong item";
  }
}

// A replay from the archive records nothing new: whatever the ending hands out, sets or changes, the
// current game's items, their new marks and stages, its events and both progress rows are as before
// once the archive is back — while the replay itself answers with what it was handed.
TEST_F(ShippedEnding, AReplayFromTheArchiveLeavesTheCurrentGameAsItWas) {
  so().setDayCount(3);
  for (int n : {21, 23, 26}) so().setItemInItemList(n, true);
  so().setNewItem(23, false);
  so().setUpdateItem(2, 11);
  so().setEvent(20, true);
  so().setRoomStatus(9);
  so().setLockStatus(8);
  w.main->session.timeOfDay = TimeStatus::NIGHT;
  sc().toScene("ChangeTimeScene");
  w.untilStarted("ChangeTimeScene");
  auto state = [&] {
    std::string s;
    // Appended piece by piece: GCC 12 warns (-Wrestrict) on a sum of temporary strings in Release.
    for (int n = 1; n < SharedObjectManager::LIST_SIZE; ++n) {
      for (int v : std::initializer_list<int>{so().getItemList(n), so().getNewItem(n), so().getUpdateItem(n),
                                              so().getEventList(n)})
        s += std::to_string(v);
      s += ',';
    }
    s += "rows ";
    s += std::to_string(so().getRoomStatus());
    s += '/';
    s += std::to_string(so().getLockStatus());
    return s;
  };
  const std::string before = state();
  for (int ending : {1, 2}) {
    SCOPED_TRACE("ending " + std::to_string(ending));
    int handedOut = 0;
    bool shown = walk(
        ending, 3000,
        [&](const json& question) {
          int item = 51;
          while (item < 60 && !(so().getItemList(item) && question.contains(std::to_string(item)))) ++item;
          handedOut += so().getItemList(item);
          present(item);
        },
        true);
    ASSERT_TRUE(shown) << "stops at " << frame().textID << ": " << body();
    EXPECT_GT(handedOut, 0) << "the replay answers with the items it handed out";
    auto& picture = end().child<rt::MovieClip>("finishEnd" + std::to_string(ending));
    w.tick(120);
    ASSERT_TRUE(tapSoon(picture));
    w.untilStarted("ChangeTimeScene");
    EXPECT_EQ(state(), before);
  }
}

}  // namespace
}  // namespace qm::test
