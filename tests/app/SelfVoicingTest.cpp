// Reading aloud through a recording back end: what is said, in order, as a player meets a morning's
// lines, a timed question and the focus ring, and the switch itself said aloud.
#include <gmock/gmock.h>

#include <functional>

#include "../common/GameWorld.h"
#include "../scenes/HouseWorld.h"
#include "MeetingFixture.h"
#include "app/FocusRing.h"
#include "app/KeyboardShortcuts.h"
#include "app/SelfVoicing.h"
#include "rules/Pro.h"
#include "runtime/display/TextField.h"
#include "runtime/speech/RecordingSpeech.h"
#include "runtime/system/Platform.h"
#include "scenecontrol/SceneRequests.h"
#include "scenes/research/ResearchScene.h"
#include "scenes/round/RoundScene.h"
#include "store/ReaderSettings.h"
#include "store/SharedObjectManager.h"
#include "story/ChoiceView.h"
#include "story/SpeakFrame.h"
#include "ui/PopupView.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct SelfVoicingTest : MeetingFixture {
  std::vector<std::string>* said = nullptr;
  SelfVoicing& voicing() { return w.main->keyboard->selfVoicing(); }

  void SetUp() override {
    auto recording = std::make_unique<rt::RecordingSpeech>();
    said = &recording->said;
    voicing().useSpeech(std::move(recording));
  }
  // The next line on show, read from the story entry as the player sees it.
  std::string next() {
    w.tick(8);
    frame().speakTextWrite->textAllWrite();
    EXPECT_TRUE(w.tapSoon(frame().tapTarget(), 400));
    return shownLine();
  }
  std::string shownLine() {
    std::string body = frame().speakObjects.front().value("Body", "");
    for (char& c : body)
      if (c == '\n') c = ' ';
    return frame().nameString.empty() ? body : frame().nameString + "：" + body;
  }
};

// Off by default: nothing is said, but Shift+C still copies the line on show.
TEST_F(SelfVoicingTest, OffByDefaultYetTheLineOnShowCanBeCopied) {
  EXPECT_FALSE(voicing().on());
  EXPECT_FALSE(voicing().visible()) << "no mark while off";
  start(2, false);
  auto& card = round().child("startDayAnime");
  until([&] { return reachable(card); });
  ASSERT_TRUE(w.tapSoon(card, 10));
  until([&] { return frame().visible() && reachable(frame().tapTarget()); });
  std::string line = shownLine();
  ASSERT_FALSE(line.empty());
  EXPECT_TRUE(said->empty());
  w.stage().keyDown("Shift+C");
  EXPECT_EQ(rt::Platform::current().clipboardText(), line);
  EXPECT_TRUE(said->empty()) << "copying says nothing";
}

