/*
 * Runs one day's talk at the round table, either the morning talk or the night meeting, and
 * carries a won meeting on to its result, epilogue and saved progress. The constructor picks the
 * day's list and parks the clips; _start connects the taps and sets the talk going. From there
 * advanceAndAct takes the talk to its next entry, and afterAdvance carries out what that entry
 * asks. Answers and used items rebuild the list still to come and move the suspicion value, which
 * decides between success and a bad end. Many steps end in a clip whose frame script calls back
 * through operationTable, so flags such as isChangeBackground, isGameover and toEpilogue_ tell a
 * shared callback which step it belongs to. play_loop drives the views, the zoom and the quake,
 * and _remove undoes what _start set up.
 */
#include "scenes/round/RoundScene.h"

#include <algorithm>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "rules/SessionState.h"
#include "runtime/display/Errors.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "runtime/system/DebugLog.h"
#include "scenecontrol/SceneController.h"
#include "scenes/shared/Header.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "store/Value.h"
#include "story/CharaSpeakView.h"
#include "story/ChoiceView.h"
#include "story/LogView.h"
#include "story/SpeakFrame.h"
#include "story/TextIdentifier.h"
#include "story/TextReplace.h"
#include "story/TextWrite.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "ui/PopupViewStatus.h"
#include "views/GetItemView.h"
#include "views/ItemDetailView.h"
#include "views/SettingView.h"
#include "views/UseItemView.h"

namespace qm {

using json = nlohmann::json;

namespace {

// Child names of the five figures inside charaAnime, used as paths by the constructor.
const char* const kFigures[] = {"Red", "Blue", "Yellow", "Green", "Pink"};

// An absent key, a non-object or a non-integer gives 0. Callers lean on that: Emotion is raised to
// 1 by max, and EndNo is brought into 1 to 3 by clamp.
int intField(const json& e, const char* key) {
  if (!e.is_object() || !e.contains(key) || !e[key].is_number_integer()) return 0;
  return e[key].get<int>();
}

// Element i of the list under key, or null when there is none.
const json& element(const json& obj, const char* key, int i) {
  // The shared null lets the function return a reference in the failing cases too. The result
  // points into obj, so it lasts no longer than that object is left unchanged.
  static const json none;
  if (!obj.is_object() || !obj.contains(key)) return none;
  const json& list = obj[key];
  return list.is_array() && i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : none;
}

// Gives a list of its own that can be cut and extended while the story data stays as it was; a
// value that is not an array gives an empty list.
std::vector<json> copyOf(const json& list) {
  std::vector<json> out;
  if (list.is_array())
    for (const json& e : list) out.push_back(e);
  return out;
}

}  // namespace

// Dotted names are paths from the scene, in the form child() and clip() take, and the second field
// marks those used as a clip or a text field. A renamed path has to change here and where it is
// looked up.
const std::vector<rt::NeededChild>& RoundScene::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"back"},
      {"charaAnime", rt::NeededChild::Clip},
      {"headerMC"},
      {"speakFrameAnime"},
      {"speakFrameAnime.speakFrame", rt::NeededChild::Clip},
      {"charaSpeakPop", rt::NeededChild::Clip},
      {"charaSpeakPop.charaSpeakView", rt::NeededChild::Clip},
      {"tableFront"},
      {"choiceView", rt::NeededChild::Clip},
      {"startDayAnime", rt::NeededChild::Clip},
      {"startDayAnime.dayTitle", rt::NeededChild::Clip},
      {"startDayAnime.titleText", rt::NeededChild::Text},
      {"startDayAnime.titleMask"},
      {"suspicionAnime", rt::NeededChild::Clip},
      {"suspicionAnime.suspicion.mater", rt::NeededChild::Clip},
      {"suspicionAnime.suspicion.valueText", rt::NeededChild::Text},
      {"upSuspicionAnime", rt::NeededChild::Clip},
      {"downSuspicionAnime", rt::NeededChild::Clip},
      {"succeedAnime", rt::NeededChild::Clip},
      {"resultView", rt::NeededChild::Clip},
      {"resultView.suceedPer", rt::NeededChild::Text},
      {"resultView.suspicionPer", rt::NeededChild::Text},
      {"resultView.stamp.image", rt::NeededChild::Clip},
      {"resultView.stamp2.image", rt::NeededChild::Clip},
      {"resultView.okButton"},
      {"resultView.ad"},
      {"resultView.adBack"},
      {"epilogueTextMC"},
      {"epilogueTextMC.epilogueText", rt::NeededChild::Text},
      {"itemList"},
      {"itemList.rightArrow"},
      {"itemList.leftArrow"},
      {"useItemPop", rt::NeededChild::Clip},
      {"useItemPop.useItemView", rt::NeededChild::Clip},
      {"useItemAnime", rt::NeededChild::Clip},
      {"useItemAnime.itemIcon.keyItemIconImage"},
      {"itemDetailPop", rt::NeededChild::Clip},
      {"itemDetailPop.itemDetailView", rt::NeededChild::Clip},
      {"logPop", rt::NeededChild::Clip},
      {"logPop.logView", rt::NeededChild::Clip},
      {"settingPop", rt::NeededChild::Clip},
      {"retryPop", rt::NeededChild::Clip},
      {"retryPop.retryView.yesButton"},
      {"retryPop.retryView.noButton"},
      {"retryButton"},
      {"skipButton"},
      {"flashAnime", rt::NeededChild::Clip},
      {"fadeBlack", rt::NeededChild::Clip},
      {"noTouchView"},
      {"popupView", rt::NeededChild::Clip},
      {"charaAnime.Red"},
      {"charaAnime.Blue"},
      {"charaAnime.Yellow"},
      {"charaAnime.Green"},
      {"charaAnime.Pink"},
      {"itemList.item1.iconImage"},
      {"itemList.item2.iconImage"},
      {"itemList.item3.iconImage"},
      {"itemList.item4.iconImage"},
      {"itemList.item5.iconImage"},
  };
  return needs;
}

namespace {

// Both tables below are filled from here, so a hook added once is known to each of them.
void addStoryHooks(rt::OperationTable& t) {
  t.add("startStageQuake", &RoundScene::startStageQuake);
  t.add("restartUpAnimationForSuspicion", &RoundScene::restartUpAnimationForSuspicion);
  t.add("restartDownAnimationForSuspicion", &RoundScene::restartDownAnimationForSuspicion);
  t.add("showGlassItemView", &RoundScene::showGlassItemView);
  t.add("closeGlassItemView", &RoundScene::closeGlassItemView);
  t.add("setRoundSpeakObject", &RoundScene::setRoundSpeakObject);
}

}  // namespace

