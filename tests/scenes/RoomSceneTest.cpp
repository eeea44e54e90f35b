#include <gmock/gmock.h>

#include "HouseWorld.h"
#include "app/GameClasses.h"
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
    session().floor = floor;
    session().room = r;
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

// What one room is expected to show. The arrangement is the value arrangement() returns, with 0
// for nothing to examine.
struct HouseRow {
  int floor, room;
  std::vector<std::string> who;  // in slot order
  bool locked;
  int arrangement;
};

// The house at the first row of each day, read room by room from running scenes: who stands in the room,
// whether its door is locked and which arrangement of things it shows. Rooms not listed are empty, open
// and have nothing to examine.
TEST_F(RoomTest, EachDaysHouseAsItsRoomsShowIt) {
  struct Day {
    int day, row;
    std::vector<HouseRow> rooms;
  };
  const std::vector<Day> days = {
      {1,
       0,
       {{1, 5, {"Chara_Blue"}, true, 0},
        {2, 2, {"Chara_Pink"}, false, 0},
        {2, 4, {"Chara_Red"}, false, 0},
        {3, 1, {"Chara_Green"}, false, 1},
        {3, 2, {"Chara_Yellow"}, false, 1},
        {3, 4, {}, false, 1}}},
      {2,
       4,
       {{1, 1, {}, false, 1},
        {1, 2, {}, false, 1},
        {1, 4, {}, false, 1},
        {2, 1, {}, true, 0},
        {2, 2, {"Chara_Pink"}, false, 0},
        {3, 1, {"Chara_Green"}, false, 1},
        {3, 2, {"Chara_Yellow"}, false, 0},
        {3, 4, {"Chara_Blue"}, false, 1}}},
      {3,
       11,
       {{1, 3, {}, false, 1},
        {2, 1, {}, true, 0},
        {2, 2, {"Chara_Pink"}, true, 0},
        {2, 3, {"Chara_Red"}, true, 0},
        {3, 1, {"Chara_Green"}, false, 0},
        {3, 4, {"Chara_Yellow"}, false, 1}}},
      {4,
       19,
       {{1, 2, {}, false, 1},
        {2, 1, {}, false, 1},
        {2, 2, {"Chara_Green", "Chara_Pink"}, false, 1},
        {2, 3, {"Chara_Blue"}, false, 1},
        {3, 1, {}, false, 2},
        {3, 4, {}, false, 1}}},
      {5,
       26,
       {{1, 0, {}, true, 0},
        {1, 3, {}, false, 2},
        {1, 4, {"Chara_Red"}, false, 2},
        {2, 1, {"Chara_Green"}, false, 1},
        {2, 2, {"Chara_Pink"}, false, 0},
        {2, 4, {}, true, 0},
        {3, 2, {"Chara_Yellow"}, false, 0},
        {3, 4, {"Chara_Blue"}, false, 1}}},
  };
  for (const Day& d : days) {
    setDay(d.day, d.row);
    for (int floor = 1; floor <= 3; ++floor) {
      for (int r = floor == 1 ? 0 : 1; r <= (floor == 1 ? 5 : 4); ++r) {
        if (floor == 1 && r == 0 && d.day != 5) continue;  // the garden is in the story on day 5 only
        HouseRow want{floor, r, {}, false, 0};
        for (const HouseRow& h : d.rooms)
          if (h.floor == floor && h.room == r) want = h;
        SCOPED_TRACE("day " + std::to_string(d.day) + " floor " + std::to_string(floor) + " room " + std::to_string(r));
        open(floor, r);
        EXPECT_EQ(figures(), want.who);
        EXPECT_EQ(room().isLocked, want.locked);
        EXPECT_EQ(arrangement(), want.arrangement);
        EXPECT_EQ(room().child("backResearchButton").visible(), !want.locked);
        if (want.locked || want.arrangement == 0) {
          EXPECT_EQ(liveSpots(), 0);
        }
        EXPECT_EQ(room().child<rt::TextField>("roomNameAnime.roomName.roomNameText").text(),
                  story["Research"][d.day]["Room"][floor][r]["Name"].get<std::string>());
      }
    }
  }
}

