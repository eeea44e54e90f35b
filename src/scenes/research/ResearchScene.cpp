/*
 * Runs the research map: one floor's plan, the markers of who is where, the talks, and the ways
 * out to a room or to the night. The constructor finds the children and puts them at rest; _start
 * then wires the taps, draws the map from the session and the saved data, and may begin a talk.
 * Floor changes and the end of the research share the fadeBlack clip, whose callbacks are
 * registered by name in operationTable and branch on isGoRound. play_loop ticks the sub-views and
 * holds them still while an interstitial is up.
 */
#include "scenes/research/ResearchScene.h"

#include <deque>

#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "rules/SessionState.h"
#include "runtime/display/Errors.h"
#include "runtime/display/TextField.h"
#include "runtime/system/DebugLog.h"
#include "scenecontrol/SceneController.h"
#include "scenes/research/FinishResearchView.h"
#include "scenes/research/GoRoundView.h"
#include "scenes/shared/Header.h"
#include "sound/SoundMaster.h"
#include "store/MyFileObject.h"
#include "store/SharedObjectManager.h"
#include "story/LogView.h"
#include "story/SpeakFrame.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "views/NoteView.h"
#include "views/ReviewView.h"
#include "views/SettingView.h"

namespace qm {

namespace {
// Index 0 is a filler, so that an index from 1 to 5 is also the bit number tested in the room
// masks of setCharacterIcons.
const char* const kMarkers[6] = {"", "redIcon", "blueIcon", "yellowIcon", "greenIcon", "pinkIcon"};
std::string floorButton(int f) { return "floor" + std::to_string(f) + "Button"; }
std::string floorPlan(int f) { return "mapFloor" + std::to_string(f); }
// The button lies inside its floor's plan, so the name is a dotted path: floor 2, room 3 gives
// "mapFloor2.roomButton2_3".
std::string roomButton(int f, int r) {
  return floorPlan(f) + ".roomButton" + std::to_string(f) + "_" + std::to_string(r);
}
}  // namespace

const std::vector<rt::NeededChild>& ResearchScene::neededChildren() {
  static const std::vector<rt::NeededChild> needs = [] {
    std::vector<rt::NeededChild> n = {
        {"headerMC", rt::NeededChild::Clip},
        {"headerMC.myAppButton"},
        {"headerMC.settingButton"},
        {"headerMC.speakLogButton"},
        {"playerIcon"},
        {"icons"},
        {"blueIcon.pinAnime", rt::NeededChild::Clip},
        {"noteButton", rt::NeededChild::Clip},
        {"finishResearchButton", rt::NeededChild::Clip},
        {"simpleLogAnime", rt::NeededChild::Clip},
        {"simpleLogAnime.text1", rt::NeededChild::Text},
        {"simpleLogAnime.text2", rt::NeededChild::Text},
        {"speakFrame", rt::NeededChild::Clip},
        {"noTouchView"},
        {"startResearchFade", rt::NeededChild::Clip},
        {"startResearchFade.startResearchAnime", rt::NeededChild::Clip},
        {"startResearchFade.startResearchAnime.titleMC", rt::NeededChild::Clip},
        {"fadeBlack", rt::NeededChild::Clip},
        {"finishResearchPop", rt::NeededChild::Clip},
        {"finishResearchPop.finishResearchView", rt::NeededChild::Clip},
        {"goRoundView", rt::NeededChild::Clip},
        {"settingPop", rt::NeededChild::Clip},
        {"logPop", rt::NeededChild::Clip},
        {"logPop.logView", rt::NeededChild::Clip},
        {"reviewPop", rt::NeededChild::Clip},
        {"notePop", rt::NeededChild::Clip},
        {"notePop.noteView", rt::NeededChild::Clip},
        {"popupView", rt::NeededChild::Clip},
        {"adWide"},
        {"adWideBack"},
        {"footer"},
        {"back"},
    };
    // The paths made here must outlive the list.
    static std::deque<std::string> paths;
    // The list stores bare character pointers into these strings. A deque keeps its elements in
    // place as it grows at the end; a vector would move them and leave the earlier pointers
    // dangling. It is static because the list is static too.
    auto add = [&n](std::string p, rt::NeededChild::Kind k = rt::NeededChild::Any) {
      paths.push_back(std::move(p));
      n.push_back({paths.back().c_str(), k});
    };
    // Four paths a floor plus one for each room: with 5, 4 and 4 rooms that makes 12 + 13 = 25
    // entries. A change to FLOOR_COUNT or roomCount therefore also changes which children the
    // artwork must supply.
    for (int f = 1; f <= FLOOR_COUNT; ++f) {
      add(floorButton(f));
      add(floorButton(f) + ".image", rt::NeededChild::Clip);
      add(floorPlan(f));
      add("mapName" + std::to_string(f));
      for (int r = 1; r <= roomCount(f); ++r) add(roomButton(f, r));
    }
    for (int i = 1; i <= 5; ++i) n.push_back({kMarkers[i]});
    return n;
  }();
  return needs;
}

ResearchScene::ResearchScene(const Services& services) : HouseScene(services, kTypeName, "ResearchScene", "research") {
  speakFrame_ = &child<SpeakFrame>("speakFrame");
  // The talk takes the speak frame by reference, so the lookup above has to come first.
  talk_ = std::make_unique<Talk>(*speakFrame_, *this, *this);
  popupView_ = &child<PopupView>("popupView");
  finishResearchView_ = &child<FinishResearchView>("finishResearchPop.finishResearchView");
  goRoundView_ = &child<GoRoundView>("goRoundView");
  finishResearchView_->_ini();
  // From here on popupView_ is handed to the sub-views, so it must already be set.
  child<SettingView>("settingPop")._ini(popupView_);
  // The wide ad is the stack's root ad: paused while a popup shows, back when the stack empties.
  popupView_->_init(this, services_.clicks, services_.ads.ad_wide, &child("adWide"));
  popupView_->setCancelControl(&finishResearchView_->child("noButton"));
  popupView_->setGoOnControl(&finishResearchView_->child("yesButton"));
  child<NoteView>("notePop.noteView")._iniInResearch(popupView_);
  child<LogView>("logPop.logView")._ini(popupView_);
  for (int i = 1; i <= 5; ++i) child(kMarkers[i]).setVisible(false);
  for (const char* c : {"fadeBlack", "finishResearchPop", "settingPop", "startResearchFade", "goRoundView", "reviewPop",
                        "logPop", "simpleLogAnime"}) {
    auto& clip = child<rt::MovieClip>(c);
    clip.setVisible(false);
    clip.stop();
  }
  child("noTouchView").setVisible(false);
  speakFrame_->setVisible(false);
  child<rt::MovieClip>("finishResearchButton").stop();
  // The player icon and the markers lie over the map; with the mouse switched off on them and on
  // their children, a tap goes to the button underneath.
  for (const char* c : {"playerIcon", "icons"}) {
    child(c).setMouseEnabled(false);
    if (auto* s = dynamic_cast<rt::Sprite*>(&child(c))) s->setMouseChildren(false);
  }
  for (int i = 1; i <= 5; ++i) {
    child(kMarkers[i]).setMouseEnabled(false);
    if (auto* s = dynamic_cast<rt::Sprite*>(&child(kMarkers[i]))) s->setMouseChildren(false);
  }
  for (int f = 1; f <= FLOOR_COUNT; ++f) {
    child("mapName" + std::to_string(f)).setMouseEnabled(false);
    // The button has an inner image; without this the image, and not the button that carries the
    // key, could become the target of the tap.
    if (auto* s = dynamic_cast<rt::Sprite*>(&child(floorButton(f)))) s->setMouseChildren(false);
  }
  // The layout is stretched from the middle: with a shift of 40 the header and note button go up
  // by 40 and the bottom row goes down by 40, while the floor plans stay where they are.
  int h = services_.layoutShift;
  for (const char* c : {"headerMC", "noteButton"}) child(c).setY(child(c).y() - h);
  std::vector<std::string> down = {"playerIcon", "footer", "finishResearchButton", "speakFrame", "simpleLogAnime"};
  for (int f = 1; f <= FLOOR_COUNT; ++f) down.push_back(floorButton(f));
  for (const std::string& c : down) child(c).setY(child(c).y() + h);
}

// These names are how operations are looked up from outside the class, so renaming a method must
// leave its string alone. The table is built on the base clip's table, which keeps the inherited
// operations reachable.
const rt::OperationTable& ResearchScene::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("middleAnimationForFadeBlack", &ResearchScene::middleAnimationForFadeBlack);
    t.add("finishAnimationForFadeBlack", &ResearchScene::finishAnimationForFadeBlack);
    t.add("finishResearchAnime", &ResearchScene::finishResearchAnime);
    t.add("finishResearchFade", &ResearchScene::finishResearchFade);
    t.add("onYesButtonForFinishResearch", &ResearchScene::onYesButtonForFinishResearch);
    t.add("onNoButtonForFinishResearch", &ResearchScene::onNoButtonForFinishResearch);
    t.add("finishCloseNoteView", &ResearchScene::finishCloseNoteView);
    return t;
  }();
  return table;
}