// Holds the story hooks alone, without the clip callbacks or MovieClip's own operations. It is
// built on the first call and shared afterwards.
const rt::OperationTable& RoundScene::storyHooks() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t;
    addStoryHooks(t);
    return t;
  }();
  return table;
}

// The full table lies over MovieClip's and adds the callbacks that the scene's clips name at
// certain frames. A callback left out here would leave its step waiting, for instance with the
// touch shield still up.
const rt::OperationTable& RoundScene::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    addStoryHooks(t);
    t.add("finishDayAnimation", &RoundScene::finishDayAnimation);
    t.add("finishFadeCharaAnime", &RoundScene::finishFadeCharaAnime);
    t.add("middleAnimationForFadeBlack", &RoundScene::middleAnimationForFadeBlack);
    t.add("finishAnimationForFadeBlack", &RoundScene::finishAnimationForFadeBlack);
    t.add("redrawForUpSuspicion", &RoundScene::redrawForUpSuspicion);
    t.add("redrawForDownSuspicion", &RoundScene::redrawForDownSuspicion);
    t.add("finishUpAnimationForSuspicion", &RoundScene::finishUpAnimationForSuspicion);
    t.add("finishDownAnimationForSuspicion", &RoundScene::finishDownAnimationForSuspicion);
    t.add("finishSucceedAnimation", &RoundScene::finishSucceedAnimation);
    t.add("finishResultAnimation", &RoundScene::finishResultAnimation);
    t.add("playResultSound", &RoundScene::playResultSound);
    return t;
  }();
  return table;
}

// Prepares the scene without starting it: views are found and initialised, clips are parked, and
// the list is chosen. Taps, sound and the first line wait for _start.
RoundScene::RoundScene(const Services& services, const MeetingRequest& request)
    : IFScene(kTypeName, "RoundScene"), services_(services) {
  speakFrame_ = &child<SpeakFrame>("speakFrameAnime.speakFrame");
  talk_ = std::make_unique<Talk>(*speakFrame_, *this, *this);
  charaSpeakView_ = &child<CharaSpeakView>("charaSpeakPop.charaSpeakView");
  choiceView_ = &child<ChoiceView>("choiceView");
  popupView_ = &child<PopupView>("popupView");
  useItemView_ = &child<UseItemView>("useItemPop.useItemView");
  itemDetailView_ = &child<ItemDetailView>("itemDetailPop.itemDetailView");
  logView_ = &child<LogView>("logPop.logView");
  settingView_ = &child<SettingView>("settingPop");
  header_ = &child<Header>("headerMC");

  useItemView_->_ini();
  choiceView_->_ini(this);
  logView_->_ini(popupView_);
  settingView_->_ini(popupView_);
  itemDetailView_->_ini(popupView_);
  titleReplace_ = std::make_unique<TextReplace>(&child<rt::TextField>("startDayAnime.titleText"));
  epilogueWrite_ = std::make_unique<TextWrite>(&child<rt::TextField>("epilogueTextMC.epilogueText"));
  // Registers the names' colours with the epilogue's writer before any text is added to it.
  for (const auto& [name, color] : Pro::NAME_COLOR_STRING) epilogueWrite_->setColor(name, color);

  // These clips rest hidden on frame 1 until a step shows them and plays them, in most cases from
  // frame 2. Left running, their frame scripts could call the scene back too early.
  for (const char* c : {"charaSpeakPop", "useItemPop", "itemDetailPop", "logPop", "settingPop", "retryPop",
                        "choiceView", "startDayAnime", "upSuspicionAnime", "downSuspicionAnime", "succeedAnime",
                        "resultView", "useItemAnime", "flashAnime", "fadeBlack", "charaAnime", "suspicionAnime"}) {
    auto& c2 = clip(c);
    c2.gotoAndStop(1);
    c2.setVisible(false);
  }
  for (const char* c : {"itemList", "itemList.leftArrow", "epilogueTextMC", "retryButton", "skipButton", "noTouchView"})
    child(c).setVisible(false);
  popupView_->setVisible(false);
  speakFrame_->child("back.tweetButton").setVisible(false);
  // The line-up is a picture only, so neither it nor its figures may take taps meant for what lies
  // behind.
  auto& lineUp = clip("charaAnime");
  lineUp.setMouseEnabled(false);
  lineUp.setMouseChildren(false);
  for (const char* f : kFigures) {
    auto* figure = dynamic_cast<rt::Sprite*>(lineUp.findPath(f));
    auto* mouth = figure ? dynamic_cast<rt::MovieClip*>(figure->findPath("mouth")) : nullptr;
    // Stops at frame 3, or at the last frame of a shorter clip: a mouth of 2 frames stops at 2. A
    // figure without a mouth clip is passed over.
    if (mouth) mouth->gotoAndStop(std::min(3, mouth->totalFrames()));
  }

  // The shift is taken from the y of the top pieces and added to that of the others. With a shift
  // of 40 the header and the speak frame end up 80 further apart.
  int h = services_.layoutShift;
  for (const char* c : {"headerMC", "itemList"}) child(c).setY(child(c).y() - h);
  for (const char* c : {"speakFrameAnime", "suspicionAnime", "upSuspicionAnime", "downSuspicionAnime", "itemDetailPop",
                        "choiceView", "useItemPop"})
    child(c).setY(child(c).y() + h);

  // Which list: a replay, a morning whose talk has not begun, or the night's meeting.
  const Pro& pro = services_.rules;
  // Keeps the saved day within the days that can be played, so a stored 0 becomes day 1. The day
  // serves later as an index and a frame number.
  dayCount = std::clamp(services_.saved.getDayCount(), 1, Pro::MAX_DAYS - 1);
  // Day 0 in the request means no replay. A replay takes its day from the request, not from the
  // save, and leaves isNight_ unset, so it plays the "Start" list.
  if (request.replayDay != 0) {
    isReplay_ = true;
    dayCount = std::clamp(request.replayDay, 1, Pro::MAX_DAYS - 1);
    child("skipButton").setVisible(true);
  } else if (!services_.saved.getDidStartSpeaks(dayCount) || services_.session.timeOfDay != TimeStatus::NIGHT) {
    // A day whose start talk has begun is played on the map; should one still arrive here in daytime,
    // its morning talk is the only list that makes sense.
  } else {
    // Reached when this day's start talk has begun and the session stands at night; both are
    // needed for the "Battle" list.
    isNight_ = true;
  }
  // Stays null when there is no story object or it has no "Round", which the next test then
  // catches.
  const json* round =
      pro.firstStoryObject && pro.firstStoryObject->contains("Round") ? &(*pro.firstStoryObject)["Round"] : nullptr;
  // The list is indexed by the day itself, so day 1 reads element 1 and the size must be greater
  // than the day. Element 0 is not used here.
  if (round && round->is_array() && round->size() > size_t(dayCount))
    roundSpeakObjects = (*round)[size_t(dayCount)];
  else  // the story checker names what is missing; here the talk simply has nothing to say
    rt::DebugLog::write("meeting: the story has no \"Round\"[" + std::to_string(dayCount) + "]");
  // value() throws on anything but an object, so a day without data is turned into an empty one.
  // The talk then gets an empty list.
  if (!roundSpeakObjects.is_object()) roundSpeakObjects = json::object();
  const json list = roundSpeakObjects.value(isNight_ ? "Battle" : "Start", json::array());
  if (!isNight_) {
    // The line-up of figures is seen at the opening of day 1 alone; on other mornings it stays
    // hidden until a speaker's zoom needs it.
    clip("charaAnime").setVisible(dayCount == 1);
    talk_->start(list, true, "/Round/" + std::to_string(dayCount) + "/Start");
    if (list.is_array() && !list.empty() && list[0].is_object() &&
        TextIdentifier::idOf(list[0].value("ID", "")) == TextIdentifier::Id::ChangeBackgroundImage) {
      // A background named by the first morning entry is put up during construction, without the
      // fade that afterAdvance would play for the same entry.
      talk_->next();  // records the background's name
      setBackground();
    }
  } else {
    talk_->start(list, true, "/Round/" + std::to_string(dayCount) + "/Battle");
    header_->setHeaderInfo();
    clip("suspicionAnime").setVisible(true);
    child("itemList").setVisible(true);
    setItemList();
    child("retryButton").setVisible(true);
  }
  // Taken after the possible step above, so that _start resumes from the place the constructor
  // reached and does not handle the opening background again.
  startSpeakObjects = talk_->entries();
  header_->setHeaderInfo();
  // The resting position, from which the quake's offsets are measured and to which it returns.
  baseX_ = x();
  baseY_ = y();
}

