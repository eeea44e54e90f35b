#include "story/SpeakFrame.h"

#include <climits>

#include "game/Services.h"
#include "rules/Pro.h"
#include "runtime/display/HtmlText.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"

namespace qm {

using json = nlohmann::json;

namespace {
std::string textOf(const json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Numbers outside int read as -1, which every numbered list refuses by name; narrowing them would
// turn item 4294967297 into item 1.
int intOf(const json& e, const char* key) {
  auto it = e.find(key);
  if (it == e.end() || !it->is_number()) return 0;
  if (it->is_number_float()) {
    double d = it->get<double>();
    return d >= double(INT_MIN) && d <= double(INT_MAX) ? int(d) : -1;
  }
  if (it->is_number_unsigned()) return it->get<uint64_t>() <= uint64_t(INT_MAX) ? int(it->get<uint64_t>()) : -1;
  int64_t n = it->get<int64_t>();
  return n >= INT_MIN && n <= INT_MAX ? int(n) : -1;
}
bool has(const json& e, const char* key) { return e.is_object() && e.contains(key); }
}  // namespace

SpeakFrame::SpeakFrame() : MovieClip("SpeakFrame") {
  addFrameScript(1, [this] { stop(); });
  namePlate_ = &child<rt::MovieClip>("namePlate");
  nameText_ = &child<rt::TextField>("namePlate.nameText");
  bodyText_ = &child<rt::TextField>("bodyText");
  backImage_ = &child<rt::MovieClip>("back.backImage");
  speakTextWrite = std::make_unique<TextWrite>(bodyText_);
  nameText_->setMouseEnabled(false);
  bodyText_->setMouseEnabled(false);
  child("kamaboko").setMouseEnabled(false);
  game().myClickManager->addEventListener(&child("back.tweetButton"), [this](rt::PointerEvent&) { onTweetButton(); });
  for (const auto& [name, color] : Pro::NAME_COLOR_STRING) speakTextWrite->setColor(name, color);
}

SpeakFrame::~SpeakFrame() = default;

rt::DisplayObject& SpeakFrame::tapTarget() { return *backImage_; }

void SpeakFrame::setSequence(const json& sequence, bool fromFirst) {
  speakObjects.clear();
  if (fromFirst) speakObjects.emplace_back(json::object());
  if (sequence.is_array())
    for (const json& e : sequence) speakObjects.push_back(e);
}

void SpeakFrame::setTaps(bool on) { game().myClickManager->setClickFlg(backImage_, on); }

void SpeakFrame::replaceWithBranch(const json& e, const char* key) {
  json branch = has(e, key) ? e[key] : json::array();
  speakObjects.clear();
  if (branch.is_array())
    for (const json& x : branch) speakObjects.push_back(x);
}

bool SpeakFrame::endSequence() {
  if (!lastSE.empty()) {
    game().soundMaster->stopSE(lastSE);
    lastSE.clear();
  }
  return false;
}

bool SpeakFrame::shouldSetNextSpeakText(bool /*isStart*/) {
  if (speakTextWrite->isStart()) {
    speakTextWrite->textAllWrite();
    return true;
  }
  GameServices& main = game();
  SharedObjectManager& so = *main.soManager;
  if (!speakObjects.empty()) {
    const json& left = speakObjects.front();
    if (has(left, "SE") && left["SE"].is_string()) {
      lastSE = left["SE"].get<std::string>();
      if (lastSE != "shower") main.soundMaster->stopSE(lastSE);
    }
    speakObjects.erase(speakObjects.begin());
  }
  while (true) {
    if (speakObjects.empty()) return endSequence();
    const json e = speakObjects.front();  // a copy: branches replace the list it lives in
    textID = textOf(e, "ID");
    const std::string& id = textID;
    if (id == "UPI") {
      itemNo = intOf(e, "Item");
      gotItem = true;
      so.setItemInItemList(itemNo, true);
    } else if (id == "SI") {
      itemNo = intOf(e, "Value");
    } else if (id == "RS") {
      so.setRoomStatus(intOf(e, "Value"));
    } else if (id == "E") {
      int n = intOf(e, "Value");
      if (!so.getEventList(n)) {
        so.setEvent(n, true);
        int steps = 1;
        if (n == 47 && !so.getEventList(45))
          ++steps;
        else if (n == 49 && so.getGettingEnd(1))
          ++steps;
        for (int i = 0; i < steps; ++i) {
          so.incleaseRockRoomStatus();
          so.incleaseRoomStatus();
        }
      }
      finishedEvent = true;
      isReload = true;
      if (std::string log = textOf(e, "Log"); !log.empty()) so.setLastEventString(log);
    } else if (id == "I") {
      itemNo = intOf(e, "Item");
      gotItem = true;
      bool owned = so.getItemList(itemNo);
      replaceWithBranch(e, owned ? "Have" : "NoHave");
      so.setItemInItemList(itemNo, true);
      continue;
    } else if (id == "NER") {
      replaceWithBranch(e, so.getEventList(intOf(e, "Need")) ? "Have" : "NoHave");
      continue;
    } else if (id == "UIR" || id == "UISR") {
      needItemNo = intOf(e, "Need");
      if (so.getItemList(needItemNo)) {
        isNeedItem = true;
        replaceWithBranch(e, id == "UIR" ? "Have" : std::to_string(so.getUpdateItem(needItemNo)).c_str());
      } else {
        replaceWithBranch(e, "NoHave");
      }
      continue;
    } else if (id == "B") {
      replaceWithBranch(e, main.pro->isBranch ? "BattleRoot" : "AvoidRoot");
      continue;
    } else if (id == "BGM") {
      std::string name = textOf(e, "Name");
      if (name == "stop") {
        if (has(e, "Fade"))
          main.soundMaster->stopFadeBGM(1000);
        else
          main.soundMaster->stopBGM();
      } else {
        main.soundMaster->playBGM(name);
      }
      speakObjects.erase(speakObjects.begin());
      continue;
    } else if (id == "CBI" || id == "CBINT") {
      backgroundName = textOf(e, "Name");
      return true;
    } else if (id == "CCI" || id == "CCINT") {
      characterName = textOf(e, "Name");
      return true;
    } else if (id == "RF") {
      functionName = textOf(e, "Name");
      return true;
    } else if (id == "C" || id == "CR" || id == "UI") {
      return true;
    }
    show(e);
    return true;
  }
}

void SpeakFrame::show(const json& e) {
  GameServices& main = game();
  nameString = textOf(e, "Name");
  setSpeakerNameAndBack(nameString);
  speakTextWrite->clearText();
  speakTextWrite->addText(textOf(e, "Body"));
  speakTextWrite->setWriteSpeed(1);
  if (has(e, "Effect")) startEffect(textOf(e, "Effect"));
  if (has(e, "SE")) main.soundMaster->playSE(textOf(e, "SE"));
  if (has(e, "FontSize")) {
    const json& f = e["FontSize"];
    if (f.is_number())
      speakTextWrite->setFontSize(f.get<double>());
    else
      speakTextWrite->setDefaultFontSize();
  }
  speakTextWrite->writeStart();
  isInterval = true;
  intervalTime = MAX_INTERVAL;
  setTaps(false);
  main.soManager->setSpeakLog(nameString, textOf(e, "Body"));
  if (textID == "CRM") speakTextWrite->textAllWrite();
}

void SpeakFrame::setSpeakerNameAndBack(const std::string& name) {
  backImage_->gotoAndStop(std::min(6, backImage_->totalFrames()));
  if (name.empty()) {
    namePlate_->setVisible(false);
    return;
  }
  namePlate_->setVisible(true);
  auto it = Pro::NAME_COLOR.find(name);
  uint32_t color = it != Pro::NAME_COLOR.end() ? it->second : 0xFFFFFF;
  nameText_->setHtmlText("");
  nameText_->setText(name);
  rt::TextFormat f;
  f.color = color;
  nameText_->setTextFormat(f);
}

void SpeakFrame::startEffect(const std::string& effect) {
  if (effect == "SpeakFrameQuake")
    gotoAndPlay("SpeakFrameQuake");
  else if (effect == "SlowSpeak")
    speakTextWrite->setWriteSpeed(3);
}

void SpeakFrame::play_loop() {
  if (!isStopSpeaking) speakTextWrite->writeLoop();
  if (isInterval) {
    --intervalTime;
    if (intervalTime < 0) {
      intervalTime = MAX_INTERVAL;
      isInterval = false;
      setTaps(true);
    }
  }
}

void SpeakFrame::resetPropaty() { speakTextWrite->clearText(); }

void SpeakFrame::onTweetButton() {
  game().soundMaster->playSE("click");
  // Sharing arrives with the online services; the line to share is the log's last entry.
}

}  // namespace qm