const rt::OperationTable& ResearchScene::scriptHooks() {
  static const rt::OperationTable table;
  return table;
}

// The day count is used directly as the array index, so day 1 reads element 1 and the array needs
// at least two elements. The pointer returned leads into the loaded story and is good only as long
// as that story stays in place. Null means there is nothing to play, and callers must test for it.
const nlohmann::json* ResearchScene::dayList(const char* key) const {
  const auto& story = services_.rules.firstStoryObject;
  int day = services_.saved.getDayCount();
  const nlohmann::json* d = nullptr;
  if (story && story->contains("Research") && (*story)["Research"].is_array() &&
      int((*story)["Research"].size()) > day && (*story)["Research"][size_t(day)].is_object())
    d = &(*story)["Research"][size_t(day)];
  if (d && d->contains(key) && (*d)[key].is_array()) return &(*d)[key];
  rt::DebugLog::write("research: the story has no list at /Research/" + std::to_string(day) + "/" + key +
                      "; that talk is not played");
  return nullptr;
}

// Begins at most one talk: the day's opening if it has not been played, otherwise the tutorial if
// its conditions hold. The map is drawn before that, because startTalk raises its touch block and
// the speak frame above what is already there.
void ResearchScene::_start() {
  MyClickManager& clicks = services_.clicks;
  // 1. Ads and music.
  services_.ads.footerAd->_start();
  restartWideAd();
  services_.sound.playBGM("research");
  subscribePlayLoop();
  // 2. Controls.
  for (int f = 1; f <= FLOOR_COUNT; ++f) {
    rt::DisplayObject* b = &child(floorButton(f));
    clicks.addEventListener(b, [this, &clicks](rt::PointerEvent& e) { onFloorButton(clicks.getKey(e)); });
    clicks.setKey(b, f);
    for (int r = 1; r <= roomCount(f); ++r) {
      rt::DisplayObject* rb = &child(roomButton(f, r));
      clicks.addEventListener(rb, [this, &clicks](rt::PointerEvent& e) { onRoomButton(clicks.getKey(e)); });
      // A room button carries its room number as key and its floor as sub-key. onRoomButton is
      // given just the room and takes the floor from the session, which fits because
      // setFloorDisplay shows the current floor's plan alone.
      clicks.setKey(rb, r);
      clicks.setKeySUB(rb, f);
      clicks.setDownBrightness(rb, 0);
    }
  }
  wireHeaderButtons(/*settingsClick=*/true);
  clicks.addEventListener(&child("noteButton"), [this](rt::PointerEvent&) { onNoteButton(); });
  clicks.addEventListener(&child("finishResearchButton"), [this](rt::PointerEvent&) { onFinishResearchButton(); });
  clicks.addEventListener(&speakFrame().tapTarget(), [this](rt::PointerEvent&) { onSpeakFrame(); });
  clicks.setDownBrightness(&speakFrame().tapTarget(), 0);
  // 3. The map.
  child<Header>("headerMC").setHeaderInfo();
  // setFloorDisplay, placePlayerIcon and setCharacterIcons all read session.floor, so they have to
  // be called together whenever the floor changes.
  setFloorDisplay();
  placePlayerIcon();
  child("icons").setVisible(false);
  setCharacterIcons();
  setNoteBadge();
  // 4. Opening talk or tutorial.
  SharedObjectManager& so = services_.saved;
  int day = so.getDayCount();
  didStartSpeaks = so.getDidStartSpeaks(day);
  // The saved flag turns true here, but the member stays false until the talk is over: endOfTalk
  // reads the member to tell the opening from the other talks. Setting both here would lose the
  // opening animation.
  if (!didStartSpeaks) {
    // Marked at once: a stop during the talk must not replay it.
    so.setDidStartSpeaks(day, true);
    // The title clip has one frame per day, so day 2 stops it on frame 2.
    child<rt::MovieClip>("startResearchFade.startResearchAnime.titleMC").gotoAndStop(day);
    services_.ads.ad_wide->_stop();
    if (const nlohmann::json* talk = dayList("Start"))
      startTalk(*talk, "/Research/" + std::to_string(services_.saved.getDayCount()) + "/Start");
  } else if (!so.getTutorial() && day == 1 && so.getItemList(2) && so.getItemList(3) && so.getItemList(4)) {
    const auto& story = services_.rules.firstStoryObject;
    if (story && story->contains("Tutorial") && (*story)["Tutorial"].is_array()) {
      services_.ads.ad_wide->_stop();
      startTalk((*story)["Tutorial"], "/Tutorial");
      // Setting this after startTalk is in time, because startTalk takes the first step itself and
      // does not run endOfTalk, the one place that reads the flag.
      isTutorial = true;
    } else {
      rt::DebugLog::write("research: the story has no list at /Tutorial; the tutorial is not played");
    }
  }
  // 5. Ticker.
  setSimpleLog();
}