// Defined here, where Talk, TextReplace and TextWrite are complete types, as their unique_ptr
// members need for deletion.
RoundScene::~RoundScene() = default;

// Controls that carry the scene on outside the talk. Their handlers do nothing until
// startDayTappable_, isResultShown_ or epilogueReady_ is set.
std::vector<rt::DisplayObject*> RoundScene::goOnControls() {
  return {&child("startDayAnime"), &child("resultView.okButton"), &child("epilogueTextMC")};
}

void RoundScene::_start() {
  MyClickManager& clicks = services_.clicks;
  if (services_.ads.footerAd) services_.ads.footerAd->_start();
  // Paired with unsubscribePlayLoop in _remove.
  subscribePlayLoop();
  popupView_->_init(this, clicks);
  popupView_->setCancelControl(&child("retryPop.retryView.noButton"));
  popupView_->setGoOnControl(&child("retryPop.retryView.yesButton"));
  clicks.addEventListener(&speakFrame().tapTarget(), [this](rt::PointerEvent&) { onSpeakFrame(); });
  clicks.setDownBrightness(&speakFrame().tapTarget(), 0);
  clicks.addEventListener(&child("startDayAnime"), [this](rt::PointerEvent&) { onStartDayAnime(); });
  clicks.setDownBrightness(&child("startDayAnime"), 0);
  clicks.addEventListener(&child("retryButton"), [this](rt::PointerEvent&) { onRetryButton(); });
  clicks.addEventListener(&child("retryPop.retryView.yesButton"), [this](rt::PointerEvent&) { onRetryYes(); });
  clicks.addEventListener(&child("retryPop.retryView.noButton"), [this](rt::PointerEvent&) { onRetryNo(); });
  clicks.addEventListener(&child("skipButton"), [this](rt::PointerEvent&) { onSkipButton(); });
  clicks.addEventListener(&header_->child("speakLogButton"), [this](rt::PointerEvent&) { onLogButton(); });
  clicks.addEventListener(&header_->child("settingButton"), [this](rt::PointerEvent&) { onSettingButton(); });
  clicks.addEventListener(&header_->child("myAppButton"), [this](rt::PointerEvent&) { onMyAppButton(); });
  clicks.addEventListener(&child("itemList.rightArrow"), [this](rt::PointerEvent&) { onRightArrowForItemList(); });
  clicks.addEventListener(&child("itemList.leftArrow"), [this](rt::PointerEvent&) { onLeftArrowForItemList(); });
  clicks.addEventListener(&child("resultView.okButton"), [this](rt::PointerEvent&) { onOKButtonForResultView(); });
  clicks.addEventListener(&child("epilogueTextMC"), [this](rt::PointerEvent&) { onEpilogue(); });
  clicks.setDownBrightness(&child("epilogueTextMC"), 0);

  // A replay from the archive leaves the current game's items, events and rows as they were.
  if (isReplay_ && !services_.saved.isReplaying()) {
    services_.saved.beginReplay();
    // Remembers that this scene began the replay, so that _remove ends its own replay and not one
    // that was already running.
    replaying_ = true;
  }
  speakFrame().resetProperties();
  // Puts back the entries kept by the constructor after the speak frame's properties have been
  // reset.
  talk().resumeWith(startSpeakObjects);
  // The day's title card opens an ordinary morning, and a replay when the session is in daytime.
  // Otherwise the first line comes at once.
  bool dayStart = !isNight_ && (!isReplay_ || services_.session.timeOfDay == TimeStatus::DAY_TIME);
  if (dayStart) {
    auto& title = clip("startDayAnime");
    // The shield goes up first and the title above it, so the title can be tapped later while the
    // rest of the scene stays covered.
    raise(child("noTouchView"));
    raise(title);
    title.setVisible(true);
    title.setMouseEnabled(false);  // until its run has ended
    title.setMouseChildren(false);
    title.gotoAndPlay(2);
    services_.sound.playSE("startDay");
    child("noTouchView").setVisible(true);
    isAutoSpeak = true;
    // The talk waits behind the title card; onStartDayAnime shows the frame again and takes the
    // first entry.
    child("speakFrameAnime").setVisible(false);
  } else {
    isAutoSpeak = true;
    child("speakFrameAnime").setVisible(true);
    advanceAndAct();
  }
  auto& titleText = child<rt::TextField>("startDayAnime.titleText");
  rt::DisplayObject* mask = titleText.mask();
  // The mask is off while the placeholder is replaced and is put back afterwards, for the title
  // card's run.
  titleText.setMask(nullptr);
  // Fills the title's placeholder with a number that falls as the days go on: day 1 shows 4 and
  // day 3 shows 2.
  titleReplace_->replace({{"value", std::to_string(5 - dayCount)}});
  titleText.setMask(mask);
  clip("startDayAnime.dayTitle").gotoAndStop(dayCount);
  // The meter starts at 50 whatever an earlier meeting ended with. In a morning it is set as well,
  // but suspicionAnime stays hidden.
  suspicionValue = 50;
  setSuspicion();
}

