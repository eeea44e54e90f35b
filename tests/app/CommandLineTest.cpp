/*
 * Checks how the command line becomes an Options value and how the assets folder is found from it.
 * parseCommandLine() takes the arguments without the program name and returns options together
 * with an error text; an empty error means the options can be used, so the tests check it before
 * reading them. The refused command lines cover missing, malformed and out-of-range values as well
 * as flags that exclude or require one another. The last tests use real files, since
 * resolveAssetsDir() and executablePath() depend on what is on disk.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

#include <filesystem>
#include <fstream>

#include "../common/TempDir.h"

namespace qm {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
  ParseResult r = parseCommandLine({"--data-dir",
                                    "/tmp/d",
                                    "--assets",
                                    "a",
                                    "--story",
                                    "s.json",
                                    "--config",
                                    "c",
                                    "--fullscreen",
                                    "--scale",
                                    "1.5",
                                    "--mute",
                                    "--headless",
                                    "--frames",
                                    "48",
                                    "--input",
                                    "in.txt",
                                    "--screenshot",
                                    "o.png",
                                    "--dump-store",
                                    "--record-input",
                                    "rec.txt",
                                    "--frame-report",
                                    "f.txt"});
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetsDir, "a");
  EXPECT_EQ(o.storyFile, "s.json");
  EXPECT_EQ(o.configFile, "c");
  EXPECT_TRUE(o.fullscreen && o.mute && o.headless && o.dumpStore);
  EXPECT_DOUBLE_EQ(o.scale, 1.5);
  EXPECT_EQ(o.frames, 48);
  EXPECT_EQ(o.inputScript, "in.txt");
  EXPECT_EQ(o.screenshot, "o.png");
  EXPECT_EQ(o.recordInput, "rec.txt");
  EXPECT_EQ(o.frameReport, "f.txt");
}

// The argument after --lint-library is taken as its folder unless it is itself a flag. In the
// third case --assets follows, so the lint folder stays empty.
TEST(CommandLine, TheLibraryLintTakesAnOptionalFolder) {
  struct Case {
    std::vector<std::string> args;
    std::string dir;
  };
  const Case cases[] = {{{"--lint-library"}, ""},
                        {{"--lint-library", "my/library"}, "my/library"},
                        {{"--lint-library", "--assets", "a"}, ""}};
  for (const Case& c : cases) {
    ParseResult r = parseCommandLine(c.args);
    ASSERT_EQ(r.error, "") << c.args.size();
    EXPECT_TRUE(r.options.lintLibrary);
    EXPECT_EQ(r.options.lintLibraryDir, c.dir);
  }
  // The flag that was not taken as the folder must still be parsed in its own right, with its
  // value "a".
  EXPECT_EQ(parseCommandLine({"--lint-library", "--assets", "a"}).options.assetsDir, "a");
  EXPECT_FALSE(parseCommandLine({"--headless"}).options.lintLibrary);
}

// A value flag does not swallow the flag after it: "--story --mute" is a missing story file, not a
// file called --mute.
TEST(CommandLine, RejectsWhatItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {{"--frames"},
                                                     {"--frames", "-3"},
                                                     {"--frames", "ten"},
                                                     {"--scale", "0"},
                                                     {"--story", "--mute"},
                                                     {"--wat"},
                                                     // Accepted once, then converted out of range or taken as
                                                     // "the default folder".
                                                     {"--scale", "nan"},
                                                     {"--scale", "inf"},
                                                     {"--scale", "1e9"},
                                                     {"--scale", "1e-300"},
                                                     {"--data-dir", ""},
                                                     {"--record-input"},
                                                     {"--record-input", ""},
                                                     {"--frame-report"},
                                                     {"--frame-report", ""}};
  for (const auto& args : bad) EXPECT_NE(parseCommandLine(args).error, "") << args[0] << " " << args.back();
  // Both ends of the accepted range, 0.1 and 8, are themselves valid.
  EXPECT_DOUBLE_EQ(parseCommandLine({"--scale", "8"}).options.scale, 8);
  EXPECT_DOUBLE_EQ(parseCommandLine({"--scale", "0.1"}).options.scale, 0.1);
}

// The autoplay flags may come in any order, so --autoplay-until is accepted ahead of the
// --autoplay it depends on. The seed here is 2^32 - 1, the largest value 32 unsigned bits can
// hold.
TEST(CommandLine, TheAutoplayFlagsGoTogether) {
  ParseResult r = parseCommandLine({"--autoplay-until", "ResearchScene", "--autoplay", "random", "--seed", "4294967295",
                                    "--autoplay-target", "badend=2,badend=13,ending=1", "--headless"});
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.options.autoplay);
  const AutoplaySettings& a = *r.options.autoplay;
  EXPECT_EQ(a.mode, AutoplaySettings::Mode::Random);
  EXPECT_EQ(a.seed, 4294967295u);
  EXPECT_EQ(a.untilScene, "ResearchScene");
  ASSERT_EQ(a.targets.size(), 3u);
  EXPECT_EQ(a.targets[1].text(), "bad end 13");
  // The numbers fit three bad ends to a night: for 13, (13 - 1) / 3 + 1 gives night 5 and (13 - 1)
  // % 3 + 1 gives its first end. By the same count 4 belongs to night 2 and 2 to night 1, which is
  // why the list "badend=4,badend=2" is refused below.
  EXPECT_EQ(a.targets[1].day(), 5);
  EXPECT_EQ(a.targets[1].endNo(), 1);
  EXPECT_EQ(a.targets[2], (AutoplayGoal{AutoplayGoal::Kind::Ending, 1}));
  // Without --autoplay the optional stays empty, so its presence alone tells whether a run plays
  // itself.
  EXPECT_FALSE(parseCommandLine({"--headless"}).options.autoplay);
  ParseResult monkey = parseCommandLine({"--autoplay", "monkey", "--seed", "9", "--frames", "500"});
  ASSERT_EQ(monkey.error, "");
  EXPECT_EQ(monkey.options.autoplay->mode, AutoplaySettings::Mode::Monkey);
  EXPECT_EQ(monkey.options.autoplay->seed, 9u);

  const std::vector<std::vector<std::string>> bad = {
      {"--autoplay", "fast"},
      {"--seed", "3"},  // without --autoplay
      {"--autoplay", "best", "--seed", "-1"},
      {"--autoplay", "best", "--autoplay-target", "badend=16"},
      {"--autoplay", "best", "--autoplay-target", "ending=3"},
      {"--autoplay", "best", "--autoplay-target", "badend=4,badend=2"},  // a later night before an earlier
      {"--autoplay", "best", "--autoplay-target", "ending=1,badend=2"},  // nothing after an ending
      {"--autoplay", "best", "--autoplay-target", "end=1"},
      {"--autoplay", "best", "--input", "s.txt"},
      {"--autoplay", "monkey", "--autoplay-target", "ending=1"},  // the monkey plays no goal
      {"--autoplay", "monkey", "--autoplay-until", "RoomScene"},
      {"--record-coverage", ""},
      {"--story-coverage", ""},
  };
  // Each list here has at least two arguments, which the index 1 in the message needs.
  for (const auto& args : bad) EXPECT_NE(parseCommandLine(args).error, "") << args[1] << " " << args.back();
}

// --day may stand before --storyboard, so the pair can only be judged once all arguments are read.
TEST(CommandLine, TheStoryboardTakesAFolderAndADay) {
  ParseResult r = parseCommandLine({"--day", "3", "--storyboard", "out"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.storyboard, "out");
  EXPECT_EQ(r.options.storyboardDay, 3);
  // 0 means that no day was given. As "--day 0" is refused, the two cannot be confused.
  EXPECT_EQ(parseCommandLine({"--storyboard", "out"}).options.storyboardDay, 0);
  const std::vector<std::vector<std::string>> bad = {
      {"--storyboard"},
      {"--storyboard", ""},
      {"--storyboard", "out", "--day", "0"},
      {"--storyboard", "out", "--day", "6"},
      {"--storyboard", "out", "--day", "two"},
      {"--storyboard", "out", "--day"},
      {"--day", "2"},  // without --storyboard
      {"--storyboard", "out", "--autoplay", "best"},
      {"--storyboard", "out", "--input", "s.txt"},
      {"--storyboard", "out", "--record-coverage", "c.txt"},
      {"--storyboard", "out", "--frame-report", "f.txt"},  // its runs are not measured
  };
  for (const auto& args : bad) EXPECT_NE(parseCommandLine(args).error, "") << args[0] << " " << args.back();
}

// Where the game finds its assets: the flag, the build tree's folder beside the executable, the installed
// folder relative to the executable (so an unpacked package works anywhere), in that order.
TEST(CommandLine, FindsTheAssetsOfABuildTreeAndOfAnInstalledTree) {
  namespace fs = std::filesystem;
  test::TempDir root("qm_assets_");
  const fs::path bin = root / "usr/games";
  // The installed folder is given relative to the executable's folder. Normalising works on the
  // text alone, so it needs no existing folder, and the result must match the resolver's answer
  // character for character.
  const fs::path installed = (bin / QM_INSTALLED_ASSETS).lexically_normal();
  const fs::path beside = bin / "assets";
  struct Case {
    const char* what;
    bool hasBeside, hasInstalled;
    std::string flag;
    std::string expected;
  };
  const Case cases[] = {
      {"installed only", false, true, "", installed.string()},
      {"build tree only", true, false, "", beside.string()},
      {"both: the build tree wins", true, true, "", beside.string()},
      {"the flag wins", true, true, "/elsewhere", "/elsewhere"},
  };
  for (const Case& c : cases) {
    // The tree is rebuilt for each case; a folder left from the one before would change which
    // candidate is found.
    fs::remove_all(root.path() + "/usr");
    fs::create_directories(bin);
    // An empty file is enough to stand for the executable, as only its path is passed on.
    std::ofstream(bin / "quillmere") << "";
    if (c.hasBeside) fs::create_directories(beside / "library");
    if (c.hasInstalled) fs::create_directories(installed / "library");
    Options o;
    o.assetsDir = c.flag;
    // The path /elsewhere is never created here, yet it must come back unchanged: a folder given
    // by flag is not swapped for one that exists.
    EXPECT_EQ(resolveAssetsDir(o, (bin / "quillmere").string()), c.expected) << c.what;
  }
}

// A bare name is what a program receives when the shell finds it through PATH. The result must be
// absolute, so that it still holds after a change of working directory, and must name an existing
// file.
TEST(CommandLine, TheExecutableIsFoundWithoutAFolderInItsName) {
  std::string self = executablePath("app_tests");
  EXPECT_TRUE(std::filesystem::path(self).is_absolute()) << self;
  EXPECT_TRUE(std::filesystem::exists(self)) << self;
}

}  // namespace
}  // namespace qm