// A member's name in the room's name draws the plate in that member's colour; other plates keep theirs.
TEST_F(RoomTest, TheNamePlateTakesTheColourOfAMemberNamedInIt) {
  struct Case {
    int floor, room;
    uint32_t colour;
  };
  setDay(1, 0);
  open(2, 1);
  // Reads the colour of the first character. The colour is optional in a text format, and one that
  // is not set counts as 0.
  auto plate = [&] {
    return room().child<rt::TextField>("roomNameAnime.roomName.roomNameText").getTextFormat(0, 1).color.value_or(0);
  };
  // The plain colour is measured rather than written down, so the last case below can expect it
  // again after the other plates have been shown.
  const uint32_t own = plate();  // 陆鹤年 is no member
  EXPECT_NE(own, 0xDA61BFu);
  for (const Case& c : std::vector<Case>{
           {2, 2, 0xDA61BF}, {2, 4, 0xC12B27}, {3, 2, 0x787107}, {3, 1, 0xFFFFCC}, {3, 3, 0x999999}, {2, 3, own}}) {
    SCOPED_TRACE(story["Research"][1]["Room"][c.floor][c.room]["Name"].get<std::string>());
    open(c.floor, c.room);
    EXPECT_EQ(plate(), c.colour);
  }
}

// Three rooms are opened in turn, and the count of live spots has to follow the room just entered:
// 3, 1 and 3.
TEST_F(RoomTest, TheFirstDaysSpotsAreLiveWhereThingsCanBeExamined) {
  setDay(1, 0);
  open(3, 1);
  EXPECT_EQ(liveSpots(), 3) << "spot 3's talk is empty";
  shot("room_studio");
  open(3, 2);
  EXPECT_EQ(liveSpots(), 1);
  open(3, 4);
  EXPECT_EQ(liveSpots(), 3);
}

// The locked lounge's door talk ends three ways, by what the player holds; the item popup also
// follows a talk that ends on an item update, and a line marked "NoShowUseItem" keeps the used item
// out of sight.
TEST_F(RoomTest, ALockedDoorTalkReturnsStaysForAnItemOrReloadsAfterItsEvent) {
  struct Case {
    std::vector<int> held;
    const char* outcome;
    const char* variant = "as written";
    bool marker = false;  // the used item is shown with the second line
  };
  const std::vector<Case> cases = {{{4}, "map"},
                                   {{}, "item"},
                                   {{2}, "event", "as written", true},
                                   {{}, "item", "ends on an item update"},
                                   {{2}, "event", "the key's line marked NoShowUseItem"}};
  const json fixture = story;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outcome) + ", " + c.variant);
    story = fixture;
    json& door = story["Research"][1]["Room"][1][5]["Start"][1];
    if (std::string(c.variant) == "ends on an item update") {
      door["NoHave"][0]["NoHave"][1] = json{{"ID", "UPI"}, {"Item", 4}, {"Name", ""}, {"Body", "纸条上写着字。"}};
    } else if (std::string(c.variant) != "as written") {
      door["Have"][0].erase("ShowUseItem");
      door["Have"][0]["NoShowUseItem"] = true;
    }
    useStory();
    setDay(1, 0);
    for (int n = 1; n <= 10; ++n) so().setItemInItemList(n, false);
    for (int n : c.held) so().setItemInItemList(n, true);
    so().setEvent(1, false);  // the door's event, set by an earlier case
    w.main->soundMaster->stopSEAll();
    open(1, 5);
    ASSERT_TRUE(frame().visible());
    EXPECT_EQ(body(), "藏书室的门锁着。");
    EXPECT_EQ(liveSpots(), 0);
    next(frame());
    EXPECT_EQ(room().child("keyItemIconAnime").visible(), c.marker) << "the used item is shown";
    EXPECT_EQ(playing("needItem"), c.marker);
    finishTalk();
    if (std::string(c.outcome) == "map") {
      w.untilStarted("ResearchScene");
    } else if (std::string(c.outcome) == "item") {
      ASSERT_FALSE(sc().changing()) << "the talk left the room instead of showing the item";
      EXPECT_TRUE(room().child("getKeyPop").visible());
      EXPECT_EQ(
          room().child<GetKeyView>("getKeyPop.getKeyView").child<rt::TextField>("keyDetailAria.detailTitle").text(),
          "物品4");
      EXPECT_EQ(liveSpots(), 0) << "still locked: no spots";
      w.tick(14);
      shot("room_item_found");
      EXPECT_EQ(room().popupView().cancelControlOfTopView(),
                &room().child<GetKeyView>("getKeyPop.getKeyView").child("closeButton"))
          << "Esc answers the popup with its close button";
      ASSERT_TRUE(tap(room().child<GetKeyView>("getKeyPop.getKeyView").child("closeButton")));
      w.tick(8);
      EXPECT_TRUE(room().popupView().viewQueue.empty());
      EXPECT_TRUE(room().child("backResearchButton").visible());
      EXPECT_EQ(sc().getStartClass(), "RoomScene");
    } else {
      EXPECT_EQ(so().getLockStatus(), 1);
      ASSERT_TRUE(room().child("processPop").visible());
      EXPECT_EQ(room().child<ProcessView>("processPop.processView").child<rt::TextField>("titleText").text(),
                "打开了藏书室的门");
      w.tick(14);
      shot("room_status_changed");
      ASSERT_TRUE(tap(room().child<ProcessView>("processPop.processView").child("closeButton")));
      w.untilStarted("RoomScene");
      w.tick(20);
      EXPECT_FALSE(room().isLocked) << "entered anew, now open";
      EXPECT_FALSE(frame().visible());
      EXPECT_EQ(figures(), std::vector<std::string>{"Chara_Blue"});
    }
  }
}