void ResearchScene::startTalk(const nlohmann::json& list, const std::string& source) {
  auto& block = child("noTouchView");
  block.setVisible(true);
  // Adding a child that is already there moves it to the top. The block goes up first and the
  // speak frame after it, so the frame can be tapped while the map below cannot.
  addChild(&block);
  speakFrame().setVisible(true);
  // A copy, without a leading placeholder: the first step drops element 0 unseen.
  talk().start(list, false, source);
  talk().next();
  addChild(speakFrame_);
}

// A tap on a line still being typed just completes it; the next tap moves on. When next() has no
// step left, the talk is over and endOfTalk decides what the map does.
void ResearchScene::onSpeakFrame() {
  if (talk().finishTyping()) return;
  services_.sound.playSE("click");
  if (Talk::Step step = talk().next()) {
    if (step.code == TextIdentifier::Id::RunFunction) talk().runOperation();
    return;
  }
  endOfTalk();
}

// Closes whichever talk was running. After the opening it starts the title animation with the map
// still blocked; after another talk it frees the map at once, and after the tutorial it also
// offers the finish button.
void ResearchScene::endOfTalk() {
  SharedObjectManager& so = services_.saved;
  if (!didStartSpeaks) {
    so.setDidStartSpeaks(so.getDayCount(), true);
    didStartSpeaks = true;
    auto& fade = child<rt::MovieClip>("startResearchFade");
    fade.setVisible(true);
    fade.gotoAndStop(1);
    // The fade lets taps through to noTouchView, which does the blocking while the animation runs.
    fade.setMouseEnabled(false);
    fade.setMouseChildren(false);
    addChild(&fade);
    // The animation goes on in two more operations: finishResearchAnime plays the surrounding fade
    // from frame 2, and finishResearchFade hides it.
    child<rt::MovieClip>("startResearchFade.startResearchAnime").gotoAndPlay(2);
    services_.sound.playSE("startResearch");
    // The block stays up past the talk here, and finishResearchFade is what takes it down. If that
    // operation did not run, the map would stay dead to taps.
    child("noTouchView").setVisible(true);
    speakFrame().setVisible(false);
  } else {
    speakFrame().setVisible(false);
    child("noTouchView").setVisible(false);
    if (isTutorial) {
      isTutorial = false;
      auto& button = child<rt::MovieClip>("finishResearchButton");
      // Alone above the popup layer's dimmed backdrop, pulsing, until tapped.
      popupView_->pushNewView(&button, false);
      button.gotoAndPlay(1);
      so.setFinishTutorial();
    }
  }
  // This follows the end of any talk, the opening included. It needs approved ads, a stored
  // "review" value of 0 and a day count of 2 or more, so nothing is pushed on day 1.
  if (services_.ads.adsApproved() && services_.store.data.intOf("review") == 0 && so.getDayCount() > 1) {
    popupView_->pushNewView(&child<rt::MovieClip>("reviewPop"));
    child<ReviewView>("reviewPop").startShowAnime();
  }
  // _start stops the wide ad before the opening and the tutorial, so it is brought back here.
  restartWideAd();
}

