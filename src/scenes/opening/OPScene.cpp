/*
 * Steps a talk through the story's "Opening" and turns each entry's code into a picture change, a
 * fade or a named operation. Some steps finish at once and go straight on. Others hide the speak
 * frame, start an animation and resume from the operation that marks its end, and plain text waits
 * for a tap. Every way on goes through talk().next(), and when that reports the end the scene
 * leaves for the parked scene or the meeting.
 */
#include "scenes/opening/OPScene.h"

#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "runtime/library/Library.h"
#include "runtime/system/DebugLog.h"
#include "scenecontrol/SceneController.h"
#include "scenes/shared/VictimFall.h"
#include "sound/SoundMaster.h"
#include "store/MyFileObject.h"
#include "ui/MyClickManager.h"

namespace qm {

const std::vector<rt::NeededChild>& OPScene::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"speakFrame", rt::NeededChild::Clip},
      {"backAnime", rt::NeededChild::Clip},
      {"backAnime.image", rt::NeededChild::Clip},
      {"charaAnime", rt::NeededChild::Clip},
      {"charaAnime.image", rt::NeededChild::Clip},
      {"fadeBlack", rt::NeededChild::Clip},
      {"flashAnime", rt::NeededChild::Clip},
      {"allCharacter", rt::NeededChild::Clip},
      {"skipButton"},
  };
  return needs;
}

OPScene::OPScene(const Services& services) : IFScene(kTypeName, "OPScene"), services_(services) {
  speakFrame_ = &child<SpeakFrame>("speakFrame");
  // The talk takes the speak frame by reference, so the frame has to be looked up first.
  talk_ = std::make_unique<Talk>(*speakFrame_, *this, *this);
  child<rt::MovieClip>("backAnime").stop();
  for (const char* c : {"fadeBlack", "flashAnime", "charaAnime", "allCharacter"}) {
    auto& clip = child<rt::MovieClip>(c);
    clip.setVisible(false);
    clip.gotoAndStop(1);
  }
  speakFrame_->child("back.tweetButton").setVisible(false);
  speakFrame_->setY(speakFrame_->y() + services_.layoutShift);
  // "op" is stored by finishOpening(), so the button stays hidden until the opening has once been
  // tapped through to its end.
  child("skipButton").setVisible(services_.store.data.intOf("op") != 0);
  for (int i = 1; i <= 5; ++i) {
    auto* figure = dynamic_cast<rt::Sprite*>(child<rt::Sprite>("allCharacter").findPath("chara" + std::to_string(i)));
    // The mouths rest on frame 3, or on the last frame if there are fewer: a mouth of two frames
    // stops on 2. A figure or mouth that is not found is passed over.
    if (auto* mouth = figure ? dynamic_cast<rt::MovieClip*>(figure->getChildByName("mouth")) : nullptr)
      mouth->gotoAndStop(std::min(3, mouth->totalFrames()));
  }
}

const rt::OperationTable& OPScene::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("showSpeakFrame", &OPScene::showSpeakFrame);
    t.add("middleAnimationForFadeBlack", &OPScene::middleAnimationForFadeBlack);
    t.add("finishAnimationForFadeBlack", &OPScene::finishAnimationForFadeBlack);
    t.add("finishChangingCharacterImage", &OPScene::finishChangingCharacterImage);
    t.add("startVictimFall", &OPScene::startVictimFall);
    t.add("middleVictimFall", &OPScene::middleVictimFall);
    t.add("finishVictimFall", &OPScene::finishVictimFall);
    t.add("startAllCharacterImage", &OPScene::startAllCharacterImage);
    return t;
  }();
  return table;
}

// Prepares the talk but shows no text yet: the speak frame stays hidden until the showSpeakFrame
// operation reveals it and takes the first step from here. Without a story object or an "Opening"
// in it, the talk is not started.
void OPScene::_start() {
  services_.ads.footerAd->_start();
  MyClickManager& clicks = services_.clicks;
  subscribePlayLoop();
  clicks.addEventListener(&child("skipButton"), [this](rt::PointerEvent&) { onSkipButton(); });
  clicks.addEventListener(&speakFrame().tapTarget(), [this](rt::PointerEvent&) { onSpeakFrame(); });
  clicks.setDownBrightness(&speakFrame().tapTarget(), 0);
  child<rt::MovieClip>("backAnime").gotoAndPlay(1);
  child<rt::MovieClip>("backAnime").play();
  speakFrame().setVisible(false);
  const auto& story = services_.rules.firstStoryObject;
  if (story && story->contains("Opening")) talk().start((*story)["Opening"], false, "/Opening");
}

void OPScene::play_loop() { speakFrame().play_loop(); }

void OPScene::showSpeakFrame() {
  speakFrame().setVisible(true);
  goOn();
}

// An end reached here goes straight to leave(). Only a tap that finds the talk over passes through
// finishOpening().
void OPScene::goOn() {
  if (talk().next())
    act();
  else
    leave();
}

void OPScene::onSpeakFrame() {
  // A tap while text is still being typed is used up in completing it; the next tap moves on. One
  // entry can therefore take two taps.
  if (!talk().finishTyping()) {
    if (talk().next()) {
      act();
      talk().flashIfAsked();
    } else {
      finishOpening();
    }
  }
  // After the scene change, so that the click is heard over the next scene.
  services_.sound.playSE("click");
}

