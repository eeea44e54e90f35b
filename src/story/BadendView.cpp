/*
 * Runs a bad end in two typed stages, driven by flags that play_loop, called repeatedly, advances.
 * setEndStory starts the story and keeps its JSON entry; once that text is done, onClick sets the
 * timeline running. finishShowView, registered by name in the operation table, then types the
 * title from the kept entry, and play_loop adds the key sounds. Only when the title is done does a
 * tap leave the view.
 */
#include "story/BadendView.h"

#include "rules/Pro.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "story/TextColor.h"
#include "ui/MyClickManager.h"

namespace qm {

const std::vector<rt::NeededChild>& BadendView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"back", rt::NeededChild::Clip},
      {"storyTextMC.storyText", rt::NeededChild::Text},
      {"numberText"},
      {"numberText.bodyText", rt::NeededChild::Text},
  };
  return needs;
}

BadendView::BadendView(const Services& services) : MovieClip("BadendView"), services_(services) {
  // The timeline halts here until onClick sets it running again.
  addFrameScript(1, [this] { stop(); });
  storyTextWrite = std::make_unique<TextWrite>(&child<rt::TextField>("storyTextMC.storyText"));
  titleTextWrite = std::make_unique<TextWrite>(&child<rt::TextField>("numberText.bodyText"));
}

BadendView::~BadendView() = default;

const rt::OperationTable& BadendView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowView", &BadendView::finishShowView);
    return t;
  }();
  return table;
}

void BadendView::_ini() {
  services_.clicks.addEventListener(this, [this](rt::PointerEvent&) { onClick(); });
  services_.clicks.setDownBrightness(this, 0);
}

// dayCount and endNo index the story's arrays directly, so both count from 0 and must exist. The
// entry is copied into endObject because finishShowView needs its Value and Name later.
void BadendView::setEndStory(int dayCount, int endNo) {
  const auto& story = services_.rules.firstStoryObject;
  endObject = (*story)["Round"][dayCount]["End"][endNo];
  storyTextWrite->clearText();
  storyTextWrite->setWait("。", 18);
  storyTextWrite->setWait("」", 18);
  storyTextWrite->addText(endObject.value("Body", ""));
  storyTextWrite->writeStart();
  startText = true;
  auto& back = child<rt::Sprite>("back");
  back.removeChildren();
  std::string picture = "BadendImage" + std::to_string(endObject.value("Value", 0));
  // A missing Value reads as 0 and so asks for BadendImage0; the error gives the JSON path to
  // correct, such as /Round/2/End/1/Value.
  if (!rt::Library::current().find(picture))
    throw rt::ProgrammingError("bad end " + std::to_string(endNo) + " of day " + std::to_string(dayCount) +
                               " (/Round/" + std::to_string(dayCount) + "/End/" + std::to_string(endNo) +
                               "/Value) shows the picture '" + picture + "', which is not in the symbol library");
  back.addChild(rt::Library::current().instantiate(picture));
  titleTextWrite->clearText();
}

void BadendView::play_loop() {
  storyTextWrite->writeLoop();
  titleTextWrite->writeLoop();
  // Checked after writeLoop, so a tap counts as soon as the last character is out.
  if (startText && !storyTextWrite->isStart()) startText = false;
  if (startTitleText) {
    if (!titleTextWrite->isStart()) {
      startTitleText = false;
      isFinished = true;
    } else {
      ++keySoundCount;
      if (keySoundCount % KEYSOUND_INTERVAL == 0 && !silentKeyCounts.count(keySoundCount))
        services_.sound.playSE("key");
    }
  }
}

void BadendView::onClick() {
  if (startText) return;  // the story cannot be hurried
  if (isFinished) {
    SceneController& sc = services_.scenes;
    if (sc.getParkedScene())
      sc.returnToParked(false);
    else
      sc.toScene("GameoverScene", false);
  } else if (!startTitleText) {
    gotoAndPlay(1);
    play();
    // startTitleText is still false until finishShowView runs, so a second tap in between would
    // restart the timeline.
    services_.clicks.setClickFlg(this, false);
  }
}

// For "坏结局 No." the blank is the 4th character, giving {21}: bytes are skipped unless they begin a
// character.
std::set<int> BadendView::blankKeyCounts(const std::string& prefix) {
  // The key sound of the k-th character comes at count 7 × (k − 1); a blank is typed without one.
  std::set<int> counts;
  int k = 0;
  for (char c : prefix) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside one character
    ++k;
    if (c == ' ') counts.insert(KEYSOUND_INTERVAL * (k - 1));
  }
  return counts;
}

void BadendView::finishShowView() {
  services_.clicks.setClickFlg(this, true);
  startTitleText = true;
  const auto& story = *services_.rules.firstStoryObject;
  std::string prefix = DEFAULT_TITLE_PREFIX;
  if (story.is_object() && story.contains("BadendTitle") && story["BadendTitle"].is_string())
    prefix = story["BadendTitle"].get<std::string>();
  std::string title = prefix + std::to_string(endObject.value("Value", 0)) + "\r" + endObject.value("Name", "");
  // Only the prefix is scanned, so a blank in the end's Name keeps its sound.
  silentKeyCounts = blankKeyCounts(prefix);
  // The number comes with its "No." (a "No." alone on screen reads like a missing number).
  for (int i = 1; i <= 19; ++i) {
    titleTextWrite->setColor("No." + std::to_string(i), TextColor::RED);
    titleTextWrite->setKeepTogether("No." + std::to_string(i));
  }
  titleTextWrite->addText(title);
  // Typing speed and sound interval must stay equal, or the sounds drift from the characters.
  titleTextWrite->setWriteSpeed(KEYSOUND_INTERVAL);
  titleTextWrite->writeStart();
  child("numberText").setVisible(true);
  // Sounds the first character: keySoundCount starts at 1, so play_loop's first sound, at 7,
  // belongs to the second.
  services_.sound.playSE("key");
}

}  // namespace qm
