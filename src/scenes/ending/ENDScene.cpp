/*
 * Plays one of the endings as a tapped-through story sequence, or hands a bad end to badendView,
 * and then leaves for the waiting scene or the title. For an ending, _start() loads the sequence
 * into the talk; a step goes through advance(), which moves the talk on, lets act() carry out the
 * entry's code and lets afterStep() apply its effects. Fades, portrait entrances, choices and
 * popups return before they are finished, and a named operation or a stored callback picks the
 * story up again. The counter steps_ ties this together: it must rise before a call to
 * talk().next(), because act() compares it to learn whether the talk has moved on beneath it.
 */
#include "scenes/ending/ENDScene.h"

#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "runtime/library/Library.h"
#include "runtime/system/DebugLog.h"
#include "scenecontrol/SceneController.h"
#include "scenes/shared/VictimFall.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "story/BadendView.h"
#include "story/CharaSpeakView.h"
#include "story/ChoiceView.h"
#include "story/TextIdentifier.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "ui/PopupViewStatus.h"
#include "views/GetItemView.h"
#include "views/GetKeyView.h"
#include "views/ItemDetailView.h"
#include "views/UseItemView.h"

namespace qm {

// Paths are dotted from the scene. Names the code drives through clip() are listed as Clip;
// okButton, noTouchView and skipButton need no timeline control and carry no kind. A child newly
// used through clip() belongs here as Clip too.
const std::vector<rt::NeededChild>& ENDScene::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"backAnime", rt::NeededChild::Clip},
      {"backAnime.image", rt::NeededChild::Clip},
      {"charaAnime", rt::NeededChild::Clip},
      {"charaSpeakPop", rt::NeededChild::Clip},
      {"charaSpeakPop.charaSpeakView", rt::NeededChild::Clip},
      {"speakFrame", rt::NeededChild::Clip},
      {"popupView", rt::NeededChild::Clip},
      {"choiceView", rt::NeededChild::Clip},
      {"getItemView", rt::NeededChild::Clip},
      {"getKeyPop", rt::NeededChild::Clip},
      {"getKeyPop.getKeyView", rt::NeededChild::Clip},
      {"useItemPop", rt::NeededChild::Clip},
      {"useItemPop.useItemView", rt::NeededChild::Clip},
      {"itemDetailPop", rt::NeededChild::Clip},
      {"itemDetailPop.itemDetailView", rt::NeededChild::Clip},
      {"badendView", rt::NeededChild::Clip},
      {"endingPop", rt::NeededChild::Clip},
      {"endingPop.endingView.okButton"},
      {"finishEnd1", rt::NeededChild::Clip},
      {"finishEnd2", rt::NeededChild::Clip},
      {"fadeBlack", rt::NeededChild::Clip},
      {"flashAnime", rt::NeededChild::Clip},
      {"noTouchView"},
      {"skipButton"},
  };
  return needs;
}

ENDScene::ENDScene(const Services& services, const EndingRequest& request)
    : IFScene(kTypeName, "ENDScene"), services_(services), request_(request) {
  speakFrame_ = &child<SpeakFrame>("speakFrame");
  // The talk is built on the speak frame, so speakFrame_ has to be bound first. The view pointers
  // around it are non-owning links to children of this scene.
  talk_ = std::make_unique<Talk>(*speakFrame_, *this, *this);
  popupView_ = &child<PopupView>("popupView");
  choiceView_ = &child<ChoiceView>("choiceView");
  charaView_ = &child<CharaSpeakView>("charaSpeakPop.charaSpeakView");
  badendView_ = &child<BadendView>("badendView");
  getItemView_ = &child<GetItemView>("getItemView");
  getKeyView_ = &child<GetKeyView>("getKeyPop.getKeyView");
  useItemView_ = &child<UseItemView>("useItemPop.useItemView");
  itemDetailView_ = &child<ItemDetailView>("itemDetailPop.itemDetailView");
  popupView_->_init(this, services_.clicks);
  popupView_->setGoOnControl(&child("getKeyPop.getKeyView.closeButton"));
  choiceView_->_ini(this);
  useItemView_->_ini();
  itemDetailView_->_ini(popupView_);
  getKeyView_->_ini();
  badendView_->_ini();
  clip("backAnime").stop();
  // These clips are hidden and held on frame 1, so none of their timelines runs before a story
  // step shows it.
  for (const char* c : {"fadeBlack", "charaSpeakPop", "getItemView", "choiceView", "itemDetailPop", "useItemPop",
                        "getKeyPop", "flashAnime", "badendView", "endingPop", "finishEnd1", "finishEnd2"}) {
    clip(c).setVisible(false);
    clip(c).gotoAndStop(1);
  }
  speakFrame_->child("back.tweetButton").setVisible(false);
  for (const char* c : {"charaAnime", "noTouchView", "popupView"}) child(c).setVisible(false);
  clip("charaAnime").gotoAndStop(1);
  speakFrame_->setY(speakFrame_->y() + services_.layoutShift);
}

