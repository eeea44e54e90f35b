/*
 * Checks how the viewer splits its command line into its own options and the rest, with a table of
 * argument lists and expected fields. The point is --frames: with --sheet it selects frames for
 * the sheet, without it the flag and its value pass on in rest.
 */
#include <gmock/gmock.h>

#include "ViewerCommandLine.h"

namespace qm::test {
namespace {

TEST(ViewerCommandLine, TakesItsOwnFlagsAndLeavesTheGamesFramesAlone) {
  struct Case {
    std::vector<std::string> args;
    std::string symbol, sheet, frames;
    bool labels;
    std::vector<std::string> rest;
    std::string error;
  };
  // The third case puts --frames before --sheet, so its meaning cannot be settled until the whole
  // line is known.
  const std::vector<Case> cases = {
      {{"--symbol", "SpeakFrame", "--scale", "1"}, "SpeakFrame", "", "", false, {"--scale", "1"}, ""},
      {{"--symbol", "A", "--sheet", "a.png", "--frames", "1,3-4"}, "A", "a.png", "1,3-4", false, {}, ""},
      {{"--frames", "open", "--sheet", "a.png", "--symbol", "A"}, "A", "a.png", "open", false, {}, ""},
      {{"--symbol", "A", "--headless", "--frames", "10"}, "A", "", "", false, {"--headless", "--frames", "10"}, ""},
      {{"--symbol", "A", "--sheet", "a.png", "--labels"}, "A", "a.png", "", true, {}, ""},
      {{"--sheet", "a.png"}, "", "a.png", "", false, {}, "--sheet needs --symbol NAME"},
      {{"--symbol", "A", "--labels"}, "A", "", "", true, {}, "--labels goes with --sheet FILE.png"},
      {{"--symbol", "A", "--sheet", "a.png", "--labels", "--frames", "2"},
       "A",
       "a.png",
       "2",
       true,
       {},
       "--frames LIST and --labels exclude each other"},
      {{"--symbol"}, "", "", "", false, {}, "--symbol needs a value"},
  };
  for (const Case& c : cases) {
    ViewerCommandLine v = ViewerCommandLine::parse(c.args);
    std::string line = ::testing::PrintToString(c.args);
    EXPECT_EQ(v.error, c.error) << line;
    // After an error the other fields are not compared, so the values in those rows claim nothing.
    if (!c.error.empty()) continue;
    EXPECT_EQ(v.symbol, c.symbol) << line;
    EXPECT_EQ(v.sheet, c.sheet) << line;
    EXPECT_EQ(v.frames, c.frames) << line;
    EXPECT_EQ(v.labels, c.labels) << line;
    EXPECT_EQ(v.rest, c.rest) << line;
  }
}

}  // namespace
}  // namespace qm::test