// The door talk's first line is the speak frame's own: its marks set nothing off; the second line's do.
TEST_F(RoomTest, TheFirstDoorLineSetsOffNothing) {
  // A reference into the shared story, so the edits below change the talk that useStory() then
  // hands over.
  json& start = story["Research"][1]["Room"][1][5]["Start"];
  start[0]["BlackBackground"] = true;
  start[0]["Flash"] = true;
  // Inserted at index 1, the new line is the second one spoken; it carries the same background
  // mark as the first, so the two differ only in position.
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

// The three locked rooms that have a closed-door picture, by row: the picture stands in the room's place.
// Floor 2 room 1 shows its closed door only while the room status is below 19, whatever locks it.
TEST_F(RoomTest, LockedRoomsShowTheirClosedDoors) {
  struct Case {
    int day, row, floor, room;
    const char* door;  // nullptr: the room's own picture
    int lockRow = -1;  // the lock status, when it differs from the room status
  };
  const std::vector<Case> cases = {
      {2, 8, 1, 3, "CloseToiletImage"}, {3, 14, 1, 1, "CloseBassImage"},
      {2, 4, 2, 1, "CloseDoorImage"},   {3, 18, 2, 1, "CloseDoorImage"},
      {4, 19, 2, 1, nullptr},           {2, 7, 1, 3, nullptr},
      {4, 19, 2, 1, nullptr, 18},       {4, 18, 2, 1, "CloseDoorImage", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " floor " + std::to_string(c.floor) + " room " +
                 std::to_string(c.room) + " lock row " + std::to_string(c.lockRow));
    setDay(c.day, c.row);
    if (c.lockRow >= 0) so().setLockStatus(c.lockRow);
    ASSERT_EQ(pro().getLockedRooms(c.floor)[size_t(c.room)], c.door != nullptr || c.lockRow >= 0) << "locked";
    open(c.floor, c.room);
    auto& holder = room().backImage().child<rt::Sprite>("backgroundImage");
    ASSERT_EQ(holder.numChildren(), 1u);
    auto* pic = dynamic_cast<rt::MovieClip*>(holder.getChildAt(0));
    std::string shown = pic && pic->symbol() ? pic->symbol()->name : "";
    if (c.door) {
      EXPECT_EQ(shown, c.door);
      EXPECT_EQ(pic->x(), -320);
      EXPECT_EQ(pic->y(), -360);
    } else {
      EXPECT_EQ(shown, "");  // the room's own art is placed inside the holder's symbol
    }
  }
}

// A character talk that ends on an event keeps the zoom for the status-change popup; one that ends on
// an item award shows the item-found popup and zooms out once, and the next talk zooms in from the
// normal size.
TEST_F(RoomTest, ACharacterTalkEndingOnAPopupZoomsOutOnlyForAnItem) {
  struct Case {
    json ending;
    const char* popup;
    bool zoomsOut;
  };
  const std::vector<Case> cases = {
      {json{{"ID", "E"}, {"Value", 3}, {"Name", ""}, {"Body", "叶知夏走开了。"}}, "processPop", false},
      {json{{"ID", "GI"}, {"Name", ""}, {"Body", "得到了她的笔记。"}}, "getKeyPop", true},
  };
  const json fixture = story;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    story = fixture;
    story["Research"][1]["Room"][3][1]["Chara"][0].push_back(c.ending);
    useStory();
    setDay(1, 0);
    open(3, 1);
    ASSERT_TRUE(tap(room().backImage().child("chara")));
    w.tick(8);
    finishTalk();
    EXPECT_TRUE(room().child(c.popup).visible());
    EXPECT_EQ(room().isSpeakChara, !c.zoomsOut);
    w.tick(20);
    if (!c.zoomsOut) {
      EXPECT_GT(room().back().scaleX(), 1.05) << "no zoom-out under the popup";
      continue;
    }
    EXPECT_NEAR(room().back().scaleX(), 1, 1e-9) << "zoomed out once";
    ASSERT_TRUE(tap(room().child("getKeyPop.getKeyView.closeButton")));
    w.tick(8);
    ASSERT_TRUE(tap(room().backImage().child("chara")));
    w.tick(8);
    EXPECT_NEAR(room().back().scaleX(), 1 + 7 * 0.015, 1e-9) << "from the normal size, 0.015 a frame";
  }
}

