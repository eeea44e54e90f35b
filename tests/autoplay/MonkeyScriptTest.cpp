// The monkey's script: a player's kinds of input only, as long as asked, the same for the same seed.
#include <gmock/gmock.h>

#include <map>

#include "autoplay/MonkeyScript.h"
#include "runtime/input/InputScript.h"

namespace qm::test {
namespace {

using Kind = rt::InputScript::Command::Kind;

TEST(MonkeyScript, PlaysAsLongAsAskedWithTapsKeysAndAbsencesTheSameForTheSameSeed) {
  for (uint32_t seed : {1u, 7u, 123456u}) {
    SCOPED_TRACE(seed);
    std::string text = MonkeyScript::write(seed, 20'000);
    EXPECT_EQ(text, MonkeyScript::write(seed, 20'000));
    EXPECT_NE(text, MonkeyScript::write(seed + 1, 20'000));
    rt::InputScript script;
    ASSERT_TRUE(script.parse(text, "monkey").ok());
    std::map<Kind, int> kinds;
    long frames = 0;
    for (const auto& c : script.commands()) {
      ++kinds[c.kind];
      if (c.kind == Kind::Wait) frames += c.frames;
      if (c.kind == Kind::TapXY) {
        EXPECT_TRUE(c.x >= 0 && c.x < 640 && c.y >= 0 && c.y < 960) << c.text;
      }
    }
    EXPECT_GE(frames, 20'000);
    EXPECT_LT(frames, 20'000 + 48 + 5);  // the last wait may run over, an absence's wait with it
    EXPECT_GT(kinds[Kind::TapXY], kinds[Kind::Key]);
    EXPECT_GT(kinds[Kind::Key], 0);
    EXPECT_GT(kinds[Kind::Suspend], 0);
    EXPECT_EQ(kinds[Kind::Suspend], kinds[Kind::Resume]);
    // Nothing a player could not do: no path taps, no screenshots, no scene waits, no quit.
    for (Kind k : {Kind::Tap, Kind::Shot, Kind::Until, Kind::Quit}) EXPECT_EQ(kinds[k], 0);
  }
}

// What keeps it playing: Esc only between a tap (which puts the focus ring away) and a press (which
// resumes the pause menu Esc may have opened), no key that writes into the player's folders, and the
// ring's walks over the live controls each ending in a press.
TEST(MonkeyScript, LeavesNoMenuOpenSavesNoPicturesAndPressesTheControlsItWalksTo) {
  for (uint32_t seed : {1u, 7u, 123456u}) {
    SCOPED_TRACE(seed);
    rt::InputScript script;
    ASSERT_TRUE(script.parse(MonkeyScript::write(seed, 20'000), "monkey").ok());
    const auto& c = script.commands();
    int escapes = 0, walks = 0, pads = 0;
    for (size_t i = 0; i < c.size(); ++i) {
      if (c[i].kind == Kind::Key && c[i].arg == "Escape") {
        ++escapes;
        ASSERT_TRUE(i > 0 && i + 1 < c.size());
        EXPECT_EQ(c[i - 1].kind, Kind::TapXY) << c[i - 1].line;
        EXPECT_TRUE(c[i + 1].kind == Kind::Key && c[i + 1].arg == "Space") << c[i + 1].text;
      }
      for (const char* picture : {"S", "F12", "Shift+S", "Shift+F12"})
        EXPECT_FALSE(c[i].kind == Kind::Key && c[i].arg == picture) << c[i].line;
      bool moves = (c[i].kind == Kind::Key && (c[i].arg == "Tab" || c[i].arg == "Shift+Tab")) ||
                   (c[i].kind == Kind::Pad && c[i].arg != "a");
      if (c[i].kind == Kind::Pad) ++pads;
      if (moves && i + 1 < c.size()) {
        const auto& next = c[i + 1];
        bool more = (next.kind == Kind::Key && (next.arg == "Tab" || next.arg == "Shift+Tab")) ||
                    (next.kind == Kind::Pad && next.arg != "a");
        bool press = (next.kind == Kind::Key && next.arg == "Enter") || (next.kind == Kind::Pad && next.arg == "a");
        EXPECT_TRUE(more || press) << next.line << ": " << next.text;
        if (press) ++walks;
      }
    }
    EXPECT_GT(escapes, 0);
    EXPECT_GT(pads, 0);
    // Walks to a control are a good share of what it does (more than one command in fifty), beside
    // the taps anywhere.
    EXPECT_GT(walks * 50, int(c.size()));
  }
}

}  // namespace
}  // namespace qm::test