// V says the switch; then each line (speaker first), the answers of a question and the focused
// control's label are said in the order they come, and after V again nothing more.
TEST_F(SelfVoicingTest, WhatIsShownIsSaidInOrderWhileItIsOn) {
  w.stage().keyDown("V");
  EXPECT_TRUE(w.main->readerSettings->selfVoicing()) << "the reader setting is the switch";
  EXPECT_TRUE(voicing().visible());
  start(1, true);
  until([&] { return frame().visible() && !frame().speakObjects.empty(); });
  std::vector<std::string> lines = {shownLine()};
  for (int i = 0; i < 60 && frame().textID != "CR"; ++i) {
    lines.push_back(next());
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(frame().textID, "CR");
  until([&] { return choices().isStartStopwatch; });
  const nlohmann::json& asked = choices().choiceObjects;
  std::string answers = "选项：1，" + asked[1].value("Body", "") + "；2，" + asked[2].value("Body", "") + "；3，" +
                        asked[3].value("Body", "");
  w.stage().keyDown("Tab");
  w.shot("self_voicing_question");
  ASSERT_TRUE(w.main->keyboard->focusRing()->shown());
  std::string label = w.main->keyboard->focusRing()->label();
  EXPECT_FALSE(label.empty());
  EXPECT_THAT(answers, HasSubstr("1，" + label)) << "the ring is on the first answer";
  w.stage().keyDown("V");
  EXPECT_FALSE(voicing().visible());
  w.stage().keyDown("Tab");  // off: the new focus is not said

  std::vector<std::string> expected = {SelfVoicing::kOnSaid};
  for (const std::string& l : lines)
    if (expected.back() != l) expected.push_back(l);
  expected.push_back(answers);
  expected.push_back(label);
  expected.push_back(SelfVoicing::kOffSaid);
  // Lines the frame shows twice in a row (a reload) are said each time: compare without repeats.
  std::vector<std::string> heard;
  for (const std::string& s : *said)
    if (heard.empty() || heard.back() != s) heard.push_back(s);
  EXPECT_EQ(heard, expected);
  EXPECT_FALSE(lines.empty());
}

// The settings page's switch and V are one: either way the switch is said and the mark follows.
TEST_F(SelfVoicingTest, TheSettingsSwitchIsTheSameSwitch) {
  ReaderSettings& settings = *w.main->readerSettings;
  settings.setSelfVoicing(true);
  EXPECT_TRUE(voicing().visible());
  w.stage().keyDown("V");
  EXPECT_FALSE(settings.selfVoicing());
  settings.setSelfVoicing(true);
  settings.setSelfVoicing(true);  // no change, nothing said
  // Losing the focus silences it, as it does the game's sound.
  w.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
  w.stage().dispatchLifecycle(rt::Event::ACTIVATE);
  EXPECT_THAT(*said, ElementsAre(SelfVoicing::kOnSaid, SelfVoicing::kOffSaid, SelfVoicing::kOnSaid, "(stop)"));
}

// A popup that names an item says its name after the lines that led to it; the notebook's empty
// detail, which names nothing yet, says nothing.
TEST(SelfVoicingPopups, APopupSaysTheItemItNames) {
  HouseWorld h;
  auto recording = std::make_unique<rt::RecordingSpeech>();
  std::vector<std::string>& heard = recording->said;
  h.w.main->keyboard->selfVoicing().useSpeech(std::move(recording));
  h.w.main->readerSettings->setSelfVoicing(true);
  h.setDay(1, 0);
  auto& map = h.enter<ResearchScene>("ResearchScene");
  ASSERT_TRUE(h.tap(map.child("noteButton")));
  h.w.tick(30);
  ASSERT_EQ(map.child<PopupView>("popupView").viewQueue.size(), 1u);
  EXPECT_THAT(heard, ElementsAre(SelfVoicing::kOnSaid)) << "the empty detail names nothing";
  ASSERT_TRUE(h.tap(map.child("notePop.noteView.closeButton")));
  h.w.tick(30);
  ASSERT_TRUE(h.tap(map.child("floor3Button")));
  h.w.tick(27);
  ASSERT_TRUE(h.tap(map.child("mapFloor3.roomButton3_1")));
  h.w.untilStarted("RoomScene");
  h.w.tick(20);
  auto* room = static_cast<IFScene*>(h.sc().getStartScene());
  ASSERT_TRUE(h.tap(room->child("back.backImage.item1")));
  auto& frame = room->child<SpeakFrame>("speakFrame");
  auto lineOnShow = [&] {
    std::string body = frame.speakObjects.empty() ? "" : frame.speakObjects.front().value("Body", "");
    return frame.nameString.empty() ? body : frame.nameString + "：" + body;
  };
  std::vector<std::string> lines = {lineOnShow()};
  for (int i = 0; i < 3; ++i) {
    h.next(frame);
    if (i < 2) lines.push_back(lineOnShow());
  }
  h.w.tick(14);
  auto& name = room->child<rt::TextField>("getKeyPop.getKeyView.keyDetailAria.detailTitle");
  ASSERT_FALSE(name.text().empty());
  std::vector<std::string> expected = {SelfVoicing::kOnSaid};
  expected.insert(expected.end(), lines.begin(), lines.end());
  expected.push_back(name.text());
  EXPECT_EQ(heard, expected) << "the key's name after the lines that found it";
}

}  // namespace
}  // namespace qm::test
