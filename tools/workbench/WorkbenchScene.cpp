/*
 * Builds one screen out of the story, choice, log, note, popup and scroll views, and wires its
 * buttons so that each can be tried by hand. The constructor looks up the children and fills in
 * their labels; _start then connects the clicks, starts the music and begins the talk. From there
 * a tap on the speech frame calls step, which pulls entries from talk_ until one is shown and then
 * updates the portrait. When the talk runs out it begins again from the opening. play_loop passes
 * the tick on to the views, and _remove undoes the subscriptions and stops the music.
 */
#include "WorkbenchScene.h"

#include "rules/Pro.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "sound/SoundMaster.h"
#include "story/TextIdentifier.h"
#include "ui/MyClickManager.h"

namespace qm {

WorkbenchScene::WorkbenchScene(const Services& services) : IFScene(kTypeName, "WorkbenchScene"), services_(services) {
  popupView_ = &child<PopupView>("popupView");
  speakFrame_ = &child<SpeakFrame>("speakFrame");
  // Talk takes a reference to the speech frame, so speakFrame_ has to be looked up first.
  talk_ = std::make_unique<Talk>(*speakFrame_, *this, *this);
  choiceView_ = &child<ChoiceView>("choiceView");
  logView_ = &child<LogView>("logPop.logView");
  charaPop_ = &child<rt::MovieClip>("charaSpeakPop");
  charaView_ = &charaPop_->child<CharaSpeakView>("charaSpeakView");
  for (int i = 1; i <= 3; ++i)
    child<rt::TextField>("btn" + std::to_string(i) + ".label").setText("按钮 " + std::to_string(i));
  child<rt::TextField>("popBtn.label").setText("打开弹窗");
  child<rt::TextField>("askBtn.label").setText("提个问题");
  child<rt::TextField>("logBtn.label").setText("对话记录");
  child<rt::TextField>("noteBtn.label").setText("笔记本");
  noteView_ = &child<NoteView>("notePop.noteView");
  child<rt::TextField>("pop.closeBtn.label").setText("关闭");
  auto& list = child<rt::Sprite>("list");
  for (int i = 0; i < 30; ++i) {
    auto line = rt::Library::current().instantiate("WbLine");
    // Rows are 46 apart and counted from zero: the first sits at 0 and is labelled 1, the
    // thirtieth sits at 1334 and is labelled 30.
    line->setY(i * 46);
    auto& sprite = static_cast<rt::Sprite&>(*line);
    sprite.child<rt::TextField>("text").setText("第 " + std::to_string(i + 1) + " 行 · 拖动可以滚动这份名单");
    list.addChild(std::move(line));
  }
}

WorkbenchScene::~WorkbenchScene() = default;

void WorkbenchScene::_start() {
  MyClickManager& clicks = services_.clicks;
  subscribePlayLoop();
  popupView_->_init(this, services_.clicks);
  auto& status = child<rt::TextField>("status");
  for (int i = 1; i <= 3; ++i) {
    rt::DisplayObject* b = &child("btn" + std::to_string(i));
    clicks.addEventListener(b, [this, &status, &clicks](rt::PointerEvent& e) {
      status.setText("按下了按钮 " + std::to_string(clicks.getKey(e)));
      services_.sound.playSE("click");
    });
    // The key is what the shared handler above reads back with getKey, so button 2 reports 2
    // without a handler of its own.
    clicks.setKey(b, i);
  }
  clicks.addEventListener(&child("popBtn"), [this](rt::PointerEvent&) {
    popupView_->pushNewView(&child<rt::MovieClip>("pop"));
    services_.sound.playSE("page");
  });
  clicks.addEventListener(&child("pop.closeBtn"), [this](rt::PointerEvent&) { popupView_->popView(); });
  choiceView_->_ini(this);
  logView_->_ini(popupView_);
  noteView_->_iniInResearch(popupView_);
  clicks.addEventListener(&child("noteBtn"), [this](rt::PointerEvent&) {
    services_.sound.playSE("page");
    noteView_->open();
  });
  clicks.addEventListener(&child("askBtn"), [this, &status](rt::PointerEvent&) {
    popupView_->pushNewView(choiceView_);
    // A fixed sample question: a leading string, three answers with a Body, and a last entry that
    // has a Value of 10 instead of a Body.
    choiceView_->showChoiceView(nlohmann::json::parse(
                                    R"(["选项",{"Body":"我在房间里","After":[]},{"Body":"我在书房","After":[]},
                                        {"Body":"我不记得了","After":[]},{"Value":10,"After":[]}])"),
                                true);
    choiceView_->finishCloseViewFunction = [&status] { status.setText("问题结束了"); };
  });
  clicks.addEventListener(&child("logBtn"), [this](rt::PointerEvent&) {
    popupView_->pushNewView(&child<rt::MovieClip>("logPop"));
    logView_->showLogView();
    services_.sound.playSE("click");
  });
  clicks.addEventListener(&speakFrame_->tapTarget(), [this](rt::PointerEvent&) {
    step();
    services_.sound.playSE("click");
  });
  clicks.setDownBrightness(&speakFrame_->tapTarget(), 0);