ENDScene::~ENDScene() = default;

const rt::OperationTable& ENDScene::operationTable() {
  // Starts from the MovieClip table and adds this scene's operations, once, on the first call. The
  // strings are the lookup keys: a method can be renamed freely, but a changed key no longer
  // matches whoever asks for the operation by name.
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("middleAnimationForFadeBlack", &ENDScene::middleAnimationForFadeBlack);
    t.add("finishAnimationForFadeBlack", &ENDScene::finishAnimationForFadeBlack);
    t.add("finishFadeCharaAnime", &ENDScene::finishFadeCharaAnime);
    t.add("finishShowEnd", &ENDScene::finishShowEnd);
    t.add("startVictimFall", &ENDScene::startVictimFall);
    t.add("middleVictimFall", &ENDScene::middleVictimFall);
    t.add("finishVictimFall", &ENDScene::finishVictimFall);
    t.add("showSpeakFrame", &ENDScene::showSpeakFrame);
    t.add("startCharaVisible", &ENDScene::startCharaVisible);
    t.add("endingPopTouchesOff", &ENDScene::endingPopTouchesOff);
    t.add("endingPopTouchesOn", &ENDScene::endingPopTouchesOn);
    t.add("onCloseButtonForPopup", &ENDScene::onCloseButtonForPopup);
    return t;
  }();
  return table;
}

std::vector<rt::DisplayObject*> ENDScene::goOnControls() {
  return {&child("endingPop.endingView.okButton"), &child("finishEnd1"), &child("finishEnd2")};
}

void ENDScene::_start() {
  services_.ads.footerAd->_start();
  MyClickManager& clicks = services_.clicks;
  const Pro& pro = services_.rules;
  subscribePlayLoop();
  clicks.addEventListener(&child("skipButton"), [this](rt::PointerEvent&) { onSkipButton(); });
  clicks.addEventListener(&speakFrame().tapTarget(), [this](rt::PointerEvent&) { onSpeakFrame(); });
  clicks.setDownBrightness(&speakFrame().tapTarget(), 0);
  clicks.addEventListener(&child("endingPop.endingView.okButton"), [this](rt::PointerEvent&) { onOKButton(); });
  for (const char* c : {"finishEnd1", "finishEnd2"}) {
    clicks.addEventListener(&child(c), [this](rt::PointerEvent&) { onFinishEnd(); });
    clicks.setDownBrightness(&child(c), 0);
    // The final pictures ignore taps until finishShowEnd() turns their clicks on, so a tap during
    // their animation does not leave the scene.
    clicks.setClickFlg(&child(c), false);
  }
  // Opened from the archive over a waiting scene: a replay, which hands nothing into the current game.
  if (services_.scenes.getParkedScene() && !services_.saved.isReplaying()) {
    services_.saved.beginReplay();
    // Remembers that this scene opened the replay, so _remove() ends that one and leaves alone a
    // replay that was already running.
    replaying_ = true;
  }
  if (request_.isEnding) {
    // The sequence is found by ending number: ending 2 is read from "/Ending/2". A missing story,
    // path or array there is treated as a programming error, not as an empty ending.
    nlohmann::json::json_pointer where("/Ending/" + std::to_string(request_.ending));
    const auto& story = pro.firstStoryObject;
    if (!story || !story->contains(where) || !(*story)[where].is_array())
      throw rt::ProgrammingError("the ending scene: the story has no sequence at " + where.to_string());
    talk().start((*story)[where], false, where.to_string());
    // From here to afterStep() this is advance() written out for the first entry; an empty
    // sequence goes straight to the final picture.
    ++steps_;
    if (!talk().next()) {
      showFinalPicture();
    } else if (act()) {
      afterStep();
    }
    // Skipping is offered only for an ending already recorded as reached; the first time through,
    // the button stays hidden.
    child("skipButton").setVisible(services_.saved.getGettingEnd(request_.ending));
  } else {
    // The table is indexed by the bad end's number itself, with no minus one: bad end 3 of day 2
    // is 3 + 3 * (2 - 1) = 6 and reads element 6. An index past the table throws from at().
    int bgm = Pro::badendBGM.at(size_t(request_.badEndNumber()));
    services_.sound.playBGM("badend" + std::to_string(bgm));
    badendView().setVisible(true);
    badendView().setEndStory(request_.badEndDay, request_.badEnd);
  }
}

