#include <gmock/gmock.h>

#include "HouseWorld.h"
#include "runtime/display/TextField.h"
#include "scenes/room/RoomScene.h"
#include "story/CharaSpeakView.h"
#include "story/ChoiceView.h"
#include "views/GetItemView.h"
#include "views/GetKeyView.h"
#include "views/ProcessView.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

struct RoomTest : HouseWorld, ::testing::Test {
  RoomScene& room() { return *static_cast<RoomScene*>(sc().getStartScene()); }
  RoomScene& open(int floor, int r) {
    pro().floorNo = floor;
    pro().roomNo = r;
    return enter<RoomScene>("RoomScene");
  }
  SpeakFrame& frame() { return room().speakFrame(); }
  std::string body() { return frame().speakObjects.empty() ? "" : frame().speakObjects.front().value("Body", ""); }
  rt::DisplayObject* spot(int i) { return room().backImage().getChildByName("item" + std::to_string(i)); }
  // The members drawn in the room, in slot order.
  std::vector<std::string> figures() {
    std::vector<std::string> who;
    for (const char* s : {"chara", "chara2", "chara3"}) {
      auto* slot = dynamic_cast<rt::Sprite*>(room().backImage().getChildByName(s));
      if (!slot || !slot->visible()) continue;
      auto& holder = slot->child<rt::Sprite>("charaImage");
      for (size_t i = 0; i < holder.numChildren(); ++i) {
        auto* clip = dynamic_cast<rt::MovieClip*>(holder.getChildAt(i));
        who.push_back(clip && clip->symbol() ? clip->symbol()->name : "?");
      }
    }
    return who;
  }
  int arrangement() {
    int shown = 0;
    for (int n = 1; n <= 3; ++n)
      if (room().backImage().child("itemImage" + std::to_string(n)).visible()) shown = shown ? -1 : n;
    return shown;
  }
  int liveSpots() {
    int n = 0;
    for (int i = 1; i <= 4; ++i) n += spot(i) && spot(i)->visible();
    return n;
  }
  // Taps through the talk until it ends (at most `limit` lines) or the room is left.
  void finishTalk(int limit = 12) {
    for (int i = 0; i < limit && !sc().changing() && frame().visible(); ++i) next(frame());
  }
};

// The house on the first morning (row 0), read room by room from running scenes: who stands in it,
// whether its door is locked, which arrangement of things it shows and how many spots are live.
TEST_F(RoomTest, TheFirstDaysHouseAsEachRoomShowsIt) {
  struct Row {
    int floor, room;
    std::vector<std::string> who;
    bool locked;
    int arrangement, spots;
  };
  const std::vector<Row> rows = {
      {1, 1, {}, false, 0, 0},
      {1, 2, {}, false, 0, 0},
      {1, 3, {}, false, 0, 0},
      {1, 4, {}, false, 0, 0},
      {1, 5, {"Chara_Blue"}, true, 0, 0},
      {2, 1, {}, false, 0, 0},
      {2, 2, {"Chara_Pink"}, false, 0, 0},
      {2, 3, {}, false, 0, 0},
      {2, 4, {"Chara_Red"}, false, 0, 0},
      {3, 1, {"Chara_Green"}, false, 1, 3},
      {3, 2, {"Chara_Yellow"}, false, 1, 1},
      {3, 3, {}, false, 0, 0},
      {3, 4, {}, false, 1, 3},
  };
  setDay(1, 0);
  for (const Row& r : rows) {
    SCOPED_TRACE("floor " + std::to_string(r.floor) + " room " + std::to_string(r.room));
    open(r.floor, r.room);
    EXPECT_EQ(figures(), r.who);
    EXPECT_EQ(room().isRock, r.locked);
    EXPECT_EQ(arrangement(), r.arrangement);
    EXPECT_EQ(liveSpots(), r.spots);
    EXPECT_EQ(room().child("backResearchButton").visible(), !r.locked);
    EXPECT_EQ(room().child<rt::TextField>("roomNameAnime.roomName.roomNameText").text(),
              story["Research"][1]["Room"][r.floor][r.room]["Name"].get<std::string>());
  }
  open(3, 1);
  shot("room_studio");
}