// ---- the talk -------------------------------------------------------------------------------------

const json* RoundScene::currentEntry() const { return talk_->entry(); }

// Adding a child again moves it to the top of the drawing order without making a second one.
void RoundScene::raise(rt::DisplayObject& obj) { addChild(&obj); }

// The shield is put above everything present, so a clip that must be seen over it has to be raised
// after this call.
void RoundScene::showNoTouch() {
  raise(child("noTouchView"));
  child("noTouchView").setVisible(true);
}

void RoundScene::hideNoTouch() { child("noTouchView").setVisible(false); }

// A tap on a line still being written completes it and goes no further; the next tap moves on.
// Once the list has ended, isAutoSpeak is false and a tap just clicks.
void RoundScene::onSpeakFrame() {
  if (talk().finishTyping()) return;
  if (isAutoSpeak) {
    if (talk().hasNext())
      advanceAndAct();
    else
      endOfList();
  }
  services_.sound.playSE("click");
}

// The counter marks that the talk was moved from here, which lets afterAdvance notice a hook that
// has advanced it.
void RoundScene::advanceAndAct() {
  ++advances_;
  if (talk().next())
    afterAdvance();
  else
    endOfList();
}

// Carries out the entry the talk has just reached. The views it opens or the hook it runs come
// first, then the portrait, flash and meter, and background changes last, because they may move
// straight on to another entry.
void RoundScene::afterAdvance(bool followPortrait) {
  const json* cur = currentEntry();
  if (!cur) return;
  const json e = *cur;  // the hooks below may replace the list
  using Id = TextIdentifier::Id;
  const Id id = talk().code();
  if (id == Id::UseItem) {
    // The grid opens over the talk, which stands still until an item has been used and
    // startUseItem has rebuilt the list.
    popupView_->pushNewView(&clip("useItemPop"));
    useItemView_->showUseItemView(false);
    popupView_->setAlpha(1);
  } else if (id == Id::ChoicesInRound) {
    popupView_->pushNewView(choiceView_);
    // Kept as a copy, since the answer is looked up here by number when the view closes.
    choiceObjects = e.value("Choices", json::array());
    choiceView_->showChoiceView(choiceObjects);
    choiceView_->finishCloseViewFunction = [this] { finishCloseChoiceView(); };
  } else if (id == Id::RunFunction) {
    // If the count is 7 and showGlassItemView advances the talk, it comes back as 8 and this older
    // entry is dropped. startStageQuake leaves it at 7, so the steps below still run for the
    // entry.
    int before = advances_;
    talk().runOperation();
    if (advances_ != before) return;  // the hook moved the talk on and the new entry was handled
  }
  if (id != Id::ChoicesInRound && followPortrait) startCharaView();
  talk().flashIfAsked();
  // startUseItem sets the count to the reply's length and shows its first line itself. With 3
  // lines, the second and third leave 2 and 1, and the entry after the reply brings 0 and hides
  // the marker.
  if (useItemCount > 0 && --useItemCount == 0) clip("useItemAnime").setVisible(false);
  // A change of suspicion waits for an entry that carries the mark, so the meter moves at the line
  // the story chose. The flag is cleared so that it plays once.
  if (changeSuspicion && e.contains("ChangeSuspicion")) {
    changeSuspicion = false;
    if (isUpSuspicion)
      startUpAnimationForSuspicion();
    else
      startDownAnimationForSuspicion();
  }
  if (e.value("Effect", json()) == "VisibleCharacter") {
    auto& pop = clip("charaSpeakPop");
    // Sends the portrait clip on from the frame it rests at. The minimum keeps it in range: at
    // frame 30 of 30 it stays at 30.
    pop.gotoAndPlay(std::min(pop.currentFrame() + 1, pop.totalFrames()));
  }
  if (id == Id::ChangeBackgroundImage) {
    // The picture is swapped by middleAnimationForFadeBlack, and the talk goes on when the fade
    // has ended.
    isChangeBackground = true;
    startShortFade();
  } else if (id == Id::ChangeBackgroundImageNoTime) {
    // Swaps the picture at once and passes to the following entry, which is handled inside this
    // same call.
    setBackground();
    advanceAndAct();
  }
}

void RoundScene::endOfList() {
  SceneController& sc = services_.scenes;
  // A scene parked beneath this one takes precedence: the talk was an excursion from it, so none
  // of the day's own steps follow.
  if (sc.getParkedScene()) {
    sc.returnToParked(false);
    return;
  }
  // Lets the end be handled once; later calls find the flag cleared and return.
  if (!isAutoSpeak) return;
  isAutoSpeak = false;
  isFinishAutoSpeak = true;
  if (!isNight_) {
    sc.toScene("ResearchScene");
    return;
  }
  child("speakFrameAnime").setVisible(false);
  // A meeting that has ended can no longer be given up.
  child("retryButton").setVisible(false);
  startEndOfMeeting();
}

// The session's flag, kept up to date by calcSuspicionValue, decides. A full meter fades to black,
// and the bad end is entered from the middle of that fade.
void RoundScene::startEndOfMeeting() {
  if (services_.session.suspicionFull) {
    auto& fade = clip("fadeBlack");
    fade.setVisible(true);
    raise(fade);
    fade.gotoAndPlay("fadeOutInBlack");
    isGameover = true;
  } else {
    startSucceedAnimation();
  }
}

// Taps count from the moment finishDayAnimation has run, and the flag is cleared so that a second
// tap cannot skip the first line.
void RoundScene::onStartDayAnime() {
  if (!startDayTappable_) return;
  startDayTappable_ = false;
  clip("startDayAnime").setVisible(false);
  hideNoTouch();
  child("speakFrameAnime").setVisible(true);
  advanceAndAct();
}

// Called from the title card's timeline when its run is over; gives back the mouse input that
// _start took away.
void RoundScene::finishDayAnimation() {
  startDayTappable_ = true;
  child<rt::Sprite>("startDayAnime").setMouseEnabled(true);
  child<rt::Sprite>("startDayAnime").setMouseChildren(true);
}

// ---- portraits and the line-up --------------------------------------------------------------------

void RoundScene::startCharaZoom() {
  // Speakers outside 1 to 6 have no portrait, so nothing is zoomed for them.
  int k = Pro::charaNumber(talk().speaker());
  if (k < 1 || k > 6) return;
  showNoTouch();
  clip("charaAnime").gotoAndPlay(2);
  // While this is set, play_loop enlarges the background and the line-up frame by frame;
  // finishFadeCharaAnime ends it.
  isUpAnimation = true;
  // Holds the line while the speak frame is hidden, so that it is not written out unseen.
  if (talk().isTyping()) talk().holdTyping(true);
  child("speakFrameAnime").setVisible(false);
}