TEST_F(RoomTest, SpotsAreDeadAtArrangementZeroAndForAnEmptyTalk) {
  // Pink's guest room has a spot talk, but nothing to examine on the first day.
  story["Research"][1]["Room"][2][2]["Chara"][1] = json::array({json{{"ID", "T"}, {"Name", ""}, {"Body", "x"}}});
  useStory();
  setDay(1, 0);
  open(2, 2);
  // The spot has to exist for the next check to mean anything: it is hidden, not left out.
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
  // A touch beside the glint, inside the spot's enlarged area, starts its talk.
  rt::Point p = spot(1)->localToGlobal({40, 0});
  // The stage is touched directly because tap() takes an object, not a point; localToGlobal() has
  // turned the offset of 40 into stage coordinates.
  w.stage().pointerDown(p.x, p.y);
  w.stage().pointerUp(p.x, p.y);
  EXPECT_FALSE(room().child("backResearchButton").visible());
  EXPECT_EQ(body(), "画架下面有东西在反光。");
  next(frame());
  // The item is saved as its line is reached, before the talk has ended and before the found popup
  // opens.
  EXPECT_TRUE(so().getItemList(2));
  EXPECT_TRUE(room().getItemView().showing) << "the item's picture opens as it is found";
  shot("room_item_picture");
  finishTalk();
  auto& view = room().child<GetKeyView>("getKeyPop.getKeyView");
  ASSERT_TRUE(room().child("getKeyPop").visible());
  EXPECT_EQ(view.child<rt::TextField>("keyDetailAria.detailTitle").text(), "物品2");
  EXPECT_EQ(view.currentFrame(), 2) << "no ads: the layout without the ad area";
  EXPECT_FALSE(tap(view.child("closeButton"))) << "untouchable while it opens";
  // The open run starts at frame 2, so 11 ticks end on 13 and the twelfth on 14, where the button
  // starts to answer. The close run goes from 15 to 21 in six ticks, and only its end takes the
  // popup off the queue.
  w.tick(11);
  EXPECT_FALSE(tap(view.child("closeButton"))) << "its holder's open run ends at frame 14";
  w.tick(1);
  EXPECT_EQ(room().child<rt::MovieClip>("getKeyPop").currentFrame(), 14);
  ASSERT_TRUE(tap(view.child("closeButton")));
  w.tick(5);
  EXPECT_FALSE(room().popupView().viewQueue.empty());
  w.tick(1);
  EXPECT_TRUE(room().popupView().viewQueue.empty()) << "the close run ends at frame 21";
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
  EXPECT_NEAR(zoomed, 1 + 7 * 0.015, 1e-9) << "the picture grows by 0.015 a frame";
  EXPECT_EQ(body(), "你来这里做什么？");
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

// A line that asks for the portrait's next step when the portrait already stands at its last frame
// leaves it there: stepping past the end of a clip is no way to show a character.
TEST_F(RoomTest, VisibleCharacterLinesPastThePortraitsLastFrameLeaveItStanding) {
  json& talk = story["Research"][1]["Room"][3][1]["Chara"][0];
  ASSERT_TRUE(talk.is_array() && !talk.empty());
  json line = talk[0];
  line["Effect"] = "VisibleCharacter";
  json lines = json::array();
  for (int i = 0; i < 24; ++i) lines.push_back(line);
  talk = lines;
  useStory();
  setDay(1, 0);
  open(3, 1);
  ASSERT_TRUE(tap(room().backImage().child("chara")));
  w.tick(8);
  auto& pop = room().child<rt::MovieClip>("charaSpeakPop");
  int linesAtTheEnd = 0;  // lines shown while the portrait stood at its last frame
  for (int i = 0; i < 6 && frame().visible(); ++i) {
    linesAtTheEnd += pop.currentFrame() == pop.totalFrames();
    next(frame());
    w.tick(12);  // each run of the portrait (in, out) plays to its end
    EXPECT_LE(pop.currentFrame(), pop.totalFrames());
  }
  EXPECT_GE(linesAtTheEnd, 2) << "the talk never reached the portrait's last frame";
}

// A character talk whose first line asks the portrait to leave: it comes in with the line, as every
// first line's speaker does, and then leaves, so that the player's reply is not read under that face.
TEST_F(RoomTest, AFirstLineThatSendsThePortraitAwayIsReadWithoutItAfterTheEntrance) {
  json& talk = story["Research"][1]["Room"][3][1]["Chara"][0];
  ASSERT_TRUE(talk.is_array() && !talk.empty());
  json member = talk[0];
  member["Effect"] = "VisibleCharacter";
  talk = json::array({member, {{"ID", "T"}, {"Name", "温墨（我）"}, {"Body", "我只是路过。"}}});
  useStory();
  setDay(1, 0);
  open(3, 1);
  ASSERT_TRUE(tap(room().backImage().child("chara")));
  w.tick(40);  // the zoom, the portrait's entrance and its leaving
  auto& pop = room().child<rt::MovieClip>("charaSpeakPop");
  EXPECT_EQ(pop.currentFrame(), pop.totalFrames()) << "the portrait has left";
  next(frame());
  EXPECT_EQ(body(), "我只是路过。");
  w.tick(20);
  EXPECT_EQ(pop.currentFrame(), pop.totalFrames()) << "the reply is read without the portrait";
}

TEST_F(RoomTest, ARoomChoicePlaysTheChosenAnswer) {
  setDay(1, 0);
  open(3, 1);
  // The tap leads straight to the choices without a spoken line before them.
  ASSERT_TRUE(tap(*spot(2)));
  auto& choices = room().child<ChoiceView>("choiceView");
  ASSERT_TRUE(choices.visible());
  EXPECT_FALSE(choices.isStopwatch);
  // The choices need time to open before they can be tapped, and after the tap time to leave
  // before the answer's first line is spoken.
  w.tick(40);
  ASSERT_TRUE(tap(choices.child("choice2.choiceImage.cellBack")));
  w.tick(50);
  EXPECT_EQ(body(), "还是算了。");
  next(frame());
  EXPECT_EQ(body(), "回去吧。");
}

// A choice whose answer carries a "Version" changes the stage of the item in hand, and an item update
// with a "Version" shows that stage's picture.
TEST_F(RoomTest, AnAnswersVersionChangesTheItemsStageAndItsPicture) {
  // Item 11 is not held, so the "NoHave" branch plays: a line, the question, then the item update.
  // The first answer's line carries "Version": 2, which moves item 11 to stage 2 when that line is
  // spoken, and the picture name becomes ItemL11_2. The update with the same version comes one tap
  // later and puts that picture on screen.
  story["Research"][1]["Room"][3][4]["NoChara"][1] = json::parse(R"([{"ID": "I", "Item": 11, "Have": [],
    "NoHave": [{"ID": "T", "Name": "", "Body": "一本笔记本。"},
      {"ID": "CRM", "Name": "", "Body": "改一改吗？", "Choices": ["选项",
        {"Body": "改", "After": [{"ID": "T", "Name": "", "Body": "改过了。", "Version": 2}]},
        {"Body": "不改", "After": [{"ID": "T", "Name": "", "Body": "算了。"}]}]},
      {"ID": "UPI", "Item": 11, "Version": 2, "Name": "", "Body": "笔记本变了。"}]}])");
  useStory();
  setDay(1, 0);
  open(3, 4);
  ASSERT_TRUE(tap(*spot(1)));
  next(frame());  // the question
  w.tick(40);
  ASSERT_TRUE(tap(room().child("choiceView.choice1.choiceImage.cellBack")));
  w.tick(50);
  EXPECT_EQ(body(), "改过了。");
  EXPECT_EQ(so().getUpdateItem(11), 2);
  EXPECT_EQ(pro().itemImageName(11), "ItemL11_2");
  next(frame());
  EXPECT_EQ(body(), "笔记本变了。");
  // The large picture is the first child placed in this holder, and its symbol name tells which
  // stage is shown.
  auto& holder = room().getItemView().child<rt::Sprite>("getItemAria.getItemImage");
  auto* pic = dynamic_cast<rt::MovieClip*>(holder.getChildAt(0));
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->symbol()->name, "ItemL11_2");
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
  EXPECT_EQ(session().floor, 1);
  EXPECT_EQ(session().room, 0);
  w.tick(20);
  EXPECT_EQ(room().backImage().child<rt::Sprite>("backgroundImage").numChildren(), 1);
  EXPECT_EQ(room().child<rt::TextField>("roomNameAnime.roomName.roomNameText").text(), "庭院与栈桥");
}

