/*
 * Gathers text from three sources: talk lines pushed in by Talk, focus labels passed to focused(),
 * and a scan of the current scene on each frame for questions and popups. All of it goes through
 * offer(), which remembers the newest text for the clipboard and speaks it if the setting is on.
 * Switching runs through the settings: toggle() just writes the value, and the subscription brings
 * the change back to update the mark and announce it.
 */
#include "app/SelfVoicing.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/library/SymbolDef.h"
#include "runtime/speech/Speech.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/Platform.h"
#include "scenecontrol/IFScene.h"
#include "scenecontrol/SceneController.h"
#include "store/ReaderSettings.h"
#include "story/ChoiceView.h"
#include "story/SpeakFrame.h"
#include "story/TextWrite.h"
#include "ui/PopupView.h"

namespace qm {

namespace {
constexpr double kMarkWidth = 62, kMarkHeight = 28;

// The name a popup gives its item: the title of an item's or a key's detail.
const rt::TextField* itemTitle(const rt::DisplayObject& obj) {
  // A hidden object rules out its whole subtree, so a title inside a closed panel is not found.
  if (!obj.visible()) return nullptr;
  if (const auto* field = dynamic_cast<const rt::TextField*>(&obj))
    // A detail waiting for its item shows dashes: nothing is named yet.
    return (obj.name() == "titleText" || obj.name() == "detailTitle") &&
                   field->text().find_first_not_of("- ") != std::string::npos
               ? field
               : nullptr;
  // Children are searched depth first in list order, and the first match wins.
  if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&obj))
    for (const rt::DisplayObject* child : sprite->children())
      if (const rt::TextField* t = itemTitle(*child)) return t;
  return nullptr;
}
}  // namespace

SelfVoicing::SelfVoicing(rt::Stage& stage, SceneController& scenes, ReaderSettings& settings,
                         std::unique_ptr<rt::Speech> speech)
    : stage_(stage), scenes_(scenes), settings_(settings), speech_(std::move(speech)) {
  setName("selfVoicingMark");
  setMouseEnabled(false);
  setMouseChildren(false);
  // A small tag in the top right corner, beside the header's buttons, while lines are read aloud.
  auto* back = addChild(std::make_unique<rt::Shape>());
  back->graphics().beginFill(0x1a1020, 0.78);
  back->graphics().lineStyle(2, 0xf2d88a, 0.9);
  back->graphics().drawRoundRect(0, 0, kMarkWidth, kMarkHeight, 14);
  back->graphics().endFill();
  rt::TextFieldDef d;
  d.width = kMarkWidth;
  d.height = kMarkHeight;
  d.size = 15;
  d.color = 0xf2d88a;
  d.align = "center";
  auto* label = addChild(std::make_unique<rt::TextField>(d));
  label->setPosition(0, 4);
  label->setText("朗读中");
  setPosition(stage_.stageWidth() - kMarkWidth - 6, 6);
  // Taken before subscribing, so a game that starts with the setting on shows the mark without
  // announcing a switch.
  wasOn_ = settings_.selfVoicing();
  setVisible(wasOn_);
  subscription_ = settings_.subscribe([this](ReaderSettings::Setting s) {
    if (s == ReaderSettings::Setting::SelfVoicing) settingChanged();
  });
  frame_ = stage_.addFrameListener([this] { watch(); });
  // Away from the game, it falls silent with the game's own sound.
  deactivate_ = stage_.addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) { speech_->stop(); });
  Talk::addWatcher(this);
}

SelfVoicing::~SelfVoicing() {
  // Talk, the stage and the settings each hold a way back to this object; all four registrations
  // made in the constructor are undone here.
  Talk::removeWatcher(this);
  stage_.removeFrameListener(frame_);
  stage_.removeEventListener(deactivate_);
  subscription_.end();
}

bool SelfVoicing::on() const { return settings_.selfVoicing(); }

void SelfVoicing::toggle() { settings_.setSelfVoicing(!settings_.selfVoicing()); }

// The new back end must not be null, since speech_ is used without a check when speaking and on
// losing focus. current_ is kept, so copying still works after the change.
void SelfVoicing::useSpeech(std::unique_ptr<rt::Speech> speech) { speech_ = std::move(speech); }

void SelfVoicing::settingChanged() {
  bool nowOn = settings_.selfVoicing();
  // A notification that leaves the value as it was announces nothing.
  if (nowOn == wasOn_) return;
  wasOn_ = nowOn;
  setVisible(nowOn);
  if (nowOn && parent() == &stage_) stage_.addChild(this);  // above what came since
  // Said either way: the player who cannot see the mark hears the switch.
  speech_->say(nowOn ? kOnSaid : kOffSaid);
}

bool SelfVoicing::copyToClipboard() {
  if (current_.empty()) return false;
  bool ok = rt::Platform::current().setClipboardText(current_);
  if (!ok) rt::DebugLog::write("self-voicing: the clipboard did not take the text");
  return ok;
}

void SelfVoicing::offer(std::string text) {
  // Empty text leaves the previous text in place for copying. Storing comes before the on() test
  // so that copying works with the voice off.
  if (text.empty()) return;
  current_ = std::move(text);
  if (on()) speech_->say(current_);
}

void SelfVoicing::focused(const std::string& label) { offer(label); }

void SelfVoicing::lineShown(const Talk& talk, bool) {
  std::string line;
  for (const std::string& c : talk.frame().speakTextWrite->retArray) line += c == TextWrite::BREAK_MARK ? " " : c;
  if (line.empty()) return;
  offer(talk.speaker().empty() ? line : talk.speaker() + "：" + line);
}

void SelfVoicing::watch() {
  IFScene* scene = scenes_.getStartScene();
  if (!scene) return;
  // A question: its answers, once each time it is asked.
  auto* choices = dynamic_cast<ChoiceView*>(scene->getChildByName("choiceView"));
  // The address of the choices stands for the question being asked. It turns null once the view is
  // hidden or an answer is chosen, so the same question asked again later is read again.
  const void* asked = choices && choices->visible() && !choices->isSelected ? &choices->choiceObjects : nullptr;
  if (asked != choicesSeen_) {
    choicesSeen_ = asked;
    if (asked && choices->choiceObjects.is_array()) {
      std::string said = "选项：";
      int n = 0;
      // Counting starts at element 1, and n counts just the entries with a string Body, so the
      // spoken numbers have no gaps: if elements 1 and 3 qualify, they are read as 1 and 2.
      for (size_t i = 1; i < choices->choiceObjects.size(); ++i) {
        const auto& c = choices->choiceObjects[i];
        if (!c.is_object() || !c.contains("Body") || !c["Body"].is_string()) continue;
        if (n > 0) said += "；";
        ++n;
        said += std::to_string(n) + "，" + c["Body"].get<std::string>();
      }
      if (n > 0) offer(said);
    }
  }
  // A popup that names an item.
  auto* stack = dynamic_cast<PopupView*>(scene->getChildByName("popupView"));
  // The back of the queue is the popup on top. Closing it uncovers the one below, which counts as
  // a change, so that one's title is offered again.
  const void* top = stack && !stack->viewQueue.empty() ? stack->viewQueue.back() : nullptr;
  if (top != popupSeen_) {
    popupSeen_ = top;
    if (top)
      if (const rt::TextField* title = itemTitle(*stack->viewQueue.back())) offer(title->text());
  }
}

}  // namespace qm