void ENDScene::play_loop() {
  speakFrame().play_loop();
  // The background grows by ZOOM_STEP a pass for as long as a portrait entrance runs, from
  // startCharaView() until finishFadeCharaAnime().
  if (isUpAnimation) child("backAnime").setScale(child("backAnime").scaleX() + ZOOM_STEP);
  choiceView_->play_loop();
  popupView_->play_loop();
  charaView_->play_loop();
  badendView().play_loop();
  // Opens the grid that act() had to put off. The test comes after popupView_ has had its turn, so
  // a close that ends during that turn is seen in the same pass.
  if (itemChoicePending_ && popupView_->popupViewStatus != PopupViewStatus::CLOSE_ANIMATION) openItemChoice();
}

// May be null when no entry is on hand, so callers test the pointer before reading a field.
const nlohmann::json* ENDScene::entryOnHand() const { return talk_->entry(); }

void ENDScene::onSpeakFrame() {
  // The first tap on a line still being typed only completes it; a tap on a complete line moves
  // the story on.
  if (!talk().finishTyping()) advance();
  services_.sound.playSE("click");
}

// Moves the story one entry on. When act() reports that the talk went further by itself,
// afterStep() is skipped, since the nested step has already dealt with the newer entry.
void ENDScene::advance() {
  ++steps_;
  if (!talk().next()) {
    showFinalPicture();
    return;
  }
  if (act()) afterStep();
}