  child("list").setMask(&child("listMask"));
  scroll_ = std::make_unique<MyScroll>(&child<rt::Sprite>("list"));
  scroll_->toUseDepthMeter(services_.clicks, &child("knob"), &child("track"));
  scroll_->_start();
  services_.sound.playBGM("research");
  // Comes last because it shows the first line at once, which already uses the speech frame and
  // the portrait.
  restartStory();
}

void WorkbenchScene::restartStory() {
  const auto& story = services_.rules.firstStoryObject;
  // Without a story or an "Opening" entry the talk is never started and the rest of the screen
  // still works.
  if (!story || !story->contains("Opening")) return;
  talk_->start((*story)["Opening"], false, "/Opening");
  step();
}

// The workbench plays no pictures or scene operations: every silent code goes straight on.
void WorkbenchScene::step() {
  for (int guard = 0; guard < 1000; ++guard) {
    Talk::Step next = talk_->next();
    if (!next) {
      restartStory();
      return;
    }
    if (next.outcome == Talk::Outcome::Shown) {
      showSpeaker();
      return;
    }
  }
}

// The portrait above the frame follows the speaker, as the rooms and meetings do it.
void WorkbenchScene::showSpeaker() {
  // With no current entry an empty object stands in, so the lookups below fall back: emotion
  // becomes 1 and the mouth is left alone.
  const nlohmann::json e = talk_->entry() ? *talk_->entry() : nlohmann::json::object();
  int n = Pro::charaNumber(talk_->speaker());
  int emotion = e.is_object() && e.contains("Emotion") && e["Emotion"].is_number() ? e["Emotion"].get<int>() : 1;
  // Only numbers 1 to 6 have a portrait here; for any other speaker the previous portrait stays as
  // it was.
  if (n < 1 || n > 6) return;
  if (!charaView_->isShow) {
    charaPop_->gotoAndPlay(2);
    // Three cases: a hidden portrait is opened, one whose clip has reached its last frame replays
    // from frame 2 with the new image, and one still in mid-clip changes character without
    // restarting the clip.
    charaView_->startShowView(n, &child("back"), nullptr, emotion);
  } else if (charaPop_->currentFrame() == charaPop_->totalFrames()) {
    charaPop_->gotoAndPlay(2);
    charaView_->setCharaImage(n, emotion);
  } else {
    charaView_->startChangeChara(n, emotion);
  }
  if (e.is_object() && e.contains("Mouth") && e["Mouth"].is_number()) charaView_->setCharaMouth(e["Mouth"].get<int>());
}

void WorkbenchScene::onChoiceButton(rt::PointerEvent& e) { startCloseChoiceAnimation(services_.clicks.getKey(e)); }

void WorkbenchScene::startCloseChoiceAnimation(int selectNo) {
  // Numbers below 4 are answers and go on to the choice view; 4 or more means time ran out and
  // changes only the status text. So 2 reports the second answer, while 4 reports the timeout.
  if (selectNo < 4) choiceView_->onChoiceButton(selectNo);
  child<rt::TextField>("status").setText(selectNo < 4 ? "选了第 " + std::to_string(selectNo) + " 个回答" : "时间到了");
}

void WorkbenchScene::play_loop() {
  popupView_->play_loop();
  choiceView_->play_loop();
  logView_->play_loop();
  noteView_->play_loop();
  charaView_->play_loop();
  // scroll_ is made in _start, unlike the views, which the constructor sets; hence the test here
  // and in _remove.
  if (scroll_) scroll_->play_loop();
  speakFrame_->play_loop();
}

void WorkbenchScene::_remove() {
  unsubscribePlayLoop();
  services_.clicks.removeEventListenerAll(this);
  popupView_->_remove();
  logView_->_remove();
  if (scroll_) scroll_->_remove();
  services_.sound.stopBGM();
}

}  // namespace qm