// The locked lounge's door talk ends three ways, by what the player holds.
TEST_F(RoomTest, ALockedDoorTalkReturnsStaysForAnItemOrReloadsAfterItsEvent) {
  struct Case {
    std::vector<int> held;
    const char* outcome;
  };
  for (const Case& c : std::vector<Case>{{{4}, "map"}, {{}, "item"}, {{2}, "event"}}) {
    SCOPED_TRACE(c.outcome);
    setDay(1, 0);
    for (int n = 1; n <= 10; ++n) so().setItemInItemList(n, false);
    for (int n : c.held) so().setItemInItemList(n, true);
    open(1, 5);
    ASSERT_TRUE(frame().visible());
    EXPECT_EQ(body(), "客厅的门锁着。");
    EXPECT_EQ(liveSpots(), 0);
    finishTalk();
    if (std::string(c.outcome) == "map") {
      w.untilStarted("ResearchScene");
    } else if (std::string(c.outcome) == "item") {
      EXPECT_TRUE(room().child("getKeyPop").visible());
      EXPECT_EQ(
          room().child<GetKeyView>("getKeyPop.getKeyView").child<rt::TextField>("keyDetailAria.detailTitle").text(),
          "物品4");
      EXPECT_EQ(liveSpots(), 0) << "still locked: no spots";
      w.tick(14);
      shot("room_item_found");
      ASSERT_TRUE(tap(room().child<GetKeyView>("getKeyPop.getKeyView").child("closeButton")));
      w.tick(8);
      EXPECT_TRUE(room().popupView().viewQueue.empty());
      EXPECT_TRUE(room().child("backResearchButton").visible());
      EXPECT_EQ(sc().getStartClass(), "RoomScene");
    } else {
      EXPECT_EQ(so().getRockRoomStatus(), 1);
      ASSERT_TRUE(room().child("processPop").visible());
      EXPECT_EQ(room().child<ProcessView>("processPop.processView").child<rt::TextField>("titleText").text(),
                "打开了客厅的门");
      w.tick(14);
      shot("room_status_changed");
      ASSERT_TRUE(tap(room().child<ProcessView>("processPop.processView").child("closeButton")));
      w.untilStarted("RoomScene");
      w.tick(20);
      EXPECT_FALSE(room().isRock) << "entered anew, now open";
      EXPECT_FALSE(frame().visible());
      EXPECT_EQ(figures(), std::vector<std::string>{"Chara_Blue"});
    }
  }
}

// The door talk's first line is the speak frame's own: its marks set nothing off; the second line's do.
TEST_F(RoomTest, TheFirstDoorLineSetsOffNothing) {
  json& start = story["Research"][1]["Room"][1][5]["Start"];
  start[0]["BlackBackground"] = true;
  start[0]["Flash"] = true;
  start.insert(start.begin() + 1, json{{"ID", "T"}, {"Name", ""}, {"Body", "里面有声音。"}, {"BlackBackground", true}});
  useStory();
  setDay(1, 0);
  hold({4});
  open(1, 5);
  EXPECT_FALSE(room().child("blackBackground").visible());
  EXPECT_FALSE(room().child("flashAnime").visible());
  next(frame());
  EXPECT_EQ(body(), "里面有声音。");
  EXPECT_TRUE(room().child("blackBackground").visible());
}

TEST_F(RoomTest, SpotsAreDeadAtArrangementZeroAndForAnEmptyTalk) {
  // Pink's guest room has a spot talk, but nothing to examine on the first day.
  story["Research"][1]["Room"][2][2]["Chara"][1] = json::array({json{{"ID", "T"}, {"Name", ""}, {"Body", "x"}}});
  useStory();
  setDay(1, 0);
  open(2, 2);
  ASSERT_NE(spot(1), nullptr);
  EXPECT_FALSE(spot(1)->visible());
  open(3, 1);  // spot 3's talk is an empty list
  EXPECT_TRUE(spot(1)->visible());
  EXPECT_TRUE(spot(2)->visible());
  EXPECT_FALSE(spot(3)->visible());
  EXPECT_TRUE(spot(4)->visible());
}

TEST_F(RoomTest, ASpotTalkFindsAnItemAndTheFoundPopupShowsIt) {
  setDay(1, 0);
  open(3, 1);
  ASSERT_TRUE(tap(*spot(1)));
  EXPECT_FALSE(room().child("backResearchButton").visible());
  EXPECT_EQ(body(), "画架下面有东西在反光。");
  next(frame());
  EXPECT_TRUE(so().getItemList(2));
  EXPECT_TRUE(room().getItemView().showing) << "the item's picture opens as it is found";
  shot("room_item_picture");
  finishTalk();
  auto& view = room().child<GetKeyView>("getKeyPop.getKeyView");
  ASSERT_TRUE(room().child("getKeyPop").visible());
  EXPECT_EQ(view.child<rt::TextField>("keyDetailAria.detailTitle").text(), "物品2");
  EXPECT_EQ(view.currentFrame(), 2) << "no ads: the layout without the ad area";
  EXPECT_FALSE(tap(view.child("closeButton"))) << "untouchable while it opens";
  w.tick(13);
  EXPECT_TRUE(tap(view.child("closeButton")));
}

