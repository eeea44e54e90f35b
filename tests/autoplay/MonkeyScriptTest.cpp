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

}  // namespace
}  // namespace qm::test