// The flag is set before the flush, and the flush comes before leave(), so the seen opening is
// written out before the scene changes.
void OPScene::finishOpening() {
  services_.store.data.set("op", Value(1));
  InterAdMC& inter = *services_.ads.interAdMC;
  inter.setSceneChangeOn(false);
  inter.setIdleOn(true);
  inter.setResumeOn(true);
  services_.store.flush();
  leave();
}

// A case either resumes by itself or leaves the talk waiting. The fade and the character picture
// go on from their finish operations, while the change without a fade calls goOn(), which comes
// back here for the next entry; three such entries in a row are all carried out within one call. A
// run operation has to see to its own continuation, as startAllCharacterImage() does. Other codes
// wait for a tap.
void OPScene::act() {
  using Id = TextIdentifier::Id;
  switch (talk().code()) {
    case Id::ChangeBackgroundImage: startChangingBackgroundImage(); break;
    case Id::ChangeBackgroundImageNoTime:
      setBackgroundImage();
      goOn();
      break;
    case Id::ChangeCharaImage: startChangingCharacterImage(); break;
    case Id::RunFunction: talk().runOperation(); break;
    default: break;
  }
}

// A parked scene means there is somewhere to return to, so it takes precedence over starting the
// meeting.
void OPScene::leave() {
  SceneController& sc = services_.scenes;
  if (sc.getParkedScene())
    sc.returnToParked(false);
  else
    sc.toScene(MeetingRequest{});
}

// Goes past finishOpening(), so skipping changes neither the stored flag nor the ad switches.
void OPScene::onSkipButton() {
  leave();
  services_.sound.playSE("click");
}

void OPScene::startChangingBackgroundImage() {
  auto& fade = child<rt::MovieClip>("fadeBlack");
  fade.setVisible(true);
  // The clip is already a child; adding it again brings it to the front, so that the black covers
  // the other pictures.
  addChild(&fade);
  fade.gotoAndPlay("fadeOutInBlack");
  speakFrame().setVisible(false);
}

void OPScene::middleAnimationForFadeBlack() {
  // The new picture goes in partway through the fade, so the old one stays until then. The check
  // keeps a fade played under any other code from changing the background.
  if (talk().code() == TextIdentifier::Id::ChangeBackgroundImage) setBackgroundImage();
}

void OPScene::finishAnimationForFadeBlack() {
  child("fadeBlack").setVisible(false);
  // Shown before the next step, not after it: if the next entry starts another fade or character
  // picture, that step hides the frame again and must have the last word.
  speakFrame().setVisible(true);
  goOn();
}

// Replaces whatever the holder's "image" contains. An empty symbol just leaves it empty. Only the
// background passes remember as true, so a character picture cannot take the place of the one the
// victim's fall works on.
void OPScene::fill(rt::MovieClip& holderClip, const std::string& symbol, bool remember) {
  auto& image = holderClip.child<rt::Sprite>("image");
  image.removeChildren();
  if (remember) backgroundImage = {};  // what was removed may live to the end of the tick
  if (symbol.empty()) return;
  rt::DisplayObject* pic = image.addChild(rt::Library::current().instantiate(symbol));
  if (remember) backgroundImage = pic->weak();
}

void OPScene::setBackgroundImage() {
  child("charaAnime").setVisible(false);
  auto& back = child<rt::MovieClip>("backAnime");
  // Rewinding ends any effect still running from the previous background. The clip then stays on
  // frame 1 unless the entry has an "Effect" that is a string and also a label of this clip.
  back.gotoAndStop(1);
  fill(back, talk().backgroundName(), true);
  if (const nlohmann::json* e = talk().entry())
    if (e->contains("Effect") && (*e)["Effect"].is_string() && back.hasLabel((*e)["Effect"]))
      back.gotoAndPlay((*e)["Effect"].get<std::string>());
}

void OPScene::startChangingCharacterImage() {
  auto& chara = child<rt::MovieClip>("charaAnime");
  chara.setVisible(true);
  chara.gotoAndPlay("ShowCharacterOp");
  speakFrame().setVisible(false);
  fill(chara, talk().characterName(), false);
}

// Takes the same step as goOn(), and also gives the entry its flash if it asks for one. The frame
// is shown first because act() may hide it again.
void OPScene::finishChangingCharacterImage() {
  speakFrame().setVisible(true);
  if (talk().next()) {
    act();
    talk().flashIfAsked();
  } else {
    leave();
  }
}

void OPScene::startVictimFall() {
  // The picture is null here if the background holder was left empty. The talk stays on this entry
  // until the callback shows the frame again and steps on.
  VictimFall::start(backgroundImage.get(), talk().backgroundName(), speakFrame(), "opening",
                    [this] { finishVictimFall(); });
}

void OPScene::middleVictimFall() { VictimFall::middle(services_.sound, child<rt::MovieClip>("backAnime")); }

void OPScene::finishVictimFall() {
  speakFrame().setVisible(true);
  goOn();
}

void OPScene::startAllCharacterImage() {
  auto& group = child<rt::MovieClip>("allCharacter");
  group.setVisible(true);
  group.gotoAndPlay(2);
  // Nothing waits for the group's animation: the talk goes on while it plays.
  goOn();
}

// Undoes what _start() set up and silences any music or effects the story left playing, so that no
// tap or loop call reaches a scene that has been taken down.
void OPScene::_remove() {
  services_.ads._adStopAll();
  unsubscribePlayLoop();
  services_.sound.stopBGM();
  services_.sound.stopSEAll();
  services_.clicks.removeEventListenerAll(this);
}

}  // namespace qm