void ResearchScene::finishResearchAnime() { child<rt::MovieClip>("startResearchFade").gotoAndPlay(2); }

void ResearchScene::finishResearchFade() {
  child("startResearchFade").setVisible(false);
  child("noTouchView").setVisible(false);
}

// The backing follows the ads' approval, so that no empty strip is left where no ad will stand.
void ResearchScene::restartWideAd() {
  if (services_.ads.adsApproved()) {
    services_.ads.ad_wide->_start(&child("adWide"));
    child("adWideBack").setVisible(true);
  } else {
    child("adWideBack").setVisible(false);
  }
}

// Only x is taken from the floor's button; the icon keeps its own height in the layout.
void ResearchScene::placePlayerIcon() { child("playerIcon").setX(child(floorButton(services_.session.floor)).x()); }

void ResearchScene::setFloorDisplay() {
  int current = services_.session.floor;
  for (int f = 1; f <= FLOOR_COUNT; ++f) {
    bool on = f == current;
    child<rt::MovieClip>(floorButton(f) + ".image").gotoAndStop(on ? 2 : 1);
    child(floorPlan(f)).setVisible(on);
    child("mapName" + std::to_string(f)).setVisible(on);
  }
}

// Each entry of getInRoom is a bit mask for one room, with bit i standing for marker i. There is a
// single marker clip for each member, so all are hidden first and then moved to where their bits
// are found.
void ResearchScene::setCharacterIcons() {
  const Pro& pro = services_.rules;
  int floor = services_.session.floor;
  std::vector<int> inRoom = pro.getInRoom(floor);
  for (int i = 1; i <= 5; ++i) child(kMarkers[i]).setVisible(false);
  int status = services_.saved.getRoomStatus();
  auto& pin = child<rt::MovieClip>("blueIcon.pinAnime");
  // The pin goes back to frame 1 before the search, so frame 2 from an earlier status or floor
  // cannot linger. It is set again only if marker 2 is placed on this floor with status 14 or 15.
  pin.gotoAndStop(1);
  // Rooms count from 1, and the second test guards against a mask list shorter than the floor's
  // room count.
  for (int r = 1; r <= roomCount(floor) && r < int(inRoom.size()); ++r) {
    const rt::DisplayObject& button = child(roomButton(floor, r));
    // The room's place in the scene, whatever the plan's own position and scale.
    rt::Point at = globalToLocal(button.parent()->localToGlobal({button.x(), button.y()}));
    int c = 0;
    for (int i = 1; i <= 5; ++i) {
      if (!(inRoom[size_t(r)] & (1 << i))) continue;
      // The first marker stands in the middle, the second to the right, the third to the left. A
      // mask of 14 has bits 1, 2 and 3: red stands at the room's x, blue 25 to the right, yellow
      // 25 to the left, and all of them 25 above the button.
      int offset = c == 0 ? 0 : (c % 2 == 1 ? 1 : -1);
      rt::DisplayObject& marker = child(kMarkers[i]);
      marker.setX(at.x + MARKER_STEP * offset);
      marker.setY(at.y - MARKER_STEP);
      marker.setVisible(true);
      ++c;
      if (i == 2 && (status == 14 || status == 15)) pin.gotoAndStop(2);
    }
  }
}