// The zoom stops at the size it has reached, and the portrait takes the place of the line-up. The
// hold on the typing is released last, after openPortrait has completed the line.
void RoundScene::finishFadeCharaAnime() {
  openPortrait();
  isUpAnimation = false;
  child("speakFrameAnime").setVisible(true);
  clip("charaAnime").setVisible(false);
  talk().holdTyping(false);
}

void RoundScene::openPortrait() {
  showNoTouch();
  auto& pop = clip("charaSpeakPop");
  pop.setVisible(true);
  pop.gotoAndPlay(2);
  // Completes the line held during the zoom; a line already written is not passed over.
  talk().finishTyping();
  const json* e = currentEntry();
  // An entry without an emotion gives 0, which becomes 1.
  int emo = e ? std::max(1, intField(*e, "Emotion")) : 1;
  charaSpeakView_->startShowView(
      Pro::charaNumber(talk().speaker()), &child("back"), [this] { finishShowSpeakFrame(); }, emo);
}

// Runs when the portrait has finished coming in, and takes down the shield that openPortrait put
// up.
void RoundScene::finishShowSpeakFrame() {
  hideNoTouch();
  child("speakFrameAnime").setVisible(true);
}

// Brings the portrait in line with the current speaker. A first speaker comes in through the zoom,
// a later one replaces the portrait shown, and a speaker without a portrait leaves it alone.
void RoundScene::startCharaView() {
  int k = Pro::charaNumber(talk().speaker());
  const json* e = currentEntry();
  int emo = e ? std::max(1, intField(*e, "Emotion")) : 1;
  if (charaSpeakView_->isShow) {
    if (k >= 1 && k <= 6) {
      auto& pop = clip("charaSpeakPop");
      // On its last frame the clip has run out, as it can after a "VisibleCharacter" effect, so
      // the portrait makes its entrance again. Otherwise it changes in place.
      if (pop.currentFrame() == pop.totalFrames()) {
        pop.gotoAndPlay(2);
        charaSpeakView_->setCharaImage(k, emo);
      } else {
        charaSpeakView_->startChangeChara(k, emo);
      }
    }
    // The mouth is set after the image, and only when the entry names one.
    if (e && e->contains("Mouth")) charaSpeakView_->setCharaMouth(intField(*e, "Mouth"));
  } else if (k >= 1 && k <= 6) {
    startCharaZoom();
    child("speakFrameAnime").setVisible(false);
  }
}

// ---- backgrounds and fades ------------------------------------------------------------------------

void RoundScene::setBackground() {
  auto& back = child<rt::Sprite>("back");
  // The old picture goes even when no new name is set. The new one becomes child 0, which
  // placeTableFront reads.
  back.removeChildren();
  const std::string& name = talk().backgroundName();
  if (name.empty()) return;
  rt::DisplayObject* pic = back.addChild(rt::Library::current().instantiate(name));
  // The holder's origin is the stage's centre, so that the zoom grows the picture about it.
  pic->setPosition(-320, -480);
}

void RoundScene::startShortFade() {
  auto& fade = clip("fadeBlack");
  fade.setVisible(true);
  fade.gotoAndPlay("ShotFadeOutInBlack");
  raise(fade);
  showNoTouch();
  // showNoTouch has just put the shield on top, so the fade is raised once more to cover it.
  raise(fade);
}

// The black moment shared by the scene's fades. The flags are tested in turn: a background change,
// then a lost meeting, then the step to the epilogue.
void RoundScene::middleAnimationForFadeBlack() {
  if (isChangeBackground) {
    setBackground();
    child("speakFrameAnime").setVisible(false);
  } else if (isGameover) {
    child("speakFrameAnime").setVisible(false);
    // Each day has three bad ends, numbered in sequence: end 3 of day 2 gives 3 + 3 * 1 = 6, and
    // end 1 of day 3 gives 7.
    services_.saved.setGettingBadend(endNo + 3 * (dayCount - 1), true);
    services_.scenes.toScene(EndingRequest::badEndOf(dayCount, endNo));
  } else if (toEpilogue_) {
    toEpilogue_ = false;
    child("speakFrameAnime").setVisible(false);
    auto& epilogue = child("epilogueTextMC");
    epilogue.setVisible(true);
    services_.sound.playSE("speak");
    isEndSpeak = true;
    // The fade stops at black and the epilogue is raised over it, so the text stands on a dark
    // screen until onEpilogue leaves.
    clip("fadeBlack").stop();
    // Without an "End" entry this is null, and the epilogue is written as an empty text.
    const json& end = element(roundSpeakObjects, "End", 0);
    epilogueWrite_->clearText();
    epilogueWrite_->addText(end.is_object() ? end.value("Body", "") : std::string());
    raise(epilogue);
    epilogueWrite_->writeStart();
    epilogueReady_ = true;
  }
}

void RoundScene::finishAnimationForFadeBlack() {
  clip("fadeBlack").setVisible(false);
  if (!isChangeBackground) return;
  // Cleared before the talk moves on, because the next entry may be another background change that
  // sets the flag again.
  isChangeBackground = false;
  hideNoTouch();
  child("speakFrameAnime").setVisible(true);
  advanceAndAct();
}

// ---- choices --------------------------------------------------------------------------------------

void RoundScene::onChoiceButton(rt::PointerEvent& e) {
  startCloseChoiceAnimation(services_.clicks.getKey(e));
  services_.sound.stopSE("clock");
  services_.sound.playSE("click");
}

// Answers 1 to 3 come from buttons, and 4 stands for the clock running out. The answer's lines are
// placed in the talk here, before the choice view has closed.
void RoundScene::startCloseChoiceAnimation(int selectNo) {
  if (selectNo < 1 || selectNo > 4) return;
  if (selectNo < 4)
    choiceView_->onChoiceButton(selectNo);
  else
    timedOut_ = true;
  const json none = json::object();
  // Answers are looked up by their own number, so element 0 is not an answer. A number beyond the
  // list gives an empty object: no value and no lines.
  const json& choice =
      choiceObjects.is_array() && int(choiceObjects.size()) > selectNo ? choiceObjects[selectNo] : none;
  int v = intField(choice, "Value");
  calcSuspicionValue(v);
  std::vector<json> list = talk().entries();
  // The entry at the front is the question now on show; it is taken off so that the lines can be
  // put between it and the rest.
  json question = list.empty() ? json::object() : list.front();
  if (!list.empty()) list.erase(list.begin());
  std::vector<json> next = copyOf(choice.value("After", json::array()));
  // Testing for equality is enough, since calcSuspicionValue never goes above the maximum.
  if (suspicionValue == Pro::MAX_SUSPICION_VALUE) {
    endNo = std::clamp(intField(question, "EndNo"), 1, 3);
    // A full meter ends the meeting: the answer's lines are followed by the chosen "Gameover"
    // talk, and the remaining entries are dropped.
    for (json& g : copyOf(element(roundSpeakObjects, "Gameover", endNo))) next.push_back(std::move(g));
  } else {
    for (json& r : list) next.push_back(std::move(r));
  }
  // The question returns to the front as the current entry, which the next step leaves behind. [Q,
  // A, B] with the answer [x] becomes [Q, x, A, B], or [Q, x, g] when the meter is full.
  next.insert(next.begin(), std::move(question));
  talk().replaceEntries(std::move(next));
  changeSuspicion = true;
  // A value of 0 counts as a fall: it plays the downward run and is not a bad choice.
  isUpSuspicion = v > 0;
  if (v > 0) ++badChoiceCount;
}