// Every hook the story checker allows in rooms, run from a talk as the story runs it: what it shows,
// and whether the talk moves on by itself to the line after it.
TEST_F(RoomTest, EveryRoomHookRunsFromATalk) {
  struct Case {
    const char* hook;
    bool movesOn;
    const char* picture;  // the large picture's content after it, "" when closed, nullptr: not checked
  };
  const std::vector<Case> cases = {
      {"startAudioImage", true, "ItemL_Audio"},  {"setClockImage", true, "ItemL_Clock"},
      {"setPaperImage", true, "ItemL13"},        {"setAppImage", true, "ItemL44"},
      {"setPCImage", true, "ItemL_NotePC"},      {"changeJidanshoImage", true, "ItemL46"},
      {"setRecorderImage", true, "ItemL35"},     {"setNextItemImage", true, "ItemL_NotePC"},
      {"closeAudioImage", true, nullptr},        {"closeGetItemView", true, nullptr},
      {"invisibleGetItemView", true, ""},        {"setBlackBackground", false, nullptr},
      {"removeBlackBackground", false, nullptr}, {"startAnimationForFadeBlack", false, nullptr},
      {"gotoOutDoor", false, nullptr},
  };
  std::set<std::string> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    covered.insert(c.hook);
    story["Research"][1]["Room"][3][4]["NoChara"][1] =
        json::array({json{{"ID", "T"}, {"Name", ""}, {"Body", "before"}}, json{{"ID", "RF"}, {"Name", c.hook}},
                     json{{"ID", "T"}, {"Name", ""}, {"Body", "after"}}});
    useStory();
    setDay(1, 0);
    open(3, 4);
    ASSERT_TRUE(tap(*spot(1)));
    next(frame());
    if (std::string(c.hook) == "gotoOutDoor") {
      w.untilStarted("RoomScene");
      EXPECT_EQ(session().room, 0);
      continue;
    }
    EXPECT_EQ(body() == "after", c.movesOn) << body();
    if (c.picture) {
      auto& holder = room().getItemView().child<rt::Sprite>("getItemAria.getItemImage");
      auto* pic = holder.numChildren() ? dynamic_cast<rt::MovieClip*>(holder.getChildAt(0)) : nullptr;
      if (*c.picture) {
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->symbol()->name, c.picture);
        EXPECT_TRUE(room().getItemView().visible());
      } else {
        EXPECT_FALSE(room().getItemView().visible());
      }
    }
    if (std::string(c.hook) == "setBlackBackground") {
      EXPECT_TRUE(room().child("blackBackground").visible());
    }
    if (std::string(c.hook) == "startAnimationForFadeBlack") {
      EXPECT_FALSE(frame().visible());
      w.tick(27);
      EXPECT_TRUE(frame().visible());
      EXPECT_EQ(body(), "after") << "the talk goes on at the fade's end";
    }
  }
  std::set<std::string> allowed = storyOperations()["room"];
  EXPECT_EQ(covered, allowed) << "every hook the checker allows is run here";
}