// The floor changes in the session at once, but the map is not redrawn here:
// middleAnimationForFadeBlack does that under the black. A tap on the current floor, or a number
// outside 1 to 3, does nothing.
void ResearchScene::onFloorButton(int floor) {
  if (floor == services_.session.floor || floor < 1 || floor > FLOOR_COUNT) return;
  services_.session.floor = floor;
  auto& fade = child<rt::MovieClip>("fadeBlack");
  fade.setVisible(true);
  addChild(&fade);
  fade.gotoAndPlay("ShotFadeOutInBlack");
  services_.ads.ad_wide->_stop();
  services_.sound.playSE("steps");
}

// The turning point of the fade, used for both its purposes. What must change unseen is done here,
// and finishAnimationForFadeBlack does what belongs after the fade.
void ResearchScene::middleAnimationForFadeBlack() {
  if (isGoRound) {
    placePlayerIcon();
    // The finish popup was left open by onYesButtonForFinishResearch so that it vanishes under the
    // black and not before it.
    popupView_->popView();
    goRoundView().setVisible(true);
    goRoundView().showGoRoundView();
    // Stopped after the pop, because an emptied popup stack brings the wide ad back.
    services_.ads.ad_wide->_stop();
    setCharacterIcons();
    setFloorDisplay();
    return;
  }
  placePlayerIcon();
  child("icons").setVisible(false);
  // With a limit of 3, the first two floor changes just count and the third sets the counter back
  // to 0 and asks for the ad. The counter lives in the session, so it carries on across visits to
  // rooms, and it goes back to 0 even when ads are not approved.
  if (++services_.session.floorChanges >= Pro::MAX_INTER_COUNT) {
    services_.session.floorChanges = 0;
    if (services_.ads.adsApproved()) showInterstitial();
  }
  setCharacterIcons();
  setFloorDisplay();
}