void RoundScene::finishCloseChoiceView() {
  if (timedOut_) {
    // The choice view has already moved the talk to the first line of the silent answer: it stays
    // on screen, so that a player who let the clock run out reads what their silence caused.
    timedOut_ = false;
    afterAdvance();
    return;
  }
  // Completing the line first lets onSpeakFrame get past its typing test and move to the answer in
  // the same call.
  talk().showWhole();
  onSpeakFrame();
}

// ---- the item choice ------------------------------------------------------------------------------

void RoundScene::onItemButton(int key) {
  int n = useItemView_->itemOfSlot(key);
  // The slot must lie in range and its item must be held; an empty slot does nothing.
  if (key < 1 || key > Pro::MAX_ITEM_COUNT || !services_.saved.getItemList(n)) return;
  popupView_->pushNewView(&clip("itemDetailPop"));
  itemDetailView_->showView(n);
  // Set for the case where the detail is closed without using the item, so the grid beneath is
  // told. onUseItemButton puts another function in its place.
  popupView_->finishAnimationFunction = [this] { useItemView_->finishCloseBeforePopup(); };
  services_.sound.playSE("choice");
}

void RoundScene::onUseItemButton() {
  // A second tap during the closing animation would otherwise close one more view.
  if (popupView_->popupViewStatus == PopupViewStatus::CLOSE_ANIMATION) return;
  services_.sound.playSE("click");
  useItemView_->child("logButton").setVisible(false);
  itemDetailView_->child("logButton").setVisible(false);
  if (services_.ads.ad_feed_470) services_.ads.ad_feed_470->_stop();
  popupView_->finishAnimationFunction = [this] { itemDetailView_->finishClosePopup(); };
  popupView_->popView();
}

void RoundScene::finishCloseBeforePopupOfItemChoice() { useItemView_->finishCloseBeforePopup(); }

// Puts the reply to the chosen item into the talk. It follows the pattern of a choice, but moves
// to the first line itself, as no later tap does it.
void RoundScene::startUseItem(int itemNo) {
  std::vector<json> list = talk().entries();
  if (list.empty()) return;
  json e = list.front();
  std::string key = std::to_string(itemNo);
  // The right items are named by the question's own keys: with item 12, an array under "12" is the
  // reply, and without one the "Excepting" lines are used.
  bool right = e.is_object() && e.contains(key) && e[key].is_array();
  std::vector<json> next;
  int v = 0;
  if (right) {
    next = copyOf(e[key]);
    v = intField(e, "Good");
    startShowUseItem(itemNo);
    // Counts the reply's lines so that afterAdvance can hide the item marker after the last of
    // them.
    useItemCount = int(next.size());
  } else {
    next = copyOf(e.value("Excepting", json::array()));
    v = intField(e, "Bad");
    ++badChoiceCount;
  }
  changeSuspicion = true;
  list.erase(list.begin());
  calcSuspicionValue(v);
  if (suspicionValue == Pro::MAX_SUSPICION_VALUE) {
    endNo = std::clamp(intField(e, "EndNo"), 1, 3);
    for (json& g : copyOf(element(roundSpeakObjects, "Gameover", endNo))) next.push_back(std::move(g));
  } else {
    if (!right) next.push_back(e);  // the question comes again after the wrong-item talk
    for (json& r : list) next.push_back(std::move(r));
  }
  // For a question Q with rest A, a right item gives [Q, reply, A] and a wrong one [Q, reply, Q,
  // A]. The move comes last because the lines above still read e.
  next.insert(next.begin(), std::move(e));
  talk().replaceEntries(std::move(next));
  isUpSuspicion = v > 0;
  if (!talk().next()) {
    endOfList();
    return;
  }
  // A reply without lines reaches the next question (a wrong item's: the same one) at once. This runs
  // inside the stack's close run, which would take a grid or choice pushed now down with the detail:
  // the scene carries the entry out once the stack has closed.
  if (TextIdentifier::isSceneAct(speakFrame().textID)) {
    // play_loop picks this up once the popup is no longer closing.
    actAfterClose_ = true;
    return;
  }
  // The reply's first line is where the story marks the meter's moment, as after a choice: it is
  // taken here, or the change would wait for some later line's mark.
  const json* shown = currentEntry();
  if (shown && changeSuspicion && shown->contains("ChangeSuspicion")) {
    changeSuspicion = false;
    if (isUpSuspicion)
      startUpAnimationForSuspicion();
    else
      startDownAnimationForSuspicion();
  }
}

void RoundScene::startShowUseItem(int itemNo) {
  auto& icon = child<rt::Sprite>("useItemAnime.itemIcon.keyItemIconImage");
  icon.removeChildren();
  // Half size here; the item list shows the same pictures at a quarter.
  icon.addChild(services_.rules.getItemImage(itemNo))->setScale(0.5);
  auto& marker = clip("useItemAnime");
  marker.setVisible(true);
  raise(marker);
  marker.gotoAndPlay(2);
}

void RoundScene::setItemList() {
  for (int j = 1; j <= Pro::MAX_ITEM_COUNT / 2; ++j) {
    auto& icon = child<rt::Sprite>("itemList.item" + std::to_string(j) + ".iconImage");
    icon.removeChildren();
    // A day has ten item numbers on two pages of five: day 2, page 2, slot 3 is 10 + 5 + 3 = 18.
    // An item not held leaves its slot empty.
    int n = 10 * (dayCount - 1) + 5 * (pageCountForItemList - 1) + j;
    if (services_.saved.getItemList(n)) icon.addChild(services_.rules.getItemImage(n))->setScale(0.25);
  }
}

