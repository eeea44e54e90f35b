/*
 * Drives the research map scene with player taps and checks what it shows, sounds and saves. A
 * test first sets the day, progress rows, held items and session values, then calls open(),
 * because the scene picks its talk, markers, floor and popup page from that state on arrival.
 * Calling open() again in the same test is a new visit on the same saved data and session. Between
 * taps the tests step by exact tick counts that follow the clips' frames, so a change to an
 * animation's length or to the frame where something happens moves these numbers too. The last
 * test runs the parts in one chain, through two rooms and into the night meeting.
 */
#include <gmock/gmock.h>

#include "HouseWorld.h"
#include "ads/AdManager.h"
#include "runtime/display/TextField.h"
#include "scenes/research/FinishResearchView.h"
#include "scenes/research/GoRoundView.h"
#include "scenes/research/ResearchScene.h"
#include "sound/SoundMaster.h"
#include "store/MyFileObject.h"

namespace qm::test {
namespace {

// GoogleTest builds a new fixture object for each test, so the world, its session and the story
// copy start over every time.
struct MapTest : HouseWorld, ::testing::Test {
  // Looks the scene up at each call, so after another open() it gives the new visit's scene, while
  // a view or clip reference taken earlier still belongs to the old one. The cast is unchecked:
  // call it while the research map is the start scene.
  ResearchScene& map() { return *static_cast<ResearchScene*>(sc().getStartScene()); }
  ResearchScene& open() { return enter<ResearchScene>("ResearchScene"); }
  rt::MovieClip& clip(const std::string& path) { return map().child<rt::MovieClip>(path); }
  // Reads the line from the talk's queue rather than from the text field, so it is whole even
  // while the frame is still typing. The queue must not be empty, as front() has no result then; a
  // line without a Body gives an empty string.
  std::string body() { return map().speakFrame().speakObjects.front().value("Body", ""); }
  // The assertion ends this helper alone: after a failed tap the test is marked failed but runs
  // on.
  void tapFloor(int f) { ASSERT_TRUE(tap(map().child("floor" + std::to_string(f) + "Button"))); }
};

TEST_F(MapTest, TheOpeningTalkIsMarkedAtOnceAndTheTitleRunsToItsFrames) {
  setDay(1, 0, false);
  open();
  EXPECT_TRUE(so().getDidStartSpeaks(1)) << "marked before the talk has been read";
  ASSERT_TRUE(map().speakFrame().visible());
  EXPECT_EQ(body(), "第1天的调查开始了。");
  EXPECT_FALSE(tap(map().child("floor2Button"))) << "only the speak frame takes touches";
  shot("map_opening");
  next(map().speakFrame());
  EXPECT_FALSE(map().speakFrame().visible());
  auto& fade = clip("startResearchFade");
  ASSERT_TRUE(fade.visible());
  EXPECT_TRUE(playing("startResearch"));
  // Counted from the tap that closed the talk, 40 + 41 + 1 = 82 ticks bring the title to frame 84,
  // and that same tick moves the outer fade from frame 1 to 2. Ten more take the fade to frame 12,
  // where it hides and the map accepts touches again.
  w.tick(40);
  shot("map_start_title");
  w.tick(41);
  EXPECT_EQ(fade.currentFrame(), 1) << "the title has not reached its frame 84";
  w.tick(1);
  EXPECT_EQ(clip("startResearchFade.startResearchAnime").currentFrame(), 84);
  EXPECT_EQ(fade.currentFrame(), 2) << "its fade-out begins";
  w.tick(9);
  EXPECT_TRUE(fade.visible());
  w.tick(1);
  EXPECT_FALSE(fade.visible()) << "the fade-out ends at its frame 12";
  EXPECT_FALSE(map().child("noTouchView").visible());
  EXPECT_TRUE(tap(map().child("floor2Button")));
}

TEST_F(MapTest, AStopDuringTheOpeningTalkDoesNotReplayIt) {
  // The talk starts out unplayed. Arrival alone sets the saved flag, so the second visit below
  // finds it set although no line was tapped.
  setDay(1, 0, false);
  open();
  ASSERT_TRUE(map().speakFrame().visible());
  w.restart();
  // The story is held by the running root's Pro, so it is put in again after a restart, before the
  // scene is entered.
  useStory();
  open();
  EXPECT_FALSE(map().speakFrame().visible());
  EXPECT_FALSE(map().child("startResearchFade").visible());
  EXPECT_FALSE(map().child("noTouchView").visible());
}

TEST_F(MapTest, FloorChangesFadeCountAndWrapButTheCurrentFloorsButtonIsInert) {
  setDay(1, 0);
  open();
  // Starting at 3 lets three changes cover the wrap: 3 to 4 on the way to floor 2, 4 to 0 to floor
  // 3, 0 to 1 back to floor 1. The tap on the current floor's button must leave the 3 alone.
  session().floorChanges = 3;
  tapFloor(1);
  EXPECT_FALSE(map().child("fadeBlack").visible());
  EXPECT_FALSE(playing("steps"));
  EXPECT_EQ(session().floorChanges, 3);
  tapFloor(2);
  EXPECT_EQ(session().floor, 2);
  EXPECT_TRUE(map().child("fadeBlack").visible());
  EXPECT_TRUE(playing("steps"));
  EXPECT_TRUE(map().child("mapFloor1").visible()) << "the plan changes at the darkest point";
  // The fade takes 26 ticks in all, with its darkest point after 13. The plan, the button frames,
  // the player icon and the count have all changed by then; the steps sound runs until the end.
  w.tick(13);
  EXPECT_FALSE(map().child("mapFloor1").visible());
  EXPECT_TRUE(map().child("mapFloor2").visible());
  EXPECT_TRUE(map().child("mapName2").visible());
  EXPECT_EQ(clip("floor2Button.image").currentFrame(), 2);
  EXPECT_EQ(clip("floor1Button.image").currentFrame(), 1);
  EXPECT_EQ(map().child("playerIcon").x(), map().child("floor2Button").x());
  EXPECT_EQ(session().floorChanges, 4);
  w.tick(13);
  EXPECT_FALSE(map().child("fadeBlack").visible());
  EXPECT_FALSE(playing("steps"));
  tapFloor(3);
  w.tick(13);
  EXPECT_EQ(session().floorChanges, 0) << "the fifth change counts back to 0, with or without ads";
  w.tick(13);
  tapFloor(1);
  w.tick(26);
  EXPECT_EQ(session().floorChanges, 1);
  shot("map_floor1");
}

// With ads allowed, the fifth floor change holds its fade at the darkest point for the interstitial:
// the new floor already stands behind it and the steps have stopped.
TEST_F(MapTest, TheFifthFloorChangeWaitsForTheInterstitialWhenAdsAreAllowed) {
  setDay(1, 0);
  w.main->adManager->checkOKFlg = 1;
  open();
  session().floorChanges = 4;
  auto& inter = *w.main->adManager->interAdMC;
  // Set before the tap, since the map looks at this flag when the fade reaches its darkest point;
  // the test plays the part of the ad by raising and clearing it.
  inter.dispFlg = 1;  // the interstitial is on screen once asked for
  tapFloor(2);
  w.tick(13);
  EXPECT_EQ(session().floorChanges, 0);
  EXPECT_TRUE(map().isShowInter);
  EXPECT_TRUE(map().child("mapFloor2").visible());
  EXPECT_FALSE(playing("steps"));
  auto& fade = clip("fadeBlack");
  int held = fade.currentFrame();
  // Longer than the 13 ticks the fade has left, so a fade that was not held would have ended and
  // hidden itself by now.
  w.tick(30);
  EXPECT_EQ(fade.currentFrame(), held);
  EXPECT_TRUE(fade.visible());
  inter.dispFlg = 0;  // closed
  w.tick(1);
  EXPECT_FALSE(map().isShowInter);
  EXPECT_EQ(fade.currentFrame(), held + 1) << "the fade plays on from the frame after the one it stopped on";
  EXPECT_TRUE(fade.isPlaying());
  w.tick(13);
  EXPECT_FALSE(fade.visible()) << "the fade ends after the interstitial";
}

// The review prompt at the end of the opening talk: only on later days, with ads, until answered.
TEST_F(MapTest, TheReviewPromptWaitsForALaterDayAdsAndNoAnswerYet) {
  // Each of the first three cases fails exactly one condition: the day, the ads, or a review value
  // already set. The last meets all three, so a prompt that ignored one of them would show in the
  // wrong case.
  struct Case {
    int day;
    bool ads;
    int review;
    bool shown;
  };
  for (const Case& c :
       std::vector<Case>{{1, true, 0, false}, {2, false, 0, false}, {2, true, 1, false}, {2, true, 0, true}}) {
    SCOPED_TRACE("day " + std::to_string(c.day) + (c.ads ? " ads" : " no ads") + " review " + std::to_string(c.review));
    // The talk is set back to unplayed in every round, because the visit before marked it; without
    // a talk, next() would have no frame to tap.
    setDay(c.day, c.day == 1 ? 0 : 4, false);
    w.main->adManager->checkOKFlg = c.ads ? 1 : 0;
    w.main->so->data.set("review", Value(c.review));
    open();
    next(map().speakFrame());
    EXPECT_EQ(map().child("reviewPop").visible(), c.shown);
  }
}

// Each marker's place, as an offset from its room's button: who stands where at a given row.
TEST_F(MapTest, MarkersStandAtTheirRoomsInTurnsOfZeroPlusAndMinusTwentyFive) {
  // Markers sharing a room spread sideways in steps of 25. In row 35, room 5 holds three: redIcon
  // at step 0 stands on the button's x, yellowIcon at 1 stands 25 to the right and greenIcon at -1
  // stands 25 to the left.
  struct Case {
    int row, floor;
    std::vector<std::tuple<std::string, int, int>> markers;  // marker, room, offset in steps
    int pin;
  };
  const std::vector<Case> cases = {
      {0, 1, {{"blueIcon", 5, 0}}, 1},
      {35, 1, {{"redIcon", 5, 0}, {"yellowIcon", 5, 1}, {"greenIcon", 5, -1}}, 1},
      {10, 1, {{"greenIcon", 3, 0}, {"pinkIcon", 3, 1}}, 1},
      {0, 2, {{"pinkIcon", 2, 0}, {"redIcon", 4, 0}}, 1},
      {14, 1, {{"blueIcon", 1, 0}}, 2},
      {15, 1, {{"blueIcon", 1, 0}}, 2},
      {13, 1, {}, 1},
      {19, 2, {{"greenIcon", 2, 0}, {"pinkIcon", 2, 1}, {"blueIcon", 3, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " floor " + std::to_string(c.floor));
    setDay(1, c.row);
    // The map opens on the session's floor, so this has to come before open().
    session().floor = c.floor;
    open();
    std::set<std::string> shown;
    for (const auto& [marker, room, step] : c.markers) {
      const rt::DisplayObject& plan = map().child("mapFloor" + std::to_string(c.floor));
      const rt::DisplayObject& button = plan.parent()->child(std::string(plan.name()) + ".roomButton" +
                                                             std::to_string(c.floor) + "_" + std::to_string(room));
      const rt::DisplayObject& m = map().child(marker);
      EXPECT_TRUE(m.visible()) << marker;
      // Over its room's button, wherever the plan stands and whatever its scale.
      rt::Point at = map().globalToLocal(button.localToGlobal({0, 0}));
      EXPECT_NEAR(m.x(), at.x + 25 * step, 1e-9) << marker;
      EXPECT_NEAR(m.y(), at.y - 25, 1e-9) << marker;
      shown.insert(marker);
    }
    // Markers the case does not list must be hidden; row 13 lists none, so there all five are
    // checked.
    for (const char* m : {"redIcon", "blueIcon", "yellowIcon", "greenIcon", "pinkIcon"})
      if (!shown.count(m)) {
        EXPECT_FALSE(map().child(m).visible()) << m;
      }
    // Checked even where blueIcon is hidden, as in rows 10, 13 and 35; rows 14 and 15 are the ones
    // that put the pin on frame 2.
    EXPECT_EQ(clip("blueIcon.pinAnime").currentFrame(), c.pin);
  }
}

TEST_F(MapTest, EndingTheResearchWithOnlyEarlierDaysItemsPlaysNoItem) {
  setDay(2, 4);
  // A day owns ten items: 1 to 10 belong to day 1 and 11 to 20 to day 2. On day 2 these two count
  // as nothing found, so the button brings a talk instead of the popup.
  hold({3, 9});
  open();
  ASSERT_TRUE(tap(map().child("finishResearchButton")));
  ASSERT_TRUE(map().speakFrame().visible());
  EXPECT_EQ(body(), "我还什么都没找到。");
  EXPECT_FALSE(map().child("finishResearchPop").visible());
  next(map().speakFrame());
  EXPECT_FALSE(map().speakFrame().visible());
  EXPECT_FALSE(map().child("noTouchView").visible());
  EXPECT_FALSE(map().child("reviewPop").visible()) << "no ads, no review prompt";
}

TEST_F(MapTest, TheTutorialNeedsItemsTwoThreeAndFourAndEndsOnTheHighlightedButton) {
  setDay(1, 0);
  hold({2, 3});
  open();
  EXPECT_FALSE(map().speakFrame().visible()) << "two of the three items";
  hold({4});
  open();
  ASSERT_TRUE(map().isTutorial);
  // Unlike the opening talk, the tutorial is saved as seen when its line is tapped away, not on
  // arrival, so a restart before that tap brings it back.
  w.restart();  // a stop during the tutorial: it plays again on the next arrival
  useStory();
  open();
  ASSERT_TRUE(map().isTutorial);
  EXPECT_EQ(body(), "点击房间开始调查。");
  next(map().speakFrame());
  EXPECT_FALSE(map().isTutorial);
  EXPECT_TRUE(so().getTutorial());
  auto& button = clip("finishResearchButton");
  ASSERT_FALSE(map().popupView().viewQueue.empty());
  // At the end of the tutorial the button itself is the newest entry in the popup queue and plays
  // its highlight. Tapping it takes it out of the queue and puts it back on frame 1, still
  // visible.
  EXPECT_EQ(map().popupView().viewQueue.back(), &button);
  EXPECT_TRUE(button.isPlaying());
  shot("map_tutorial_end");
  ASSERT_TRUE(tap(button));
  EXPECT_TRUE(map().popupView().viewQueue.back() != &button);
  EXPECT_EQ(button.currentFrame(), 1);
  EXPECT_FALSE(button.isPlaying());
  EXPECT_TRUE(button.visible());
}

TEST_F(MapTest, TappingFinishBeforeTheTutorialMeansItNeverPlays) {
  setDay(1, 0);
  hold({2, 3});
  open();
  ASSERT_TRUE(tap(map().child("finishResearchButton")));
  // Answering no shows that the tap on the finish button is enough to rule the tutorial out; the
  // day need not end.
  ASSERT_TRUE(tap(map().child<FinishResearchView>("finishResearchPop.finishResearchView").child("noButton")));
  hold({4});
  open();
  EXPECT_FALSE(map().isTutorial);
  EXPECT_FALSE(map().speakFrame().visible());
}

TEST_F(MapTest, TheFinishPopupOpensOnTheFirstHeldItemAndKeepsItsPageForTheVisit) {
  setDay(1, 0);
  hold({7, 9});
  open();
  ASSERT_TRUE(tap(map().child("finishResearchButton")));
  auto& view = map().finishResearchView();
  w.tick(12);
  shot("finish_popup");
  EXPECT_EQ(view.pageCount, 2) << "items 6 to 10 only: page 2";
  // Pages hold five items, so item 7 is slot 2 of page 2 and item 9 is slot 4, which is where
  // icons() below finds its two pictures.
  EXPECT_EQ(view.selectItemNo, 7);
  EXPECT_EQ(view.child("cursor").x(), view.child("item2").x());
  EXPECT_EQ(view.child<rt::TextField>("detailAria.titleText").text(), "物品7");
  EXPECT_FALSE(view.child("rightArrow").visible());
  auto icons = [&] {
    std::vector<size_t> n;
    for (int k = 1; k <= 5; ++k)
      n.push_back(view.child<rt::Sprite>("item" + std::to_string(k) + ".iconImage").numChildren());
    return n;
  };
  EXPECT_EQ(icons(), (std::vector<size_t>{0, 1, 0, 1, 0}));
  EXPECT_DOUBLE_EQ(view.child<rt::Sprite>("item2.iconImage").getChildAt(0)->scaleX(), 0.25) << "slots at quarter size";
  EXPECT_DOUBLE_EQ(view.child<rt::Sprite>("detailAria.detailIcon").getChildAt(0)->scaleX(), 0.4);
  // Lets the popup settle and silences earlier sounds, so that a click heard below can come from
  // the slot taps alone.
  w.tick(30);
  w.main->soundMaster->stopSEAll();
  ASSERT_TRUE(tap(view.child("item1")));  // item 6, not held
  EXPECT_FALSE(view.child("detailAria").visible());
  // With no selection the cursor is parked at -1000, off the stage.
  EXPECT_EQ(view.child("cursor").x(), -1000);
  EXPECT_FALSE(playing("click")) << "an empty slot makes no sound";
  ASSERT_TRUE(tap(view.child("item4")));
  EXPECT_TRUE(view.child("detailAria").visible());
  EXPECT_EQ(view.child<rt::TextField>("detailAria.titleText").text(), "物品9");
  EXPECT_TRUE(playing("click")) << "a held item's slot clicks";
  ASSERT_TRUE(tap(view.child("leftArrow")));
  EXPECT_EQ(view.pageCount, 1);
  EXPECT_FALSE(view.child("detailAria").visible()) << "turning the page clears the selection";
  EXPECT_EQ(icons(), (std::vector<size_t>{0, 0, 0, 0, 0}));
  ASSERT_TRUE(tap(view.child("rightArrow")));
  ASSERT_TRUE(tap(view.child("item2")));
  ASSERT_TRUE(tap(view.child("noButton")));
  w.tick(30);
  ASSERT_TRUE(tap(map().child("finishResearchButton")));
  EXPECT_EQ(view.pageCount, 2);
  EXPECT_EQ(view.child("cursor").x(), view.child("item2").x()) << "a later opening keeps the page and cursor";
  ASSERT_TRUE(tap(view.child("noButton")));
  open();
  ASSERT_TRUE(tap(map().child("finishResearchButton")));
  EXPECT_EQ(map().finishResearchView().pageCount, 2) << "a new visit selects the first held item again";
  EXPECT_EQ(map().finishResearchView().selectItemNo, 7);
  // The page boundary: day 2's slot 5 of page 1 is item 15, item 16 opens page 2 on its slot 1.
  struct FirstHeld {
    int item, page, slot;
  };
  for (FirstHeld f : {FirstHeld{15, 1, 5}, FirstHeld{16, 2, 1}, FirstHeld{11, 1, 1}, FirstHeld{20, 2, 5}}) {
    SCOPED_TRACE("item " + std::to_string(f.item));
    setDay(2, 4);
    // Writes all 20 flags, clearing items 7 and 9 and the item of the round before, so that f.item
    // is the one item held.
    for (int n = 1; n <= 20; ++n) so().setItemInItemList(n, n == f.item);
    open();
    ASSERT_TRUE(tap(map().child("finishResearchButton")));
    auto& v = map().finishResearchView();
    EXPECT_EQ(v.pageCount, f.page);
    EXPECT_EQ(v.selectItemNo, f.item);
    EXPECT_EQ(v.child("cursor").x(), v.child("item" + std::to_string(f.slot)).x());
    EXPECT_EQ(v.child<rt::Sprite>("item" + std::to_string(f.slot) + ".iconImage").numChildren(), 1u);
  }
}

TEST_F(MapTest, YesTurnsToNightAndTheGoButtonShowsOnlyWhenTheMeterIsFull) {
  setDay(1, 0);
  hold({2});
  so().setSpeakLog("沈砚秋", "一句话。");
  open();
  ASSERT_TRUE(tap(map().child("finishResearchButton")));
  w.tick(12);
  // Makes sure the log holds something first; otherwise the check for an empty log after the tap
  // would prove nothing.
  ASSERT_NE(so().getSpeakLogBody(), TextList{});
  ASSERT_TRUE(tap(map().finishResearchView().child("yesButton")));
  EXPECT_EQ(session().timeOfDay, TimeStatus::NIGHT);
  EXPECT_EQ(so().getSpeakLogBody(), TextList{}) << "the day's conversation log is emptied";
  EXPECT_EQ(so().getSpeakLogName(), TextList{});
  EXPECT_TRUE(map().isGoRound);
  auto& go = map().goRoundView();
  // 34 + 1 = 35 ticks take the long fade to frame 37, and 35 more to frame 72, its end.
  w.tick(34);
  EXPECT_FALSE(go.visible());
  w.tick(1);
  ASSERT_TRUE(go.visible()) << "at the long fade's darkest point (its frame 37)";
  EXPECT_TRUE(map().popupView().viewQueue.empty()) << "the popup is gone";
  EXPECT_FALSE(go.child("goRoundButton").visible());
  w.tick(35);
  EXPECT_FALSE(map().child("fadeBlack").visible()) << "the fade ends at its frame 72";
  auto& meter = go.child<rt::MovieClip>("materAnime");
  EXPECT_TRUE(meter.isPlaying());
  EXPECT_FALSE(tap(go.child("goRoundButton")));
  // 66 + 1 = 67 ticks take the meter from frame 1 to 68, so it starts when the fade ends and not
  // when the view appears behind it. The go button stays hidden, and cannot be tapped, until that
  // frame.
  w.tick(66);
  EXPECT_FALSE(go.child("goRoundButton").visible());
  w.tick(1);
  EXPECT_EQ(meter.currentFrame(), 68);
  ASSERT_TRUE(go.child("goRoundButton").visible());
  EXPECT_TRUE(go.child("finishTitle").visible());
  EXPECT_FALSE(go.child("startTitle").visible());
  EXPECT_TRUE(playing("finishResearch"));
  shot("go_round");
  w.main->soundMaster->stopSEAll();
  ASSERT_TRUE(tap(go.child("goRoundButton")));
  EXPECT_FALSE(playing("click")) << "the go button plays no sound";
  w.untilStarted("RoundScene");
}

// A day's research as a player walks it: up to the studio for the key, down to the locked lounge,
// which the key opens and the house changes, then the end of the research into the night meeting.
TEST_F(MapTest, ADayOfResearchFromTheMapThroughTheRoomsToTheNightMeeting) {
  setDay(1, 0);
  open();
  tapFloor(3);
  w.tick(27);
  ASSERT_TRUE(tap(map().child("mapFloor3.roomButton3_1")));
  w.untilStarted("RoomScene");
  w.tick(20);
  // The pointer is fetched again after each room is entered, because every entry makes a new
  // scene.
  auto* room = static_cast<IFScene*>(sc().getStartScene());
  ASSERT_TRUE(tap(room->child("back.backImage.item1")));
  for (int i = 0; i < 3; ++i) next(room->child<SpeakFrame>("speakFrame"));
  w.tick(14);
  ASSERT_TRUE(tap(room->child("getKeyPop.getKeyView.closeButton")));
  w.tick(8);
  ASSERT_TRUE(tap(room->child("backResearchButton")));
  open();
  EXPECT_EQ(session().floor, 3) << "the map opens on the floor the player is on";
  tapFloor(1);
  w.tick(27);
  ASSERT_TRUE(tap(map().child("mapFloor1.roomButton1_5")));
  w.untilStarted("RoomScene");
  w.tick(20);
  room = static_cast<IFScene*>(sc().getStartScene());
  for (int i = 0; i < 3; ++i) next(room->child<SpeakFrame>("speakFrame"));
  w.tick(14);
  ASSERT_TRUE(tap(room->child("processPop.processView.closeButton")));
  // Closing this popup enters the room scene once more, so the test waits for the start again
  // before it goes back to the map.
  w.untilStarted("RoomScene");
  w.tick(20);
  room = static_cast<IFScene*>(sc().getStartScene());
  ASSERT_TRUE(tap(room->child("backResearchButton")));
  open();
  EXPECT_TRUE(map().child("simpleLogAnime").visible());
  EXPECT_EQ(map().child<rt::TextField>("simpleLogAnime.text1").text(), "行动履历：打开了藏书室的门");
  EXPECT_NEAR(map().child("blueIcon").x(),
              map().globalToLocal(map().child("mapFloor1.roomButton1_5").localToGlobal({0, 0})).x, 1e-9);
  EXPECT_EQ(clip("noteButton").currentFrame(), 2) << "a new item waits in the notebook";
  shot("map_after_event");
  ASSERT_TRUE(tap(map().child("finishResearchButton")));
  w.tick(12);
  ASSERT_TRUE(tap(map().finishResearchView().child("yesButton")));
  // The fade needs 70 ticks and the meter 67, 137 together; 140 leaves three to spare before the
  // go button is tapped.
  w.tick(72 + 68);
  ASSERT_TRUE(tap(map().goRoundView().child("goRoundButton")));
  w.untilStarted("RoundScene");
}

}  // namespace
}  // namespace qm::test