// Freezes the fade while the screen is black and notes the frame. isShowInter hands control to
// play_loop, which waits for the ad to go and then sets the fade running again.
void ResearchScene::showInterstitial() {
  services_.sound.stopSE("steps");
  services_.ads.interAdMC->_start();
  auto& fade = child<rt::MovieClip>("fadeBlack");
  fade.stop();
  interStopFrame_ = fade.currentFrame();
  isShowInter = true;
}

// After the go-round fade the waiting screen starts its clips only now, when it can be seen. After
// a floor change the ad stopped by onFloorButton returns and the footsteps end.
void ResearchScene::finishAnimationForFadeBlack() {
  child("fadeBlack").setVisible(false);
  if (isGoRound) {
    goRoundView().startLoad();
    return;
  }
  restartWideAd();
  services_.sound.stopSE("steps");
}

void ResearchScene::onRoomButton(int room) {
  int floor = services_.session.floor;
  MyClickManager& clicks = services_.clicks;
  // The chosen room is brightened and its neighbours darkened before the scene is left, as a last
  // sign of what was tapped.
  for (int r = 1; r <= roomCount(floor); ++r)
    clicks.setDefaultBrightness(&child(roomButton(floor, r)), r == room ? 0.3 : -0.3);
  services_.sound.playSE("click");
  services_.scenes.toScene(RoomRequest{floor, room});
}

void ResearchScene::onNoteButton() {
  services_.sound.playSE("page");
  // From now on every close run refreshes the badge (settings, log and review close runs too).
  popupView_->finishAnimationFunction = [this] { finishCloseNoteView(); };
  child<NoteView>("notePop.noteView").open();
}

// Reading notes can clear their new marks, so the badge is worked out again once the popup has
// closed.
void ResearchScene::finishCloseNoteView() {
  setNoteBadge();
  restartWideAd();
}

void ResearchScene::setNoteBadge() {
  SharedObjectManager& so = services_.saved;
  bool any = false;
  // Item numbers run on through all days, from 1 to MAX_ITEM_COUNT times MAX_DAYS, and the search
  // ends at the first new one.
  for (int n = 1; n <= Pro::MAX_ITEM_COUNT * Pro::MAX_DAYS && !any; ++n) any = so.getNewItem(n);
  child<rt::MovieClip>("noteButton").gotoAndStop(any ? 2 : 1);
}