// Carries out the current entry's code and returns true if that entry is still the current one.
// With steps_ at 7, an untimed background change calls advance(), steps_ becomes 8 and the result
// is false. Codes without a branch do nothing and return true.
bool ENDScene::act() {
  using Id = TextIdentifier::Id;
  const Id id = talk().code();
  long before = steps_;
  if (id == Id::ChangeBackgroundImage) {
    // Returns at once: the picture changes in middleAnimationForFadeBlack(), and
    // finishAnimationForFadeBlack() takes the next step.
    startLongFade();
  } else if (id == Id::ChangeBackgroundImageNoTime) {
    setBackgroundImage();
    advance();
  } else if (id == Id::RunFunction) {
    talk().runOperation();
  } else if (id == Id::ChoicesInRoom) {
    popupView_->pushNewView(choiceView_);
    // Kept as a copy because two later steps need it: startCloseChoiceAnimation() reads the chosen
    // answer's follow-up from it, and ChoiceEnd may put the whole question back into the talk.
    choiceObject = talk().entries().front();
    choiceView_->showChoiceView(choiceObject.value("Choices", nlohmann::json::array()), false);
    choiceView_->finishCloseViewFunction = [this] { finishCloseChoiceView(); };
  } else if (id == Id::ShowItem) {
    getItemView_->setVisible(true);
    getItemView_->showGetItemView(talk().itemNo());
  } else if (id == Id::CloseItem) {
    getItemView_->closeView();
  } else if (id == Id::ChoiceEnd) {
    const nlohmann::json* e = entryOnHand();
    bool succeed = e && e->contains("Succeed") && (*e)["Succeed"] == true;
    // Unless the entry carries Succeed as exactly true, the last question is inserted right behind
    // this entry, so the following step asks it again. Without an earlier question there is
    // nothing to insert.
    if (!succeed && !choiceObject.is_null()) talk().insertAfterCurrent({choiceObject});
  } else if (id == Id::GetItem) {
    // The story waits on this popup: onCloseButtonForPopup() starts its closing and
    // finishCloseGetKeyView() takes the next step. Item 51 is given whatever the entry holds.
    popupView_->pushNewView(&clip("getKeyPop"));
    getKeyView_->showGetKeyView(51);
    services_.saved.setItemInItemList(51, true);
    talk().showWhole();
  } else if (id == Id::UseItem) {
    // Asked again straight after a wrong item, the stack is still closing the detail and would take
    // the new grid with it: the grid opens once the stack has closed.
    if (popupView_->popupViewStatus == PopupViewStatus::CLOSE_ANIMATION)
      itemChoicePending_ = true;
    else
      openItemChoice();
  }
  return steps_ == before;
}

void ENDScene::afterStep() {
  const nlohmann::json* e = entryOnHand();
  // The switch is applied before startCharaView() runs below, so an entry that turns portraits on
  // can already bring in its own speaker, and one that turns them off brings in none.
  if (e && e->contains("SwitchShowChara") && (*e)["SwitchShowChara"] == true)
    enableShowCharacter = !enableShowCharacter;
  if (e && e->value("Effect", nlohmann::json()) == "VisibleCharacter") startCharaVisible();
  talk().flashIfAsked();
  startCharaView();
}

// Serves both the timed background change and the way out after a first ending; showPopup tells
// middleAnimationForFadeBlack() which of the two is running.
void ENDScene::startLongFade() {
  auto& fade = clip("fadeBlack");
  fade.setVisible(true);
  addChild(&fade);
  fade.gotoAndPlay("fadeOutInBlack");
  speakFrame().setVisible(false);
}

void ENDScene::setBackgroundImage() {
  auto& back = clip("backAnime");
  back.gotoAndStop(1);
  auto& image = back.child<rt::Sprite>("image");
  image.removeChildren();
  // The handle is weak because the image sprite holds the picture. It is cleared here so that an
  // entry without a background name leaves no link to the old one.
  backgroundImage_ = {};
  const std::string& name = talk().backgroundName();
  if (!name.empty()) backgroundImage_ = image.addChild(rt::Library::current().instantiate(name))->weak();
  const nlohmann::json* e = entryOnHand();
  // Effect is played only when backAnime has a label of that name; other values, such as one meant
  // for afterStep(), pass through here without harm.
  if (e && e->contains("Effect") && (*e)["Effect"].is_string() && back.hasLabel((*e)["Effect"]))
    back.gotoAndPlay((*e)["Effect"].get<std::string>());
}

void ENDScene::middleAnimationForFadeBlack() {
  // The leaving fade comes after the talk has ended, whatever code it stopped on last.
  if (showPopup) {
    // Stopping the fade halfway keeps the screen covered behind the popup, and the story step at
    // the end of the fade is not taken.
    clip("fadeBlack").stop();
    auto& pop = clip("endingPop");
    pop.setVisible(true);
    pop.gotoAndPlay(2);
    addChild(&pop);
  } else if (talk().code() == TextIdentifier::Id::ChangeBackgroundImage) {
    setBackgroundImage();
    auto& holder = clip("charaSpeakPop");
    // The portrait is put away under cover. With isShow false, the next speaker gets the full
    // entrance again instead of a change of face, and the zoom left by the last entrance is undone
    // below.
    holder.gotoAndStop(holder.totalFrames());
    charaSpeakView().isShow = false;
    auto& back = child("backAnime");
    back.setScale(1);
    back.setX(320);
    back.setY(480);
  }
}