// The header's buttons open the settings and the log over the room and over the map; only the room's
// settings button is silent.
TEST_F(RoomTest, HeaderButtonsOpenTheirPopupsAndOnlyTheRoomsSettingsAreSilent) {
  struct Case {
    const char* scene;
    const char* button;
    const char* popup;
    bool click;
  };
  const std::vector<Case> cases = {{"RoomScene", "headerMC.settingButton", "settingPop", false},
                                   {"RoomScene", "headerMC.speakLogButton", "logPop", true},
                                   {"ResearchScene", "headerMC.settingButton", "settingPop", true},
                                   {"ResearchScene", "headerMC.speakLogButton", "logPop", true}};
  setDay(1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.button);
    session().floor = 3;
    session().room = 4;
    auto& scene = enter<IFScene>(c.scene);
    w.main->soundMaster->stopSEAll();
    ASSERT_TRUE(tap(scene.child(c.button)));
    EXPECT_TRUE(scene.child(c.popup).visible());
    EXPECT_EQ(playing("click"), c.click);
  }
}

// On a taller screen the top-anchored elements move up and the bottom-anchored ones down, by half the
// extra height (20 pixels here), or a quarter where the layout moves them half as far.
TEST_F(RoomTest, TallerScreensMoveTheTopUpAndTheBottomDown) {
  struct Case {
    const char* scene;
    const char* path;
    double shift;
  };
  const std::vector<Case> cases = {
      {"ResearchScene", "headerMC", -20},      {"ResearchScene", "noteButton", -20},
      {"ResearchScene", "floor2Button", 20},   {"ResearchScene", "finishResearchButton", 20},
      {"ResearchScene", "speakFrame", 20},     {"ResearchScene", "simpleLogAnime", 20},
      {"ResearchScene", "playerIcon", 20},     {"RoomScene", "headerMC", -20},
      {"RoomScene", "noteButton", -10},        {"RoomScene", "roomNameAnime", -10},
      {"RoomScene", "backResearchButton", 20}, {"RoomScene", "speakFrame", 20},
      {"RoomScene", "getKeyPop", 20},          {"RoomScene", "choiceView", 10},
  };
  setDay(1, 0);
  session().floor = 3;
  session().room = 4;
  std::map<std::string, double> normal;
  for (const char* scene : {"ResearchScene", "RoomScene"}) {
    auto& s = enter<IFScene>(scene);
    for (const Case& c : cases)
      if (std::string(c.scene) == scene) normal[std::string(scene) + c.path] = s.child(c.path).y();
  }
  w.main->displayHeight = 1000;
  for (const char* scene : {"ResearchScene", "RoomScene"}) {
    auto& s = enter<IFScene>(scene);
    for (const Case& c : cases) {
      if (std::string(c.scene) != scene) continue;
      EXPECT_EQ(s.child(c.path).y(), normal[std::string(scene) + c.path] + c.shift) << scene << " " << c.path;
    }
  }
}