// Both text fields must carry the same string. With no last event the ticker is hidden, and its
// clip stays stopped as the constructor left it.
void ResearchScene::setSimpleLog() {
  std::string s = services_.saved.getLastEventString();
  auto& ticker = child<rt::MovieClip>("simpleLogAnime");
  if (s.empty()) {
    ticker.setVisible(false);
    return;
  }
  ticker.setVisible(true);
  child<rt::TextField>("simpleLogAnime.text1").setText(Pro::LOG_PREFIX + s);
  child<rt::TextField>("simpleLogAnime.text2").setText(Pro::LOG_PREFIX + s);
  ticker.gotoAndPlay(1);
}

void ResearchScene::onFinishResearchButton() {
  SharedObjectManager& so = services_.saved;
  services_.sound.playSE("click");
  so.setFinishTutorial();
  // After the tutorial this button is itself the top view of the popup layer, pushed there by
  // endOfTalk, so it is taken off before anything else is pushed. Its frame and visibility are
  // then set back to their resting state.
  popupView_->popView(false);
  auto& button = child<rt::MovieClip>("finishResearchButton");
  button.gotoAndStop(1);
  button.setVisible(true);
  int day = so.getDayCount();
  bool any = false;
  // Looks only at the day's own block of item numbers. If MAX_ITEM_COUNT were 10, day 2 would
  // cover 11 to 20.
  for (int n = Pro::MAX_ITEM_COUNT * (day - 1) + 1; n <= Pro::MAX_ITEM_COUNT * day && !any; ++n)
    any = so.getItemList(n);
  if (!any) {
    // Without any item from today the research cannot be ended: the day's "NoItem" talk plays, if
    // the story has one, and the popup stays shut.
    if (const nlohmann::json* talk = dayList("NoItem"))
      startTalk(*talk, "/Research/" + std::to_string(services_.saved.getDayCount()) + "/NoItem");
    return;
  }
  popupView_->pushNewView(&child<rt::MovieClip>("finishResearchPop"));
  finishResearchView().showResearchView();
  services_.sound.playSE("frPop");
}

void ResearchScene::onItemButton(int key) { finishResearchView().onItemButton(key); }

void ResearchScene::onNoButtonForFinishResearch() {
  services_.sound.playSE("click");
  popupView_->popView();
  services_.ads.ad_feed_470->_stop();
}

// Starts the way into the night. It marks the session as night, clears the speak log and plays the
// fade; the two fade callbacks then do the rest, steered by isGoRound.
void ResearchScene::onYesButtonForFinishResearch() {
  services_.sound.playSE("click");
  services_.session.timeOfDay = TimeStatus::NIGHT;
  services_.saved.initSpeakLogObjects();
  auto& fade = child<rt::MovieClip>("fadeBlack");
  fade.setVisible(true);
  fade.gotoAndPlay("fadeOutInBlack");
  // Must be set before the fade reaches its middle, or the callback would treat this as a floor
  // change.
  isGoRound = true;
  // The waiting screen goes to the top and the fade above it, so the black covers both it and the
  // map. The screen itself stays hidden until the middle of the fade.
  addChild(goRoundView_);
  addChild(&fade);
  services_.ads.ad_feed_470->_stop();
}

// While an interstitial is up this returns early, so neither typing nor popups move on behind it.
void ResearchScene::play_loop() {
  if (isShowInter) {
    // The fade waits under the interstitial and runs on once it has closed.
    if (!services_.ads._is_disp_interAdMC()) {
      isShowInter = false;
      // Going on from the next frame avoids entering the stopped one twice: stopped at 12, the
      // fade resumes at 13.
      child<rt::MovieClip>("fadeBlack").gotoAndPlay(interStopFrame_ + 1);
    }
    return;
  }
  speakFrame().play_loop();
  popupView_->play_loop();
  tickSharedViews();
  header_->play_loop();
}

}  // namespace qm