// Takes the step that follows a timed background change. It calls the talk directly rather than
// advance(): act() runs here for ShowItem and CloseItem, which leave the talk where it is, so
// afterStep() can follow in either case.
void ENDScene::finishAnimationForFadeBlack() {
  child("fadeBlack").setVisible(false);
  speakFrame().setVisible(true);
  ++steps_;
  if (Talk::Step step = talk().next(); !step) {
    showFinalPicture();
    return;
  } else if (step.code == TextIdentifier::Id::ShowItem || step.code == TextIdentifier::Id::CloseItem) {
    act();
  }
  afterStep();
}

void ENDScene::startCharaView() {
  if (!enableShowCharacter) return;
  // Only a shown entry has a speaker: a code the scene carries out (a fade, a question) leaves the
  // last speaker's name in the frame, and an entrance then would step past it.
  if (TextIdentifier::kindOf(talk().code()) == TextIdentifier::Kind::SceneAct) return;
  int speaker = Pro::charaNumber(talk().speaker());
  // Portraits exist for numbers 1 to 6; for other speakers the line appears and the portrait stays
  // as it was.
  if (speaker < 1 || speaker > 6) return;
  const nlohmann::json* e = entryOnHand();
  int emotion = e && e->contains("Emotion") && (*e)["Emotion"].is_number_integer() ? (*e)["Emotion"].get<int>() : 1;
  auto& holder = clip("charaSpeakPop");
  if (charaSpeakView().isShow) {
    // On its last frame the holder is replayed from frame 2 with the new face set directly; on an
    // earlier frame the view itself changes from one face to the other.
    if (holder.currentFrame() == holder.totalFrames()) {
      holder.gotoAndPlay(2);
      charaSpeakView().setCharaImage(speaker, emotion);
    } else {
      charaSpeakView().startChangeChara(speaker, emotion);
    }
    return;
  }
  // First half of an entrance: touches are blocked, the frame is hidden and typing is held, so the
  // line does not run on unseen. finishFadeCharaAnime() does the second half, and
  // finishShowSpeakFrame() lifts the block.
  auto& block = child("noTouchView");
  block.setVisible(true);
  addChild(&block);
  clip("charaAnime").gotoAndPlay(2);
  isUpAnimation = true;
  if (talk().isTyping()) talk().holdTyping(true);
  speakFrame().setVisible(false);
}

void ENDScene::finishFadeCharaAnime() {
  auto& block = child("noTouchView");
  block.setVisible(true);
  addChild(&block);
  auto& holder = clip("charaSpeakPop");
  holder.setVisible(true);
  holder.gotoAndPlay(2);
  // The held line is completed, so it stands whole when the portrait opens. A line already complete
  // is not stepped past: the player has not read it yet.
  talk().finishTyping();
  int speaker = Pro::charaNumber(talk().speaker());
  const nlohmann::json* e = entryOnHand();
  int emotion = e && e->contains("Emotion") && (*e)["Emotion"].is_number_integer() ? (*e)["Emotion"].get<int>() : 1;
  charaSpeakView().startShowView(
      speaker, &child("backAnime"), [this] { finishShowSpeakFrame(); }, emotion);
  // Ends the zoom but keeps the size reached; the scale returns to 1 at the next timed background
  // change.
  isUpAnimation = false;
  speakFrame().setVisible(true);
  child("charaAnime").setVisible(false);
  talk().holdTyping(false);
}

void ENDScene::finishShowSpeakFrame() {
  child("noTouchView").setVisible(false);
  speakFrame().setVisible(true);
}

void ENDScene::startCharaVisible() {
  auto& holder = clip("charaSpeakPop");
  // Plays on from the frame after the current one, for example from 11 when resting on 10 of 20.
  // On the last frame there is nothing left to play, so nothing happens.
  if (holder.currentFrame() < holder.totalFrames()) holder.gotoAndPlay(holder.currentFrame() + 1);
}

