// The reader's settings page: reached from the pause menu and the settings popup, its arrows and
// switches change the settings (by tap and by key), the values survive a restart, and a focus
// return while a menu holds the game does not resume the game beneath it.
#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "app/FocusRing.h"
#include "app/KeyboardShortcuts.h"
#include "app/PauseMenu.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/system/Platform.h"
#include "sound/SoundMaster.h"
#include "store/ReaderSettings.h"
#include "views/ReaderSettingsPage.h"

namespace qm::test {
namespace {

using Row = ReaderSettingsPage::Row;
using Control = ReaderSettingsPage::Control;

// Starts each test on the title with the menu and the page closed. Most tests then go in through
// openFromMenu, the way a player does, and read the outcome from the settings, the page or the
// stage's frame rate.
struct ReaderSettingsPageTest : ::testing::Test {
  GameWorld w;
  void SetUp() override { w.untilStarted("TitleScene"); }
  // The full screen switch reaches the process's one platform: the next test starts windowed again.
  void TearDown() override { rt::Platform::current().setFullScreen(false); }
  // These three go through w.main at every call, so they also fit the game that stands after
  // w.restart(); a reference taken before the restart should not be used after it.
  PauseMenu& menu() { return w.main->keyboard->pauseMenu(); }
  ReaderSettingsPage& page() { return w.main->keyboard->readerPage(); }
  ReaderSettings& settings() { return *w.main->readerSettings; }
  // gtest's ASSERT returns only from this helper: a failure is recorded, but the calling test runs
  // on.
  void openFromMenu() {
    w.stage().keyDown("Escape");
    ASSERT_TRUE(menu().isOpen());
    ASSERT_TRUE(menu().button(PauseMenu::Choice::Settings).visible());
    ASSERT_TRUE(w.tap(menu().button(PauseMenu::Choice::Settings)));
    ASSERT_TRUE(page().isOpen());
  }
  // False both when the row has no such control and when the tap does not land, for instance
  // because something covers it.
  bool tapControl(Row r, Control c) {
    rt::DisplayObject* o = page().control(r, c);
    return o && w.tap(*o);
  }
};

TEST_F(ReaderSettingsPageTest, EachControlChangesItsSettingAndStopsAtTheEndsOfItsRange) {
  struct Case {
    Row row;
    Control control;
    int taps;
    const char* shown;
  };
  // Some rows tap past the end to show that the value stays there: a volume moves by 10 a tap, so
  // 12 taps down from 100 would give -20 and must show 0%, and one tap up from 100 stays at 100%.
  // For the speed, four taps down show the same as one. A switch tapped twice is back where it
  // began.
  const Case cases[] = {
      {Row::TextSpeed, Control::More, 1, "快"},
      {Row::TextSpeed, Control::More, 3, "瞬间"},
      {Row::TextSpeed, Control::Less, 1, "慢"},
      {Row::TextSpeed, Control::Less, 4, "慢"},
      {Row::AutoForward, Control::Switch, 1, "开"},
      {Row::AutoForward, Control::Switch, 2, "关"},
      {Row::AutoForwardDelay, Control::More, 2, "2.5 秒"},
      {Row::AutoForwardDelay, Control::Less, 9, "0.5 秒"},
      {Row::SkipRead, Control::Switch, 1, "开"},
      {Row::MusicVolume, Control::Less, 3, "70%"},
      {Row::MusicVolume, Control::More, 1, "100%"},
      {Row::EffectsVolume, Control::Less, 12, "0%"},
      {Row::SelfVoicing, Control::Switch, 1, "开"},
      {Row::FullScreen, Control::Switch, 1, "开"},
  };
  // Opened once for all the cases: the settings are then reset beneath the open page, so each tap
  // has to work from the reset value and not from what the page showed before.
  openFromMenu();
  for (const Case& c : cases) {
    // Each case from the defaults.
    settings().setTextSpeed(ReaderSettings::TextSpeed::Normal);
    settings().setAutoForward(false);
    settings().setAutoForwardDelayTenths(ReaderSettings::kDelayDefault);
    settings().setSkipRead(false);
    settings().setMusicVolume(100);
    settings().setEffectsVolume(100);
    settings().setSelfVoicing(false);
    settings().setFullScreen(false);
    // Every tap has to land, so an arrow must stay tappable even when the value is already at its
    // end.
    for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(tapControl(c.row, c.control)) << int(c.row);
    EXPECT_EQ(page().valueText(c.row), c.shown) << "row " << int(c.row) << " after " << c.taps << " taps";
  }
  EXPECT_EQ(page().control(Row::AutoForward, Control::Less), nullptr) << "a switch row has no arrows";
  EXPECT_EQ(page().control(Row::MusicVolume, Control::Switch), nullptr);
}

TEST_F(ReaderSettingsPageTest, TheSettingsChosenOnThePageAreThereAfterARestart) {
  openFromMenu();
  // Every row is moved off its default, so a value that was not stored would come back as the
  // default and be noticed.
  ASSERT_TRUE(tapControl(Row::TextSpeed, Control::More));
  ASSERT_TRUE(tapControl(Row::AutoForward, Control::Switch));
  ASSERT_TRUE(tapControl(Row::AutoForwardDelay, Control::More));
  ASSERT_TRUE(tapControl(Row::SkipRead, Control::Switch));
  ASSERT_TRUE(tapControl(Row::MusicVolume, Control::Less));
  // Two taps here against one for the music, giving 80 and 90, so that the two volumes cannot be
  // mistaken for each other after the restart.
  ASSERT_TRUE(tapControl(Row::EffectsVolume, Control::Less));
  ASSERT_TRUE(tapControl(Row::EffectsVolume, Control::Less));
  ASSERT_TRUE(tapControl(Row::SelfVoicing, Control::Switch));
  ASSERT_TRUE(tapControl(Row::FullScreen, Control::Switch));
  EXPECT_DOUBLE_EQ(w.main->soundMaster->musicVolume(), 0.9) << "the music volume applies at once";
  EXPECT_DOUBLE_EQ(w.main->soundMaster->effectsVolume(), 0.8);
  ASSERT_TRUE(w.tap(page().closeButton()));
  EXPECT_FALSE(page().isOpen());
  EXPECT_TRUE(menu().isOpen()) << "back to the menu the page was opened from";

  w.restart();
  w.untilStarted("TitleScene");
  // Fetched only now, from the restarted game.
  ReaderSettings& s = settings();
  EXPECT_EQ(s.textSpeed(), ReaderSettings::TextSpeed::Fast);
  EXPECT_TRUE(s.autoForward());
  EXPECT_EQ(s.autoForwardDelayTenths(), ReaderSettings::kDelayDefault + ReaderSettings::kDelayStep);
  EXPECT_TRUE(s.skipRead());
  EXPECT_EQ(s.musicVolume(), 90);
  EXPECT_EQ(s.effectsVolume(), 80);
  EXPECT_TRUE(s.selfVoicing());
  EXPECT_TRUE(s.fullScreen());
  EXPECT_DOUBLE_EQ(w.main->soundMaster->musicVolume(), 0.9) << "and the volumes apply from the start";
  EXPECT_DOUBLE_EQ(w.main->soundMaster->effectsVolume(), 0.8);
}

TEST_F(ReaderSettingsPageTest, KeysMoveTheHighlightAndTapTheHighlightedRowsControls) {
  openFromMenu();
  auto key = [&](const char* k) { w.stage().keyDown(k); };
  // No row is chosen first: this relies on the highlight starting on the top row.
  key("Right");  // text speed: faster
  EXPECT_EQ(settings().textSpeed(), ReaderSettings::TextSpeed::Fast);
  key("Down");
  EXPECT_EQ(page().highlighted(), Row::AutoForward);
  key("Space");
  EXPECT_TRUE(settings().autoForward());
  key("Up");
  key("Up");  // round to the last row
  EXPECT_EQ(page().highlighted(), Row::FullScreen);
  key("Enter");
  EXPECT_TRUE(settings().fullScreen());
  // Three rows up from the last one, past self-voicing and the effects volume, to the music
  // volume.
  key("Up");
  key("Up");
  key("Up");
  EXPECT_EQ(page().highlighted(), Row::MusicVolume);
  key("Left");
  EXPECT_EQ(settings().musicVolume(), 90);
  // Each Escape closes one layer: first the page, then the menu beneath it, and only then do the
  // frames run again.
  key("Escape");
  EXPECT_FALSE(page().isOpen());
  EXPECT_TRUE(menu().isOpen());
  key("Escape");
  EXPECT_FALSE(menu().isOpen());
  EXPECT_GT(w.stage().frameRate(), 0);
}

// Tab walks the page's controls with the focus ring; the row highlight follows it, and the ring's
// press is the control's own tap.
TEST_F(ReaderSettingsPageTest, TheFocusRingWalksThePageAndTheHighlightFollowsIt) {
  openFromMenu();
  FocusRing* ring = w.main->keyboard->focusRing();
  ASSERT_NE(ring, nullptr);
  std::vector<rt::DisplayObject*> walked;
  // Tab goes control by control, not row by row: the first two stops are the two arrows of the
  // text speed row, the third the switch in the next row.
  for (int i = 0; i < 3; ++i) {
    w.stage().keyDown("Tab");
    ASSERT_TRUE(ring->shown());
    walked.push_back(ring->focused());
  }
  EXPECT_EQ(walked[0], page().control(Row::TextSpeed, Control::Less)) << "in reading order, from the top";
  EXPECT_EQ(walked[1], page().control(Row::TextSpeed, Control::More));
  EXPECT_EQ(walked[2], page().control(Row::AutoForward, Control::Switch));
  EXPECT_EQ(page().highlighted(), Row::AutoForward);
  w.stage().keyDown("Enter");
  EXPECT_TRUE(settings().autoForward()) << "the ring's press taps the switch";
  // The move starts from the row the ring had reached, so the highlight goes from AutoForward to
  // the row below and not back to the top.
  w.stage().keyDown("Down");
  EXPECT_FALSE(ring->shown()) << "the page's own keys put the ring away";
  EXPECT_EQ(page().highlighted(), Row::AutoForwardDelay);
}

TEST_F(ReaderSettingsPageTest, ThePageCoversTheMenuAndTheGameStaysStillUntilBothClose) {
  openFromMenu();
  EXPECT_EQ(w.stage().frameRate(), 0);
  // Who holds the game decides who lets it go: as the menu was there first, closing the page must
  // not start the frames.
  EXPECT_FALSE(page().heldGame()) << "the menu holds the game; the page leaves it to the menu";
  EXPECT_FALSE(w.tap(menu().button(PauseMenu::Choice::Resume))) << "the page covers the menu's buttons";
  ASSERT_TRUE(w.tap(page().closeButton()));
  EXPECT_EQ(w.stage().frameRate(), 0) << "the menu still holds the game";
  ASSERT_TRUE(w.tap(menu().button(PauseMenu::Choice::Resume)));
  EXPECT_GT(w.stage().frameRate(), 0);
  // Opened on its own (as the settings popup does), the page holds the game itself.
  ASSERT_TRUE(page().open());
  // With no menu beneath, the page is the holder, and closing it is enough to start the frames
  // again.
  EXPECT_TRUE(page().heldGame());
  EXPECT_EQ(w.stage().frameRate(), 0);
  ASSERT_TRUE(w.tap(page().closeButton()));
  EXPECT_GT(w.stage().frameRate(), 0);
}

// The window's focus lost and found again under a menu: the game resumes when the menu closes.
TEST_F(ReaderSettingsPageTest, AFocusReturnUnderAMenuResumesOnlyWhenTheMenuCloses) {
  struct Case {
    const char* how;
    bool withPage;
  };
  // Each pass ends with everything closed and the game running, which is where the next one
  // begins.
  for (const Case& c : {Case{"the pause menu", false}, Case{"the settings page over it", true}}) {
    w.stage().keyDown("Escape");
    ASSERT_TRUE(menu().isOpen()) << c.how;
    if (c.withPage) {
      ASSERT_TRUE(w.tap(menu().button(PauseMenu::Choice::Settings)));
    }
    w.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
    // One minute, far below the 900 seconds that count as a long absence, so the same scene has to
    // go on.
    w.clock.advanceMs(60'000);
    w.stage().dispatchLifecycle(rt::Event::ACTIVATE);
    EXPECT_EQ(w.main->suspendedFlag, 1) << c.how << ": the resume waits under the menu";
    EXPECT_EQ(w.stage().frameRate(), 0) << c.how;
    if (c.withPage) {
      // With the page on top this Escape closes only the page; the menu still holds the resume
      // back until the one below.
      w.stage().keyDown("Escape");
      EXPECT_FALSE(page().isOpen());
      EXPECT_EQ(w.main->suspendedFlag, 1) << c.how << ": the menu is still open";
    }
    w.stage().keyDown("Escape");
    EXPECT_FALSE(menu().isOpen());
    EXPECT_EQ(w.main->suspendedFlag, 0) << c.how << ": resumed once the menu closed";
    EXPECT_GT(w.stage().frameRate(), 0) << c.how;
    EXPECT_EQ(w.main->sceneController->getStartClass(), "TitleScene");
  }
}

TEST_F(ReaderSettingsPageTest, ALongAbsenceUnderTheMenuStillReturnsToTheTitleAtOnce) {
  // Another scene is needed first: from the title, a return to the title could not be seen.
  w.main->sceneController->toScene("ResearchScene");
  w.untilStarted("ResearchScene", 600);
  w.stage().keyDown("Escape");
  ASSERT_TRUE(menu().isOpen());
  w.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
  // 16 minutes are 960 seconds, past the limit of 900. The resume does not wait for the player
  // here: the menu is closed for them and the suspend ends with the event itself, before a frame
  // has run.
  w.clock.advanceMs(16 * 60 * 1000.0);
  w.stage().dispatchLifecycle(rt::Event::ACTIVATE);
  EXPECT_FALSE(menu().isOpen());
  EXPECT_EQ(w.main->suspendedFlag, 0);
  w.untilStarted("TitleScene");
}

}  // namespace
}  // namespace qm::test
