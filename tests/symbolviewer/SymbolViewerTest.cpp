/*
 * Runs a SymbolViewer against a small symbol library written to a temporary directory and checks
 * reloading, keys, recorded calls and the picker. SetUp writes the files, makes a runtime on a
 * virtual clock and builds the viewer on that runtime's stage. A test then edits files through
 * write and calls frames, which drives onFrame by hand; after kPollFrames calls an edit must have
 * been taken up. Results are read from the viewer's build count, text lines and shown clip.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "SymbolViewer.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/system/Runtime.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A library the size of a test: a symbol "Probe" holding two buttons (one unnamed) and a picture.
std::string probeLibrary(int frames = 4, const std::string& picture = "dot.svg", const std::string& frameOneScript = "",
                         const std::string& frameThreeScript = "call @scene done now") {
  // The raw strings break off inside JSON quotes: a piece ending in a bare quote opens a value and
  // the next piece closes it. Arguments go in unescaped, so they must not contain quotes or
  // backslashes. An empty frameOneScript leaves out the entry for frame 1 altogether, while frame
  // 3 always has one.
  return R"({"symbols": {
    "Probe": {"frames": )" +
         std::to_string(frames) + R"(, "labels": {"open": 2, "shown": 4},
      "scripts": {)" +
         (frameOneScript.empty() ? "" : "\"1\": [\"" + frameOneScript + "\"], ") +
         R"("2": ["call @parent finishShowView"], "3": [")" + frameThreeScript + R"("]},
      "children": [
        {"name": "btn", "symbol": "Button", "x": 100, "y": 100},
        {"name": "pic", "picture": ")" +
         picture + R"(", "x": 300, "y": 300},
        {"symbol": "Button", "x": 100, "y": 400}
      ]},
    "Button": {"frames": 2, "scripts": {"1": ["stop"]},
      "children": [{"name": "face", "shape": [{"rect": [0, 0, 80, 40], "fill": "#336699"}]}]}
  }})";
}

std::string dot(int size) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
         std::to_string(size) + "\"><rect width=\"100%\" height=\"100%\" fill=\"#20c040\"/></svg>";
}

struct ViewerTest : ::testing::Test {
  fs::path dir;
  rt::VirtualClock clock;
  std::unique_ptr<rt::Runtime> runtime;
  std::unique_ptr<SymbolViewer> viewer;
  int edits = 0;

  void SetUp() override {
    static int counter = 0;
    // Process id and counter keep parallel runs and successive tests in separate directories.
    dir = fs::temp_directory_path() / ("qm_viewer_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir / "library");
    fs::create_directories(dir / "art");
    // The files come before the viewer, since the tests expect one good build before any frame has
    // run.
    write("library/a.json", probeLibrary());
    write("art/dot.svg", dot(20));
    runtime = std::make_unique<rt::Runtime>(clock);
    viewer = std::make_unique<SymbolViewer>(
        runtime->stage(), SymbolSources{(dir / "library").string(), (dir / "art").string(), {}}, "Probe");
  }
  void TearDown() override {
    // The viewer goes first because it was built on the runtime's stage.
    viewer.reset();
    runtime.reset();
    fs::remove_all(dir);
  }
  // Writes a file as an editor would, with a modification time that surely differs from the last.
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the time set next is not
    // overwritten by a late flush. Adding one more second per edit keeps the times apart even when
    // two writes fall within one clock tick.
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << text;
    fs::last_write_time(dir / name, fs::file_time_type::clock::now() + std::chrono::seconds(++edits));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) viewer->onFrame();
  }
  bool errorShown() const { return viewer->errorField().parent()->visible(); }
};

TEST_F(ViewerTest, ABrokenEditKeepsTheLastGoodBuildWithTheMessageOnScreen) {
  ASSERT_EQ(viewer->goodBuilds(), 1) << viewer->error();
  rt::MovieClip* good = viewer->shown();
  ASSERT_NE(good, nullptr);
  // Leaving frame 1 makes an unwanted rebuild or restart show in the frame number.
  viewer->toFrame(3);
  frames(2 * SymbolViewer::kPollFrames);
  EXPECT_EQ(viewer->goodBuilds(), 1) << "nothing changed, nothing is rebuilt";

  struct Edit {
    const char* what;
    const char* file;
    std::string text;
    const char* expected;
  };
  const std::vector<Edit> broken = {
      {"not JSON", "library/a.json", "{\"symbols\": {", "not valid JSON"},
      {"a child of an unknown kind", "library/a.json", R"({"symbols": {"Probe": {"children": [{"name": "x"}]}}})",
       "/symbols/Probe/children/0: a child needs exactly one of"},
      {"the symbol renamed", "library/a.json", R"({"symbols": {"Probe2": {}}})", "no symbol named \"Probe\""},
      {"a picture that is not there", "library/a.json", probeLibrary(4, "gone.svg"), "no picture 'gone.svg'"},
      {"a frame-1 call to a missing child", "library/a.json", probeLibrary(4, "dot.svg", "call nothere go"),
       "target 'nothere' does not exist"},
      {"the art file spoiled", "art/dot.svg", "<svg", "picture 'dot.svg' (wanted at"},
  };
  // A library case overwrites the one before without repairing it. The art case therefore runs
  // with the bad frame-1 call still in a.json, and the picture's message is the one expected.
  for (const Edit& e : broken) {
    write(e.file, e.text);
    frames(SymbolViewer::kPollFrames);
    EXPECT_EQ(viewer->goodBuilds(), 1) << e.what;
    EXPECT_EQ(viewer->shown(), good) << e.what << ": the last good build stays";
    EXPECT_EQ(good->currentFrame(), 3) << e.what;
    EXPECT_THAT(viewer->error(), HasSubstr(e.expected)) << e.what;
    EXPECT_THAT(viewer->errorField().text(), HasSubstr(e.expected)) << e.what << ": shown on screen";
    EXPECT_TRUE(errorShown()) << e.what;
    // Without this the repaired library below would still fail on its picture.
    if (std::string(e.file) == "art/dot.svg") write(e.file, dot(20));
  }

  write("library/a.json", probeLibrary(6));
  frames(SymbolViewer::kPollFrames);
  EXPECT_EQ(viewer->goodBuilds(), 2);
  EXPECT_EQ(viewer->error(), "");
  EXPECT_FALSE(errorShown());
  ASSERT_NE(viewer->shown(), nullptr);
  EXPECT_EQ(viewer->shown()->totalFrames(), 6) << "the fixed edit is what shows";
  EXPECT_EQ(viewer->shown()->currentFrame(), 3) << "where the old build stood";

  write("art/dot.svg", dot(30));
  frames(SymbolViewer::kPollFrames);
  EXPECT_EQ(viewer->goodBuilds(), 3) << "an art edit rebuilds too";
  EXPECT_EQ(viewer->shown()->child("pic").getBounds(nullptr).width, 30);
}

TEST_F(ViewerTest, KeysStepFramesJumpToLabelsAndPlay) {
  struct Step {
    const char* key;
    int frame;
    bool playing;
  };
  const std::vector<Step> steps = {
      {"Down", 2, false}, {"Down", 4, false},  {"Down", 4, false},  {"Up", 2, false},
      {"Up", 2, false},   {"Right", 3, false}, {"Left", 2, false},  {"End", 4, false},
      {"Home", 1, false}, {"Space", 1, true},  {"Space", 1, false},
  };
  // The steps form one chain, each starting where the last ended. The labels sit on 2 and 4, so
  // Down goes 1, 2, 4 and then stays, and Up stops at 2. No onFrame runs here, so Space changes
  // only the playing state.
  for (const Step& s : steps) {
    EXPECT_TRUE(viewer->onKey(s.key)) << s.key;
    EXPECT_EQ(viewer->shown()->currentFrame(), s.frame) << s.key;
    EXPECT_EQ(viewer->shown()->isPlaying(), s.playing) << s.key;
  }
  EXPECT_FALSE(viewer->onKey("Q"));
  viewer->toFrame(2);
  EXPECT_THAT(viewer->statusLine(), HasSubstr("Probe   frame 2/4 «open»   stopped"));
}

TEST_F(ViewerTest, CallsOnTheSymbolsParentAreRecordedAndAFailingScriptStopsItWithItsMessage) {
  viewer->step(1);
  EXPECT_EQ(viewer->callLine(), "last call: finishShowView on the stand-in parent");
  viewer->step(1);
  EXPECT_EQ(viewer->callLine(), "last call: done now on the stand-in parent");
  EXPECT_EQ(viewer->error(), "");

  write("library/a.json", probeLibrary(4, "dot.svg", "", "call nothere go"));
  frames(SymbolViewer::kPollFrames);
  // The same bad call on frame 1 prevents a build, as the first test shows; on frame 3 the build
  // succeeds and the fault appears once that frame is reached.
  ASSERT_EQ(viewer->goodBuilds(), 2) << viewer->error();
  // Playing comes first, as a clip that never played would pass the final check too.
  viewer->shown()->play();
  viewer->toFrame(3);
  EXPECT_THAT(viewer->error(), HasSubstr("script \"call nothere go\""));
  EXPECT_TRUE(errorShown());
  EXPECT_FALSE(viewer->shown()->isPlaying()) << "a fault stops the symbol";
}

TEST_F(ViewerTest, ThePickerNamesTheTapPathSymbolAndFrameUnderThePointer) {
  EXPECT_EQ(viewer->pickLine(), "") << "no pointer yet";
  struct Case {
    double x, y;
    const char* expected;
  };
  // The third point hits the unnamed button: a path needs names, so it falls back to the symbol
  // itself, while symbol and frame still describe the button.
  const std::vector<Case> cases = {
      {120, 120, "tap btn   symbol 'Button' frame 1/2"},
      {310, 310, "tap (the symbol itself)   symbol 'Probe' frame 1/4"},
      {120, 420, "tap (the symbol itself)   symbol 'Button' frame 1/2"},
      {600, 900, "under the pointer: nothing of Probe"},
  };
  for (const Case& c : cases) {
    runtime->stage().pointerMove(c.x, c.y);
    frames(1);
    EXPECT_EQ(viewer->pickLine(), c.expected) << c.x << "," << c.y;
  }
  // The path shown is one an input script's tap can take.
  rt::Point at;
  std::string why;
  EXPECT_TRUE(runtime->stage().findTapPoint(viewer->shown()->child("btn"), at, why)) << why;
}

}  // namespace
}  // namespace qm::test