void ENDScene::onChoiceButton(rt::PointerEvent& e) { startCloseChoiceAnimation(services_.clicks.getKey(e)); }

void ENDScene::startCloseChoiceAnimation(int selectNo) {
  if (selectNo < 4) choiceView_->onChoiceButton(selectNo);
  const auto& choices = choiceObject.value("Choices", nlohmann::json::array());
  // Answers count from 1 and index the array directly, so element 0 is never chosen: an array of
  // three accepts 1 and 2. Other numbers add nothing to the talk.
  if (selectNo < 1 || size_t(selectNo) >= choices.size()) return;
  const auto& after = choices[size_t(selectNo)].value("After", nlohmann::json::array());
  // The answer's follow-up is only queued here; finishCloseChoiceView() steps into it once the
  // choice view has closed.
  if (after.is_array()) talk().insertAfterCurrent(std::vector<nlohmann::json>(after.begin(), after.end()));
}

void ENDScene::finishCloseChoiceView() {
  // Cleared before the step, because advance() can open another choice at once and store a new
  // callback, which a later clear would wipe out.
  choiceView_->finishCloseViewFunction = nullptr;
  advance();
  // Read after the step, so Version and the item number belong to the entry just reached, not to
  // the choice.
  const nlohmann::json* e = entryOnHand();
  if (e && e->contains("Version") && (*e)["Version"].is_number_integer()) {
    itemVersion = (*e)["Version"].get<int>();
    if (itemVersion > 0) services_.saved.setUpdateItem(itemVersion, talk().itemNo());
  }
}

void ENDScene::onCloseButtonForPopup() {
  services_.sound.playSE("click");
  services_.ads.ad_rectan_420->_stop();
  services_.ads.ad_feed_420->_stop();
  // Set before popView(), so the callback is in place however soon the closing ends.
  popupView_->finishAnimationFunction = [this] { finishCloseGetKeyView(); };
  popupView_->popView(true);
}

void ENDScene::finishCloseGetKeyView() {
  // Cleared first, as the step may open another popup that needs this slot.
  popupView_->finishAnimationFunction = nullptr;
  advance();
}

void ENDScene::openItemChoice() {
  itemChoicePending_ = false;
  popupView_->pushNewView(&clip("useItemPop"));
  useItemView_->showUseItemView(true);
}

void ENDScene::onItemButton(int k) {
  // Slots are numbered within a day, ten to a day: slot 3 on day 2 is item 3 + 10 * (2 - 1) = 13.
  // A slot out of range or an item the player does not hold is ignored.
  int itemNo = k + 10 * (dayCount - 1);
  if (k < 1 || k > Pro::MAX_ITEM_COUNT || !services_.saved.getItemList(itemNo)) return;
  popupView_->pushNewView(&clip("itemDetailPop"));
  itemDetailView_->showView(itemNo);
  popupView_->finishAnimationFunction = [this] { useItemView_->finishCloseBeforePopup(); };
  services_.sound.playSE("choice");
}

void ENDScene::onUseItemButton() {
  if (popupView_->popupViewStatus == PopupViewStatus::CLOSE_ANIMATION) return;  // decided already
  services_.sound.playSE("click");
  if (services_.ads.ad_feed_470) services_.ads.ad_feed_470->_stop();
  useItemView_->child("logButton").setVisible(false);
  itemDetailView_->child("logButton").setVisible(false);
  // Replaces the callback stored by onItemButton(). That is how a use differs from simply closing
  // the detail: the closing now ends in itemDetailView_->finishClosePopup() instead of the grid's
  // finishCloseBeforePopup().
  popupView_->finishAnimationFunction = [this] { itemDetailView_->finishClosePopup(); };
  popupView_->popView();
}