// The notebook from the map and from a room: seeing the new item there clears the note button's badge
// once the notebook has closed; in a room the popup layer stands clear while it shows.
TEST_F(RoomTest, TheNotebookOpensOverTheMapAndTheRoomAndItsCloseRefreshesTheBadge) {
  for (const char* scene : {"ResearchScene", "RoomScene"}) {
    SCOPED_TRACE(scene);
    setDay(1, 0);
    hold({2});
    so().setNewItem(2, true);
    session().floor = 3;
    session().room = 4;
    auto& s = enter<IFScene>(scene);
    auto& badge = s.child<rt::MovieClip>("noteButton");
    EXPECT_EQ(badge.currentFrame(), 2);
    ASSERT_TRUE(tap(badge));
    EXPECT_TRUE(playing("page"));
    ASSERT_TRUE(s.child("notePop").visible());
    bool room = std::string(scene) == "RoomScene";
    EXPECT_EQ(s.child("popupView").alpha(), room ? 0 : 1);
    w.tick(14);
    ASSERT_TRUE(tap(s.child("notePop.noteView.itemButton2")));
    EXPECT_EQ(badge.currentFrame(), 2) << "refreshed when the notebook has closed";
    ASSERT_TRUE(tap(s.child("notePop.noteView.closeButton")));
    w.tick(14);
    EXPECT_FALSE(s.child("notePop").visible());
    EXPECT_EQ(badge.currentFrame(), 1);
    EXPECT_EQ(s.child("popupView").alpha(), 1);
  }
}