// There are two pages, so the arrows simply change places.
void RoundScene::onRightArrowForItemList() {
  services_.sound.playSE("click");
  child("itemList.rightArrow").setVisible(false);
  child("itemList.leftArrow").setVisible(true);
  pageCountForItemList = 2;
  setItemList();
}

void RoundScene::onLeftArrowForItemList() {
  services_.sound.playSE("click");
  child("itemList.leftArrow").setVisible(false);
  child("itemList.rightArrow").setVisible(true);
  pageCountForItemList = 1;
  setItemList();
}

// ---- log, settings, retry, skip -------------------------------------------------------------------

void RoundScene::pushWithAdReturn(rt::MovieClip& pop) {
  // Counted before the push adds a view of its own. With more than one view open the detail is to
  // be told when the new popup closes, with one the grid, and with none no function is set.
  size_t open = popupView_->viewQueue.size();
  if (open > 1)
    popupView_->finishAnimationFunction = [this] { itemDetailView_->finishCloseBeforePopup(); };
  else if (open == 1)
    popupView_->finishAnimationFunction = [this] { useItemView_->finishCloseBeforePopup(); };
  popupView_->pushNewView(&pop);
}

void RoundScene::onLogButton() {
  pushWithAdReturn(clip("logPop"));
  logView_->showLogView();
  services_.sound.playSE("click");
}

void RoundScene::onSettingButton() {
  pushWithAdReturn(*settingView_);
  settingView_->showSettingView();
  services_.sound.playSE("click");
}

void RoundScene::onRetryButton() {
  services_.sound.playSE("click");
  popupView_->pushNewView(&clip("retryPop"));
}

// Giving up leaves for the game-over scene directly, without closing the popup first.
void RoundScene::onRetryYes() { services_.scenes.toScene("GameoverScene"); }

void RoundScene::onRetryNo() { popupView_->popView(); }

void RoundScene::onMyAppButton() { services_.ads._start_houseAppWall(); }

void RoundScene::onSkipButton() {
  SceneController& sc = services_.scenes;
  // Works when there is a scene to go back to; otherwise the tap has no effect.
  if (sc.getParkedScene()) sc.returnToParked(false);
}

// ---- suspicion ------------------------------------------------------------------------------------

void RoundScene::calcSuspicionValue(int value) {
  // The value stops at both ends: 10 with a change of -20 becomes 0. The session's flag follows
  // each change, so a later fall clears it again.
  suspicionValue = std::clamp(suspicionValue + value, 0, Pro::MAX_SUSPICION_VALUE);
  services_.session.suspicionFull = suspicionValue >= Pro::MAX_SUSPICION_VALUE;
}

// Shows the current value on the meter. One step from Pro gives both the meter's frame and the
// colour of the number.
void RoundScene::setSuspicion() {
  int n = Pro::meterStep(suspicionValue);
  clip("suspicionAnime.suspicion.mater").gotoAndStop(n);
  auto& text = child<rt::TextField>("suspicionAnime.suspicion.valueText");
  text.setText(std::to_string(suspicionValue) + "％");
  rt::TextFormat f;
  f.color = Pro::meterColor(n);
  text.setTextFormat(f);
  clip("suspicionAnime").gotoAndPlay(2);
}

// The shield raised here stays until the run's last callback, finishUpAnimationForSuspicion or
// finishDownAnimationForSuspicion, takes it down.
void RoundScene::startSuspicionRun(bool up, int fromFrame) {
  auto& run = clip(up ? "upSuspicionAnime" : "downSuspicionAnime");
  run.setVisible(true);
  run.gotoAndPlay(fromFrame);
  showNoTouch();
}

void RoundScene::startUpAnimationForSuspicion() { startSuspicionRun(true, 2); }
void RoundScene::startDownAnimationForSuspicion() { startSuspicionRun(false, 2); }
// The restart hooks enter the same run at frame 17 instead of 2, leaving out its opening frames.
void RoundScene::restartUpAnimationForSuspicion() { startSuspicionRun(true, 17); }
void RoundScene::restartDownAnimationForSuspicion() { startSuspicionRun(false, 17); }

// Called from within the run. The value changed when the answer was given, but the meter shows the
// old one until this moment.
void RoundScene::redrawForUpSuspicion() {
  setSuspicion();
  services_.sound.playSE("suspicion1");
}

void RoundScene::redrawForDownSuspicion() {
  setSuspicion();
  services_.sound.playSE("suspicionDown");
}

void RoundScene::finishUpAnimationForSuspicion() {
  clip("upSuspicionAnime").setVisible(false);
  hideNoTouch();
}

void RoundScene::finishDownAnimationForSuspicion() {
  clip("downSuspicionAnime").setVisible(false);
  hideNoTouch();
}

// Starts the shaking from its first offset, even when one is still under way. play_loop does the
// moving, and the talk is not advanced.
void RoundScene::startStageQuake() {
  isQuakeStage = true;
  quakeCount = 0;
}

void RoundScene::showGlassItemView() {
  auto* view = addChild(rt::Library::current().create<GetItemView>("GetItemView"));
  view->setPosition(-100, -100);
  view->showGetItemViewWithImage("ItemLGlass");
  // Held weakly, because the view may be gone by the time closeGlassItemView asks for it.
  glassItemView_ = view->weak();
  advanceAndAct();
}

// The talk moves on whether or not the view still exists.
void RoundScene::closeGlassItemView() {
  if (auto* view = static_cast<GetItemView*>(glassItemView_.get())) view->closeView();
  advanceAndAct();
}

// Replaces the running talk with the first list under "Red". The entry that called the hook
// disappears with the old list, which is why afterAdvance works on a copy. With no such list the
// talk is empty and the meeting ends.
void RoundScene::setRoundSpeakObject() {
  const json& section = element(roundSpeakObjects, "Red", 0);
  talk().start(section.is_array() ? section : json::array(), true, "/Round/" + std::to_string(dayCount) + "/Red/0");
  child("speakFrameAnime").setVisible(true);
  advanceAndAct();
}

// ---- the end of a meeting -------------------------------------------------------------------------

void RoundScene::startSucceedAnimation() {
  auto& run = clip("succeedAnime");
  run.setVisible(true);
  run.gotoAndPlay(2);
  showNoTouch();
  // Raised after the shield so that the success run plays above it.
  raise(run);
  if (services_.ads.adsApproved()) services_.ads.ad_rectan_510->_reload_sec_over();
  services_.sound.playSE("succeed");
  isClear = true;
}

