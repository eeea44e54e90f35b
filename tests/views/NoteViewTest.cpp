/*
 * Drives the notebook through taps in running game scenes: its item, member and story tabs, and
 * the replays started from the story archive. The fixture builds the research map for a chosen
 * day, opens the notebook with the map's button and steps frames by hand, because the opening and
 * closing runs take time and taps are refused until the opening is done. Replays are judged by the
 * pointer of the waiting scene and, for the endings, by a text snapshot of the saved records taken
 * before and after. One test uses a room instead of the map and points the fixture at that room's
 * own notebook and stack.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "../common/GameWorld.h"
#include "runtime/display/TextField.h"
#include "scenecontrol/IFScene.h"
#include "scenes/ending/ENDScene.h"
#include "scenes/round/RoundScene.h"
#include "store/SharedObjectManager.h"
#include "store/ValueJson.h"
#include "story/StoryFile.h"
#include "ui/PopupView.h"
#include "views/NoteView.h"
#include "views/StoryArchive.h"

namespace qm::test {
namespace {

// The research map's notebook, opened from the map's note button; the archive's replays push their
// scenes over the map.
struct NoteTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  // Both are borrowed from the scene that build or the room test last started, and are reassigned
  // for each new one. They are null until then.
  NoteView* note = nullptr;
  PopupView* stack = nullptr;
  SceneController& sc() { return *w.main->sceneController; }
  SharedObjectManager& so() { return *w.main->soManager; }
  void SetUp() override {
    std::shared_ptr<const nlohmann::json> story;
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // story.
    ASSERT_TRUE(StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", story).ok());
    w.main->pro->firstStoryObject = story;
    // Item pictures for the items the tests hold, unless the shipped library draws them already.
    for (int n : {1, 2, 10, 21, 25, 30, 41, 50}) {
      std::string name = "ItemL" + std::to_string(n);
      if (!w.library.find(name)) {
        // A plain 300 by 380 rectangle is enough, because hasIcon only counts children and never
        // looks at the picture.
        ASSERT_TRUE(w.library
                        .loadText(R"({"symbols":{")" + name +
                                      R"(":{"children":[{"shape":[{"rect":[0,0,300,380],"fill":"#e8dcc0"}]}]}}})",
                                  name)
                        .ok());
      }
    }
  }
  // The research map of `day`, its opening talk already played, with its own notebook.
  void build(int day) {
    // The day and the talk flags go into the store before the scene change, so that the map finds
    // them when it starts. A test may call this repeatedly; each call replaces the two pointers.
    so().setDayCount(day);
    so().setDidStartSpeaks(day, true);
    so().setFinishTutorial();
    sc().toScene("ResearchScene");
    w.untilStarted("ResearchScene");
    IFScene& scene = *sc().getStartScene();
    stack = &scene.child<PopupView>("popupView");
    note = &scene.child<NoteView>("notePop.noteView");
    w.tick(8);  // the cover lifts
  }
  // The map's note button, as the player taps it.
  void open() {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(tap(sc().getStartScene()->child("noteButton")));
    ASSERT_EQ(stack->viewQueue.size(), 1u);
    EXPECT_FALSE(w.tap(note->child("closeButton"))) << "no touches before the open frame";
    frames(13);
  }
  // Asks the stage first for a point where the object can be hit, and reports the object's path
  // and the reason if there is none. Use w.tap directly where a refused tap is an acceptable
  // answer, since this one records a failure.
  bool tap(rt::DisplayObject& obj) {
    rt::Point p;
    std::string why;
    if (!w.stage().findTapPoint(obj, p, why)) {
      ADD_FAILURE() << obj.path() << ": " << why;
      return false;
    }
    return w.tap(obj);
  }
  void frames(int n) { w.tick(n); }  // the map ticks its stack and its notebook
  std::string text(const std::string& path) { return note->child<rt::TextField>(path).text(); }
  // Looks up the click registration that belongs to this very object. The fallback 99 equals none
  // of the expected values (-0.3 and 0), so an unregistered button cannot pass by accident.
  double brightness(const std::string& path) {
    for (auto& c : w.clicks().myClickArr)
      if (c->obj.get() == &note->child(path)) return c->defaultBrightness;
    ADD_FAILURE() << path << " is not registered";
    return 99;
  }
  bool badge(int slot) { return note->child("itemButton" + std::to_string(slot) + ".badge").visible(); }
  // An icon is recognised by a child in the slot's image holder, whatever that child draws.
  bool hasIcon(int slot) {
    return note->child<rt::Sprite>("itemButton" + std::to_string(slot) + ".noteIconImage").numChildren() > 0;
  }
  rt::Sprite& archive(const std::string& path) { return note->storyArchive().child<rt::Sprite>("container." + path); }
  std::string result(const std::string& field) {
    return note->storyArchive().child<rt::TextField>("container." + field).text();
  }
  // Scrolls the archive so that a row stands near the top of its window, as a drag would.
  void scrollTo(const std::string& row) {
    MyScroll& scroll = *note->storyArchive().scrollView;
    // Row positions are measured inside the container, so a row rises to the top when the
    // container moves up by the row's y; the 60 leaves it a little lower. With a rest position of
    // 100 and a row at 500 the target is 100 - 500 + 60 = -340. The next line turns this into a
    // fraction of the scroll range, clamped to 0..1 so that rows near the ends stop at the limit.
    double target = note->storyArchive().container_def_Y - archive(row).y() + 60;
    scroll.OrderDepth(std::clamp((target - scroll.MIN_Y) / scroll.DISTANCE, 0.0, 1.0));
    frames(1);
  }
  // The records a replay could touch (the conversation log is the dialogue's own and may grow).
  std::string saved() {
    // Writes one key=value line for each listed key the store holds. An absent key adds nothing,
    // so a replay that creates a record changes the text just as one that alters a record does.
    // dayCount is listed because a replay may show a day other than the current one.
    std::string out;
    for (const char* key : {"gettingEnd", "gettingBadend", "endingNo", "ed", "clearDays", "resultInfo", "dayCount",
                            "timeStatus", "itemList", "op"})
      if (const Value* v = w.main->so->data.find(key)) out += std::string(key) + "=" + toJsonText(*v, 0) + "\n";
    return out;
  }
};

struct EndPage {
  int day;
  const char* arrow;       // the arrow that cannot move further
  const char* otherArrow;  // the one that can
};

TEST_F(NoteTest, TheArrowAtAnEndIsGreyAndDoesNothingAtEveryOpening) {
  // The notebook opens at the page of the current day, so days 1 and 5 put it at the first and the
  // last of its five pages.
  for (EndPage e : {EndPage{1, "leftArrow", "rightArrow"}, EndPage{5, "rightArrow", "leftArrow"}}) {
    build(e.day);
    // The second opening follows a page turn, which would expose an arrow still coloured for the
    // page viewed last.
    for (int opening = 1; opening <= 2; ++opening) {
      open();
      std::string page = std::to_string(e.day) + "/5";
      EXPECT_EQ(text("pageText"), page);
      EXPECT_DOUBLE_EQ(brightness(e.arrow), -0.3) << "grey, at day " << e.day << ", opening " << opening;
      EXPECT_DOUBLE_EQ(brightness(e.otherArrow), 0);
      // Cleared by hand, so that a click sound left from an earlier tap is not taken for one made
      // by the grey arrow.
      w.main->soundMaster->mySoundManager.se("click")->playFlg = 0;
      ASSERT_TRUE(tap(note->child(e.arrow))) << "a grey arrow stays touchable";
      EXPECT_EQ(note->currentPageCount, e.day);
      EXPECT_EQ(text("pageText"), page);
      EXPECT_EQ(w.main->soundMaster->mySoundManager.se("click")->playFlg, 0) << "and silent";
      ASSERT_TRUE(w.tap(note->child(e.otherArrow)));  // a page on, and back at the next opening
      EXPECT_NE(note->currentPageCount, e.day);
      EXPECT_DOUBLE_EQ(brightness(e.arrow), 0);
      ASSERT_TRUE(w.tap(note->child("closeButton")));
      // The closing run needs these frames before the notebook leaves the stack; checked at once,
      // the queue could still hold it.
      frames(14);
      EXPECT_TRUE(stack->viewQueue.empty());
    }
  }
}

// A page holds ten items, and slot s of day d shows item (d - 1) * 10 + s. On day 3, slot 5 is
// item 2 * 10 + 5 = 25, and items 21 and 30 fall in slots 1 and 10. Item 2 belongs to day 1 and
// must not appear here.
TEST_F(NoteTest, DayThreeShowsItsOwnItemsAndASeenItemLosesItsBadgeForGood) {
  for (int n : {21, 25, 30}) so().setItemInItemList(n, true);
  so().setItemInItemList(2, true);
  // Held but already seen, so that the badge checks tell a new item from one that is merely owned.
  for (int n : {2, 21}) so().setNewItem(n, false);
  so().setNewItem(25, true);
  so().setNewItem(30, true);
  build(3);
  open();
  EXPECT_EQ(text("pageText"), "3/5");
  EXPECT_EQ(note->child<rt::MovieClip>("itemDetailAria.dayCount").currentFrame(), 3);
  // Collecting the filled slots tests the empty ones too, since one extra icon would break the
  // match.
  std::vector<int> withIcon;
  for (int s = 1; s <= 10; ++s)
    if (hasIcon(s)) withIcon.push_back(s);
  EXPECT_THAT(withIcon, ::testing::ElementsAre(1, 5, 10)) << "items 21, 25 and 30, not item 2";
  EXPECT_FALSE(badge(1));
  EXPECT_TRUE(badge(5));
  EXPECT_EQ(text("itemDetailAria.titleText"), "---");
  EXPECT_EQ(text("itemDetailAria.detailText"), "---");

  // The slot takes the tap, yet the selection must stay at 0, the value for nothing selected.
  ASSERT_TRUE(tap(note->child("itemButton2")));  // an empty slot
  EXPECT_EQ(note->itemNo, 0);
  EXPECT_EQ(text("itemDetailAria.titleText"), "---");
  EXPECT_EQ(note->child<rt::Sprite>("itemDetailAria.itemIcon").numChildren(), 0u);

  ASSERT_TRUE(w.tap(note->child("itemButton5")));
  EXPECT_EQ(note->itemNo, 25);
  // The expected name is read from the item table, so an edit to the text does not break the test.
  EXPECT_EQ(text("itemDetailAria.titleText"), (*w.main->pro->getItemDetailObject(25))["Name"]);
  EXPECT_EQ(note->child("cursor").x(), note->child("itemButton5").x());
  EXPECT_FALSE(badge(5)) << "seen: the badge goes at once";
  EXPECT_FALSE(so().getNewItem(25));
  // Seeing item 25 must clear its own flag and leave the others alone.
  EXPECT_TRUE(NoteView::anyNewItem(so())) << "item 30 is still new";
  ASSERT_TRUE(w.tap(note->child("closeButton")));
  frames(14);
  open();
  EXPECT_FALSE(badge(5)) << "and stays gone at the next opening";
  EXPECT_TRUE(badge(10));
  EXPECT_EQ(note->itemNo, 0) << "each opening starts with nothing selected";
}

TEST_F(NoteTest, AProfileClosesBackToTheListAndTheStoryTabHidesBothMemberAreas) {
  build(1);
  open();
  ASSERT_TRUE(w.tap(note->child("memberTabButton")));
  EXPECT_EQ(note->tabMode, TabMode::MemberMode);
  EXPECT_FALSE(note->child("itemButton1").visible()) << "the item tab's parts go with it";
  ASSERT_TRUE(w.tap(note->child("memberListAria.memberButton4")));
  EXPECT_EQ(note->tabMode, TabMode::MemberDetailMode);
  // Button, name, line of speech and portrait frame all share the index 4, so a table shifted by
  // one entry would show here.
  EXPECT_EQ(text("memberDetailAria.nameText"), Pro::NAME_STRINGS[4]);
  // The colour is read from the first character. value_or gives 0 for a format without a colour
  // instead of reading an empty optional, and at throws if the name has no colour entry.
  EXPECT_EQ(note->child<rt::TextField>("memberDetailAria.nameText").getTextFormat(0, 1).color.value_or(0),
            Pro::NAME_COLOR.at(Pro::NAME_STRINGS[4]));
  EXPECT_EQ(text("memberDetailAria.serif"), w.main->pro->charaDetailSerif1[4]);
  EXPECT_EQ(note->child<rt::MovieClip>("memberDetailAria.characterList").currentFrame(), 4);
  ASSERT_TRUE(w.tap(note->child("closeButton")));
  EXPECT_EQ(note->tabMode, TabMode::MemberMode) << "close from a profile goes back to the list";
  EXPECT_TRUE(note->child("memberListAria").visible());
  EXPECT_EQ(stack->viewQueue.size(), 1u) << "the notebook stays open";
  // Opens a profile again, so that the story tab is chosen from the detail mode and not from the
  // list.
  ASSERT_TRUE(w.tap(note->child("memberListAria.memberButton2")));
  ASSERT_TRUE(w.tap(note->child("storyTabButton")));
  EXPECT_FALSE(note->child("memberListAria").visible());
  EXPECT_FALSE(note->child("memberDetailAria").visible());
  EXPECT_TRUE(note->storyArchive().visible());
  // Frame 2 is the selected look of a tab and frame 1 the unselected one.
  EXPECT_EQ(note->child<rt::MovieClip>("storyTabButton").currentFrame(), 2);
  EXPECT_EQ(note->child<rt::MovieClip>("memberTabButton").currentFrame(), 1);
}

TEST_F(NoteTest, WithNothingReachedOnlyTheOpeningAndDayOneTakeTaps) {
  build(1);
  open();
  ASSERT_TRUE(w.tap(note->child("storyTabButton")));
  std::vector<std::string> active;
  // A button counts as active if it is registered, its clickFlg is set and its alpha is above 0.
  // The click list is read instead of tapping, because a tap that worked would start a replay and
  // leave the map.
  auto consider = [&](const std::string& path) {
    for (auto& c : w.clicks().myClickArr)
      if (c->obj.get() == &archive(path) && c->clickFlg && archive(path).alpha() > 0) active.push_back(path);
  };
  consider("openingButton");
  for (int e = 1; e <= 2; ++e) {
    consider("endingButton" + std::to_string(e));
    EXPECT_EQ(static_cast<rt::MovieClip&>(archive("endingButton" + std::to_string(e))).currentFrame(), 1);
  }
  for (int k = 1; k <= StoryArchive::BADEND_COUNT; ++k) {
    std::string b = "badendButton" + std::to_string(k);
    consider(b);
    EXPECT_EQ(static_cast<rt::MovieClip&>(archive(b)).currentFrame(), 1);
    EXPECT_EQ(archive(b).child<rt::TextField>("titleText").text(), "") << "no title before it is reached";
  }
  for (int d = 1; d <= 5; ++d) {
    consider("epilogueButton" + std::to_string(d));
    // Without a stored result the field shows dashes, which cannot be mistaken for a real 0%.
    EXPECT_EQ(result("suceedPer" + std::to_string(d)), "---%");
    EXPECT_EQ(result("suspicionPer" + std::to_string(d)), "---%");
    EXPECT_EQ(archive("scoreStamp" + std::to_string(d)).alpha(), 0) << "no stamp for a day not won";
  }
  // ElementsAre checks the order too; it follows the consider calls: opening, endings, bad ends,
  // days.
  EXPECT_THAT(active, ::testing::ElementsAre("openingButton", "epilogueButton1"));
}

TEST_F(NoteTest, ReachedBadEndsShowTheirTitlesWonDaysTheirResultsAndLaterDaysStayHidden) {
  so().setGettingBadend(6, true);
  so().setClearDay(1, true);
  so().setResultInfo(1, Array{Value(100), Value(0)});
  so().setClearDay(2, true);
  // The pair is success first and suspicion second: 60 and 45 must come out as "60%" and "45%" in
  // their own fields.
  so().setResultInfo(2, Array{Value(60), Value(45)});
  build(3);
  open();
  ASSERT_TRUE(w.tap(note->child("storyTabButton")));
  auto& six = static_cast<rt::MovieClip&>(archive("badendButton6"));
  EXPECT_EQ(six.currentFrame(), 2);
  EXPECT_EQ(six.child<rt::TextField>("titleText").text(), "结局2-3") << "bad end 6 is day 2's third";
  EXPECT_EQ(result("suceedPer2"), "60%");
  EXPECT_EQ(result("suspicionPer2"), "45%");
  auto& stamp1 = static_cast<rt::MovieClip&>(archive("scoreStamp1"));
  auto& stamp2 = static_cast<rt::MovieClip&>(archive("scoreStamp2"));
  EXPECT_EQ(stamp1.alpha(), 1);
  // The frame is computed from the same two numbers that were stored, so the test does not repeat
  // the scoring thresholds.
  EXPECT_EQ(stamp1.currentFrame(), Pro::getScoreStamp(100, 0));
  EXPECT_EQ(stamp2.currentFrame(), Pro::getScoreStamp(60, 45));
  EXPECT_EQ(archive("scoreStamp3").alpha(), 0);
  // The store stands at day 3, so days 4 and 5 are still ahead.
  for (int d = 4; d <= 5; ++d) {
    auto& b = archive("epilogueButton" + std::to_string(d));
    EXPECT_EQ(b.alpha(), 0) << "day " << d << " is invisible";
    // The tap's answer is ignored on purpose; what matters is that the map is still the current
    // scene.
    w.tap(b);
    EXPECT_EQ(sc().getStartClass(), "ResearchScene") << "and ignores taps";
  }
}

// One archive button and the request it must produce. Bad ends are numbered through the days,
// three to a day: button 7 is day (7 - 1) / 3 + 1 = 3, number (7 - 1) % 3 + 1 = 1. Fields that do
// not apply are 0, and the test compares the ending or the bad-end pair according to isEnding.
struct Replay {
  const char* button;
  bool isEnding;
  int ending, badEndDay, badEnd;
};

TEST_F(NoteTest, AReplayRunsOverTheWaitingSceneAndComesBackWithTheRecordsUnchanged) {
  // These marks have to be in the store before the map is built, since an unreached ending does
  // not take taps.
  so().setGettingEnd(2, true);
  for (int k : {6, 7}) so().setGettingBadend(k, true);
  for (Replay r : {Replay{"badendButton6", false, 0, 2, 3}, Replay{"badendButton7", false, 0, 3, 1},
                   Replay{"endingButton2", true, 2, 0, 0}}) {
    build(3);
    open();
    ASSERT_TRUE(w.tap(note->child("storyTabButton")));
    // Taken once the notebook is open, so that nothing written on the way there is blamed on the
    // replay.
    std::string before = saved();
    IFScene* waiting = sc().getStartScene();
    scrollTo(r.button);
    ASSERT_TRUE(tap(archive(r.button))) << r.button;
    w.untilStarted("ENDScene");
    w.tick(8);  // the cover lifts
    // The cast relies on the wait above having brought ENDScene to the front. Use the reference
    // only while that scene is alive.
    const EndingRequest& played = static_cast<ENDScene*>(sc().getStartScene())->request();
    EXPECT_EQ(played.isEnding, r.isEnding) << r.button;
    if (r.isEnding) {
      EXPECT_EQ(played.ending, r.ending);
      auto& skip = sc().getStartScene()->child("skipButton");
      bool skipped = false;
      // The skip button may refuse taps at first, so it is tried once a frame, at most 60 times.
      // The loop's step still runs after a successful tap, which lets one more frame pass.
      for (int i = 0; i < 60 && !skipped; ++i, w.tick()) skipped = w.tap(skip);  // past a portrait's entrance
      ASSERT_TRUE(skipped) << "a reached ending can be skipped";
    } else {
      EXPECT_EQ(played.badEndDay, r.badEndDay) << r.button;
      EXPECT_EQ(played.badEnd, r.badEnd) << r.button;
    }
    if (!r.isEnding) {
      auto& view = sc().getStartScene()->child("badendView");
      // A bad end is left by tapping its view. Each round gives it 400 frames before the tap, and
      // the scene name is checked before each round so that view is not used once the ending has
      // gone. Three rounds are the limit, so a stuck ending fails at the wait below.
      for (int step = 0; step < 3 && sc().getStartClass() == "ENDScene"; ++step) {
        for (int i = 0; i < 400; ++i) w.tick();
        w.tap(view);
      }
    }
    w.untilStarted("ResearchScene");
    EXPECT_EQ(sc().getStartScene(), waiting) << "the same scene, with its state, comes back";
    EXPECT_EQ(saved(), before) << "a replay records nothing new";
  }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// In a room the notebook opens over a clear backdrop that still blocks the room, and at its last
// frame the room takes it off the stack, brings the backdrop back and refreshes its note badge.
TEST_F(NoteTest, ARoomOpensItOverAClearBackdropAndRestoresItAtTheEnd) {
  so().setDayCount(1);
  so().setDidStartSpeaks(1, true);
  so().setRoomStatus(3);
  so().setLockStatus(3);
  // Held and new, item 2 is what puts the room's note button on frame 2. On day 1 it sits in slot
  // 2, the slot tapped below.
  so().setItemInItemList(2, true);
  so().setNewItem(2, true);
  sc().toScene(RoomRequest{1, 1});
  w.untilStarted("RoomScene");
  IFScene& room = *sc().getStartScene();
  // The room owns a popup stack and a notebook of its own, so the fixture's pointers are set here
  // and build is not called.
  stack = &room.child<PopupView>("popupView");
  note = &room.child<NoteView>("notePop.noteView");
  auto& button = room.child<rt::MovieClip>("noteButton");
  EXPECT_EQ(button.currentFrame(), 2) << "an item is new";
  bool opened = false;
  for (int i = 0; i < 200 && !opened; ++i, w.tick()) opened = w.tap(button);  // once the room's talk allows
  ASSERT_TRUE(opened);
  ASSERT_EQ(stack->viewQueue.size(), 1u);
  EXPECT_EQ(stack->alpha(), 0) << "the backdrop is clear";
  EXPECT_TRUE(stack->visible()) << "and still blocks the room";
  frames(13);
  // Looking at the item marks it as seen, and this is why the note button is back on frame 1 after
  // closing.
  ASSERT_TRUE(tap(note->child("itemButton2")));
  ASSERT_TRUE(tap(note->child("closeButton")));
  frames(14);
  EXPECT_TRUE(stack->viewQueue.empty());
  EXPECT_EQ(stack->alpha(), 1);
  EXPECT_EQ(button.currentFrame(), 1) << "nothing new any more";
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// A replay left through its skip button: the archive button to tap and the scene it must start.
struct TalkReplay {
  const char* button;
  const char* scene;
};

// The opening and a day's start talk replay over the map too, and their skip buttons bring it back.
TEST_F(NoteTest, TheOpeningAndADaysStartTalkReplayOverTheMapAndReturnToIt) {
  w.main->so->data.set("op", Value(1));
  for (TalkReplay r : {TalkReplay{"openingButton", "OPScene"}, TalkReplay{"epilogueButton2", "RoundScene"}}) {
    build(3);
    open();
    ASSERT_TRUE(w.tap(note->child("storyTabButton")));
    IFScene* waiting = sc().getStartScene();
    scrollTo(r.button);
    ASSERT_TRUE(tap(archive(r.button))) << r.button;
    w.untilStarted(r.scene);
    // The cast is valid for RoundScene alone, hence the test on the name. The replay must show day
    // 2 although the store stands at day 3.
    if (std::string(r.scene) == "RoundScene") {
      EXPECT_EQ(static_cast<RoundScene*>(sc().getStartScene())->day(), 2);
    }
    auto& skip = sc().getStartScene()->child("skipButton");
    // Looked up by name because the scene may have no such child; the loop checks for null before
    // using it.
    rt::DisplayObject* dayTitle = sc().getStartScene()->getChildByName("startDayAnime");
    bool skipped = false;
    for (int i = 0; i < 400 && !skipped; ++i, w.tick()) {
      skipped = skip.visible() && w.tap(skip);
      if (!skipped && dayTitle && dayTitle->visible()) w.tap(*dayTitle);  // the day's title card waits for a tap
    }
    ASSERT_TRUE(skipped) << r.scene << " offers its skip button";
    w.untilStarted("ResearchScene");
    EXPECT_EQ(sc().getStartScene(), waiting) << r.button;
    // Playing day 2's talk must not move the game's own day.
    EXPECT_EQ(so().getDayCount(), 3);
  }
}

}  // namespace
}  // namespace qm::test