// On day 2 the studio must be left after an event until event 15 has happened.
TEST_F(RoomTest, TheStatusChangePopupOfDayTwosStudio) {
  struct Case {
    int spot;
    const char* title;
    const char* next;
  };
  // Spot 1's event has no title of its own, so the popup shows the default one and its button
  // leads to the map. Spot 2's event has a title, and its button loads the room again.
  for (const Case& c : std::vector<Case>{{1, ProcessView::DEFAULT_TITLE.c_str(), "ResearchScene"},
                                         {2, "翻过了画室的画", "RoomScene"}}) {
    SCOPED_TRACE(c.next);
    setDay(2, 4);
    // Clears the saved event text and events 12 and 15, so that neither case depends on what the
    // other has set off.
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
  // Fills the popup with the texts of item 2 first, so the next call has earlier texts to keep.
  view.showGetKeyView(2);
  view.showGetKeyView(5);  // no "Items" entry
  EXPECT_EQ(view.child<rt::TextField>("keyDetailAria.detailTitle").text(), "物品2");
  room().getItemView().showGetItemView(3);
  room().getItemView().nextImage();  // nothing placed by setImage: nothing to step, and no fault
  // From here there is a picture to step through: a single nextImage() has to leave it on frame 2,
  // which also shows that the earlier call was not counted.
  room().getItemView().setImage("ItemL_NotePC");
  room().getItemView().nextImage();
  auto* pic =
      dynamic_cast<rt::MovieClip*>(room().getItemView().child<rt::Sprite>("getItemAria.getItemImage").getChildAt(0));
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->currentFrame(), 2);
}

}  // namespace
}  // namespace qm::test