void RoundScene::finishSucceedAnimation() {
  clip("succeedAnime").setVisible(false);
  hideNoTouch();
  auto& result = clip("resultView");
  result.setVisible(true);
  raise(result);
  result.gotoAndPlay(2);
  // The division is done in whole numbers first: with 6 questions each bad choice costs 16, so 2
  // of them give 100 - 32 = 68. Each wrong item counts, also when it is the same question again.
  successValue = 100 - (100 / Pro::TOTAL_BATTLE_COUNT[size_t(dayCount)]) * badChoiceCount;
  child<rt::TextField>("resultView.suceedPer").setText(std::to_string(successValue) + "%");
  child<rt::TextField>("resultView.suspicionPer").setText(std::to_string(suspicionValue) + "%");
  services_.sound.stopFadeBGM(1000);
  int stamp = Pro::getScoreStamp(successValue, suspicionValue);
  clip("resultView.stamp.image").gotoAndStop(stamp);
  clip("resultView.stamp2.image").gotoAndStop(stamp);
  if (services_.ads.adsApproved()) {
    services_.ads.ad_rectan_510->_start(&child("resultView.ad"));
    child("resultView.adBack").setVisible(true);
  } else {
    child("resultView.adBack").setVisible(false);
  }
}

// The sound's name comes as the first argument of the frame script's call; a call without one is
// ignored.
void RoundScene::playResultSound(const rt::OperationArgs& args) {
  if (!args.empty()) services_.sound.playSE(args[0]);
}

// From here on the OK button answers; before that the result is still coming in.
void RoundScene::finishResultAnimation() { isResultShown_ = true; }

void RoundScene::onOKButtonForResultView() {
  if (!isResultShown_) return;
  isResultShown_ = false;
  auto& fade = clip("fadeBlack");
  fade.setVisible(true);
  raise(fade);
  fade.gotoAndPlay("fadeOutInBlack");
  // Tells middleAnimationForFadeBlack to open the epilogue at the black moment of this fade.
  toEpilogue_ = true;
  if (services_.ads.ad_rectan_510) services_.ads.ad_rectan_510->_stop();
  services_.sound.playSE("click");
}

// The first tap completes a text still being written; the next one saves the day and leaves.
void RoundScene::onEpilogue() {
  if (!epilogueReady_) return;
  isEndSpeak = false;
  if (epilogueWrite_->isStart()) {
    epilogueWrite_->textAllWrite();
    services_.sound.stopSE("speak");
    return;
  }
  // Cleared before saving, so that a further tap cannot record the day a second time.
  epilogueReady_ = false;
  SharedObjectManager& so = services_.saved;
  so.setDayCount(dayCount + 1);
  so.setClearDay(dayCount, true);
  // The result is stored under the day just played, although the saved day count already points to
  // the next one.
  so.setResultInfo(dayCount, Array{Value(successValue), Value(suspicionValue)});
  services_.session.timeOfDay = TimeStatus::DAY_TIME;
  // After the last playable day the count would be one too high, so it is put back and the story
  // goes to an ending instead of another morning.
  if (so.getDayCount() > Pro::MAX_DAYS - 1) {
    so.setDayCount(Pro::MAX_DAYS - 1);
    // Holding item 44 leads to ending 2, otherwise ending 1. In setItemList's numbering 44 is day
    // 5, first page, fourth slot.
    int ending = so.getItemList(44) ? 2 : 1;
    so.setEnding(ending);
    services_.scenes.toScene(EndingRequest::endingNo(ending));
  } else {
    // Another day follows: the last event is cleared, and the locks and rooms move on one stage
    // before the change of time is shown.
    so.setLastEventString("");
    so.increaseLockStatus();
    so.increaseRoomStatus();
    services_.scenes.toScene("ChangeTimeScene");
  }
}

// ---- frames and removal ---------------------------------------------------------------------------

void RoundScene::play_loop() {
  // The views are driven from here frame by frame. The table front comes last, so that it copies
  // the scale and position the background has in this same frame.
  choiceView_->play_loop();
  speakFrame().play_loop();
  epilogueWrite_->writeLoop();
  logView_->play_loop();
  charaSpeakView_->play_loop();
  header_->play_loop();
  if (isUpAnimation) {
    for (const char* c : {"back", "charaAnime"}) {
      rt::DisplayObject& o = child(c);
      o.setScaleX(o.scaleX() + ZOOM_STEP);
      o.setScaleY(o.scaleY() + ZOOM_STEP);
    }
  }
  popupView_->play_loop();
  // Tested after the popup's own step, so an entry put off by startUseItem is carried out in the
  // frame in which the closing ends.
  if (actAfterClose_ && popupView_->popupViewStatus != PopupViewStatus::CLOSE_ANIMATION) {
    actAfterClose_ = false;
    afterAdvance(false);  // the presentation has already followed the portrait
  }
  if (isQuakeStage) {
    ++quakeCount;
    // The count is raised before use, so the offsets run from index 1 to MAX_QUAKE_COUNT. The
    // frame after that puts the scene back at its base position.
    if (quakeCount <= MAX_QUAKE_COUNT) {
      setPosition(baseX_ + QUAKE_X[quakeCount], baseY_ + QUAKE_Y[quakeCount]);
    } else {
      setPosition(baseX_, baseY_);
      isQuakeStage = false;
    }
  }
  // Stops the writing sound when the epilogue has been written to its end without a tap.
  if (isEndSpeak && !epilogueWrite_->isStart()) {
    services_.sound.stopSE("speak");
    isEndSpeak = false;
  }
  placeTableFront();
}

// The lounge table's front is drawn again over the speaker's portrait, so the speaker sits behind the
// table: it follows the background's zoom and its pan under a change of portrait, and shows only while
// the background is the lounge it belongs to (alone, or with the members seated round it).
void RoundScene::placeTableFront() {
  auto& back = child<rt::Sprite>("back");
  rt::DisplayObject& front = child("tableFront");
  front.setPosition(back.x(), back.y());
  front.setScaleX(back.scaleX());
  front.setScaleY(back.scaleY());
  // An empty holder, or a first child that is not a clip, gives null; the name is then empty and
  // the table front is hidden.
  auto* picture = back.numChildren() ? dynamic_cast<rt::MovieClip*>(back.getChildAt(0)) : nullptr;
  static const std::string kNoSymbol;
  const std::string& name = picture && picture->symbol() ? picture->symbol()->name : kNoSymbol;
  front.setVisible(back.visible() && (name == "BgRound" || name == "BgRoundMeeting"));
}

// Ends the sounds, the ads and the connections to the frame loop and the taps, so that nothing
// calls a scene that has been left.
void RoundScene::_remove() {
  services_.ads._adStopAll();
  services_.sound.stopBGM();
  services_.sound.stopSEAll();
  unsubscribePlayLoop();
  services_.clicks.removeEventListenerAll(this);
  popupView_->_remove();
  // Ends the replay begun in _start, so that the current game's data is in use again.
  if (replaying_) {
    services_.saved.endReplay();
    replaying_ = false;
  }
}

}  // namespace qm