TEST_F(RoomTest, ACharacterTalkZoomsInOpensTheSpeakersPortraitAndZoomsBack) {
  setDay(1, 0);
  open(3, 1);
  auto& portrait = room().child<CharaSpeakView>("charaSpeakPop.charaSpeakView");
  ASSERT_TRUE(tap(room().backImage().child("chara")));
  EXPECT_TRUE(room().isSpeakChara);
  EXPECT_FALSE(frame().visible()) << "the first line waits for the zoom";
  w.tick(7);
  EXPECT_FALSE(frame().visible());
  EXPECT_GT(room().back().scaleX(), 1.09);
  w.tick(1);
  ASSERT_TRUE(frame().visible()) << "the slot's vanish run ends at its frame 10";
  double zoomed = room().back().scaleX();
  EXPECT_NEAR(zoomed, 1 + 7 * RoomScene::ZOOM_STEP, 1e-9);
  EXPECT_EQ(body(), "你来画室做什么？");
  EXPECT_EQ(portrait.currentCharaNo, 4) << "Green speaks";
  w.tick(12);
  shot("room_character_talk");
  next(frame());  // the player: the portrait stays
  EXPECT_EQ(portrait.currentCharaNo, 4);
  next(frame());  // Pink
  w.tick(10);
  EXPECT_EQ(portrait.currentCharaNo, 5);
  next(frame());  // Green again
  next(frame());  // the end
  EXPECT_FALSE(room().isSpeakChara);
  EXPECT_TRUE(room().child("noTouchView").visible());
  w.tick(20);
  EXPECT_FALSE(room().child("noTouchView").visible()) << "the show run ended at its frame 19";
  EXPECT_NEAR(room().back().scaleX(), 1, 1e-9) << "the zoom runs are equally long";
  EXPECT_EQ(room().back().x(), 320) << "the pan of the portrait change is undone";
  EXPECT_TRUE(room().child("backResearchButton").visible());
}

TEST_F(RoomTest, ARoomChoicePlaysTheChosenAnswer) {
  setDay(1, 0);
  open(3, 1);
  ASSERT_TRUE(tap(*spot(2)));
  auto& choices = room().child<ChoiceView>("choiceView");
  ASSERT_TRUE(choices.visible());
  EXPECT_FALSE(choices.isStopwatch);
  w.tick(40);
  ASSERT_TRUE(tap(choices.child("choice2.choiceImage.cellBack")));
  w.tick(50);
  EXPECT_EQ(body(), "还是算了。");
  next(frame());
  EXPECT_EQ(body(), "回去吧。");
}

TEST_F(RoomTest, HooksOpenAndCloseTheLargePictureAndLeadOutdoors) {
  setDay(1, 0);
  open(3, 1);
  ASSERT_TRUE(tap(*spot(4)));  // setPaperImage, a line, closeGetItemView, a line
  EXPECT_TRUE(room().getItemView().showing);
  EXPECT_EQ(body(), "一张旧纸。");
  next(frame());
  EXPECT_EQ(body(), "放回去了。");
  w.tick(7);
  EXPECT_FALSE(room().getItemView().showing) << "closed by its close run";
  open(3, 4);
  ASSERT_TRUE(tap(*spot(3)));
  next(frame());
  w.untilStarted("RoomScene");
  EXPECT_EQ(pro().floorNo, 1);
  EXPECT_EQ(pro().roomNo, 0);
  w.tick(20);
  EXPECT_EQ(room().backImage().child<rt::Sprite>("backgroundImage").numChildren(), 1);
  EXPECT_EQ(room().child<rt::TextField>("roomNameAnime.roomName.roomNameText").text(), "庭院");
}

// On day 2 the studio must be left after an event until event 15 has happened.
TEST_F(RoomTest, TheStatusChangePopupOfDayTwosStudio) {
  struct Case {
    int spot;
    const char* title;
    const char* next;
  };
  for (const Case& c : std::vector<Case>{{1, ProcessView::DEFAULT_TITLE.c_str(), "ResearchScene"},
                                         {2, "翻过了画室的画", "RoomScene"}}) {
    SCOPED_TRACE(c.next);
    setDay(2, 4);
    so().setLastEventString("");
    so().setEvent(12, false);
    so().setEvent(15, false);
    open(3, 1);
    ASSERT_TRUE(tap(*spot(c.spot)));
    finishTalk();
    ASSERT_TRUE(room().child("processPop").visible());
    auto& view = room().child<ProcessView>("processPop.processView");
    EXPECT_EQ(view.child<rt::TextField>("titleText").text(), c.title);
    w.tick(14);
    ASSERT_TRUE(tap(view.child("closeButton")));
    w.untilStarted(c.next);
  }
}

TEST_F(RoomTest, AnItemWithoutTextsKeepsThePopupsLastOnesAndSteppingWithoutAPictureIsTold) {
  story["Items"].erase("5");
  useStory();
  setDay(1, 0);
  open(3, 1);
  auto& view = room().child<GetKeyView>("getKeyPop.getKeyView");
  view.showGetKeyView(2);
  view.showGetKeyView(5);  // no "Items" entry
  EXPECT_EQ(view.child<rt::TextField>("keyDetailAria.detailTitle").text(), "物品2");
  room().getItemView().showGetItemView(3);
  room().getItemView().nextImage();  // nothing placed by setImage: nothing to step, and no fault
  room().getItemView().setImage("ItemL_NotePC");
  room().getItemView().nextImage();
  auto* pic =
      dynamic_cast<rt::MovieClip*>(room().getItemView().child<rt::Sprite>("getItemAria.getItemImage").getChildAt(0));
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->currentFrame(), 2);
}

}  // namespace
}  // namespace qm::test