void ENDScene::startUseItem(int itemNo) {
  const nlohmann::json* on = entryOnHand();
  if (!on) return;
  const nlohmann::json question = *on;  // a copy: the splice below moves the list it lives in
  // Replies are stored in the question under the item number as text, so item 13 looks for the
  // field "13".
  std::string key = std::to_string(itemNo);
  if (question.contains(key) && question[key].is_array()) {
    const auto& reply = question[key];
    talk().insertAfterCurrent(std::vector<nlohmann::json>(reply.begin(), reply.end()));
  } else {
    // No reply for this item: a wrong answer. The question is asked again (after the story's words for
    // a wrong item, when it has them) instead of leaving the player with nothing to tap.
    std::vector<nlohmann::json> more;
    if (question.contains("Excepting") && question["Excepting"].is_array())
      more.assign(question["Excepting"].begin(), question["Excepting"].end());
    // The question goes last, behind any words for a wrong item: two such lines make three
    // inserted entries, the third asking again.
    more.push_back(question);
    talk().insertAfterCurrent(more);
  }
  ++steps_;
  if (!talk().next()) {
    showFinalPicture();
    return;
  }
  act();
  talk().flashIfAsked();
}

void ENDScene::showFinalPicture() {
  auto& pic = clip("finishEnd" + std::to_string(request_.ending));
  pic.setVisible(true);
  pic.gotoAndPlay(1);
  pic.play();
}

// Turns on clicks for both pictures; the one not in use is still hidden, so there is no need to
// tell them apart.
void ENDScene::finishShowEnd() {
  for (const char* c : {"finishEnd1", "finishEnd2"}) services_.clicks.setClickFlg(&child(c), true);
}

void ENDScene::onSkipButton() { transitionNextScene(); }

void ENDScene::onFinishEnd() { transitionNextScene(); }

// Common way out for the skip button and the final picture. The waiting scene is tested first, so
// an ending watched from the archive goes back there and is not recorded.
void ENDScene::transitionNextScene() {
  SceneController& sc = services_.scenes;
  if (sc.getParkedScene()) {
    sc.returnToParked(true);
  } else if (request_.isEnding && !services_.saved.getGettingEnd(request_.ending)) {
    services_.saved.setGettingEnd(request_.ending, true);
    showPopup = true;
    // The ending has just been recorded, so another tap would fall into the last branch and go to
    // the title past the popup. Turning off the pictures and hiding the skip button prevents that.
    for (const char* c : {"finishEnd1", "finishEnd2"}) services_.clicks.setClickFlg(&child(c), false);
    child("skipButton").setVisible(false);
    startLongFade();
  } else {
    sc.toScene("TitleScene");
  }
}

void ENDScene::endingPopTouchesOff() {
  // Both switches are needed: the first covers the popup itself, the second the button inside it.
  clip("endingPop").setMouseEnabled(false);
  clip("endingPop").setMouseChildren(false);
}

void ENDScene::endingPopTouchesOn() {
  clip("endingPop").setMouseEnabled(true);
  clip("endingPop").setMouseChildren(true);
}

void ENDScene::onOKButton() {
  services_.sound.playSE("click");
  services_.scenes.toScene("TitleScene");
}

void ENDScene::startVictimFall() {
  // The end of the fall arrives through this callback and not from the caller, so the story stays
  // on the current entry until finishVictimFall() steps it on.
  VictimFall::start(backgroundImage_.get(), talk().backgroundName(), speakFrame(), "ending",
                    [this] { finishVictimFall(); });
}

void ENDScene::middleVictimFall() { VictimFall::middle(services_.sound, clip("backAnime")); }

void ENDScene::finishVictimFall() {
  speakFrame().setVisible(true);
  advance();
}

void ENDScene::showSpeakFrame() {
  speakFrame().setVisible(true);
  advance();
}

void ENDScene::_remove() {
  services_.ads._adStopAll();
  // The scene can stay on screen while the cover closes. Without its loop and, below, its
  // listeners, a put-off item grid cannot open and no tap can start a second change.
  unsubscribePlayLoop();
  services_.sound.stopBGM();
  services_.sound.stopSEAll();
  popupView_->_remove();
  services_.clicks.removeEventListenerAll(this);
  if (replaying_) {
    services_.saved.endReplay();
    // Cleared so that a repeated _remove() does not end a replay twice.
    replaying_ = false;
  }
}

}  // namespace qm
