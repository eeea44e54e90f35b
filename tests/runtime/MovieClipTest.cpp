/*
 * Drives timeline clips through a real runtime and checks frame advance, frame scripts, labels,
 * tweens and removal. The symbols come from a JSON library whose frame scripts call back into a
 * linked Host clip, which stores what it was told. A test moves a clip with a goto or with World
 * ticks, then compares the host's records and the clip's state. Frames count from 1, and the
 * expected numbers in the tests are derived from the frame counts, labels and scripts in that
 * JSON.
 */
#include <gmock/gmock.h>

#include "TestSupport.h"
#include "runtime/display/MovieClip.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;

// A linked class that records when its operation is called (in runtime frames).
class Host : public MovieClip {
 public:
  Host() : MovieClip("Host") {}
  static const OperationTable& operationTable() {
    // Built once on first use and then shared by all Host instances. It is constructed on top of
    // MovieClip's table, and the two names added here are the ones the frame scripts call.
    static const OperationTable t = [] {
      OperationTable tab(&MovieClip::operationTable());
      tab.add("ping", &Host::ping);
      tab.add("note", &Host::note);
      return tab;
    }();
    return t;
  }
  const OperationTable& operations() const override { return operationTable(); }
  // Stores the runtime's frame count rather than a flag, so a test can check on which tick the
  // call came as well as how often.
  void ping() { pings.push_back(Runtime::current().frameCount()); }
  // Appends to what is already there, so the order of entries is the order in which scripts ran
  // across several clips.
  void note(const OperationArgs& a) { notes.insert(notes.end(), a.begin(), a.end()); }
  std::vector<uint64_t> pings;
  std::vector<std::string> notes;
};

// The script keys are frame numbers, and "@parent" reaches the Host because the clips are its
// children. Changing a frame count, label or script frame here changes the tick arithmetic in the
// tests below.
const char* kSymbols = R"({"symbols":{
  "Host":   {"children":[{"name":"probe","symbol":"Probe"},{"name":"looper","symbol":"Looper"}]},
  "Probe":  {"frames":12,"labels":{"open":2,"shown":10},
             "scripts":{"1":["stop"],"10":["call @parent ping"],"12":["stop"]}},
  "Looper": {"frames":3,"scripts":{"1":["call @parent note one"],"3":["call @parent note three"]}},
  "Jumper": {"frames":8,"labels":{"end":8},
             "scripts":{"1":["stop"],"4":["call @parent note four","gotoAndStop end","call @parent note after"],
                        "8":["call @parent note eight"]}},
  "Broken": {"frames":2,"scripts":{"1":["stop"],"2":["call @parent noSuchOp"]}},
  "Gentle": {"frames":2,"scripts":{"1":["stop"],"2":["call? @parent noSuchOp","call? missing.child ping"]}},
  "Tweened":{"frames":11,"scripts":{"1":["stop"]},"children":[
             {"name":"box","shape":[{"rect":[0,0,10,10],"fill":"#ff0000"}],"x":5,
              "track":[{"frame":3,"x":0,"alpha":0,"tween":true},{"frame":7,"x":100,"alpha":1},
                       {"frame":9,"visible":false}]}]},
  "Guide":  {"scripts":{"1":["hide guide"]},"children":[{"name":"guide","shape":[{"rect":[0,0,5,5],"fill":"#00ff00"}]}]},
  "Leaver": {"frames":3,"scripts":{"2":["removeSelf"]}}
}})";

struct MovieClipTest : ::testing::Test {
  World w{kSymbols};
  Host* host = nullptr;
  MovieClip* probe = nullptr;
  // Host is linked to its symbol before the symbol is created. Creating it also builds the probe
  // and looper children, so the lookup of "probe" has to come last.
  void SetUp() override {
    w.library.link<Host>("Host");
    host = w.stage().addChild(w.library.create<Host>("Host"));
    probe = &host->child<MovieClip>("probe");
  }
  // Puts a further clip under the host, so its "@parent" calls have a target. The host takes
  // ownership and the returned pointer only borrows. The cast is unchecked, so the symbol must be
  // one that is built as a MovieClip.
  MovieClip* add(const std::string& symbol) {
    auto obj = w.library.instantiate(symbol);
    return static_cast<MovieClip*>(host->addChild(std::move(obj)));
  }
};

TEST_F(MovieClipTest, FrameOneScriptsRunAtInstantiationSoClipsStartStopped) {
  EXPECT_FALSE(probe->isPlaying());
  // Five ticks would move a playing clip on, so staying on frame 1 shows that the "stop" script
  // has already run.
  w.tick(5);
  EXPECT_EQ(probe->currentFrame(), 1);
  MovieClip* g = add("Guide");
  EXPECT_FALSE(g->child("guide").visible());
}

TEST_F(MovieClipTest, PlayedFromFrameTwoCallsFrameTenOnTheEighthTick) {
  // Lets the frame count move off its starting value first, so the later comparison with start + 8
  // is relative.
  w.tick(3);
  uint64_t start = w.runtime.frameCount();
  probe->gotoAndPlay(2);
  // Frame 2 plus seven ticks is frame 9, one short of the ping. The eighth tick reaches frame 10.
  w.tick(7);
  EXPECT_TRUE(host->pings.empty());
  w.tick(1);
  ASSERT_EQ(host->pings.size(), 1u);
  EXPECT_EQ(host->pings[0], start + 8);
  EXPECT_EQ(probe->currentFrame(), 10);
  // Only two of these ten ticks move the clip, from 10 to 11 and then to 12, where its script
  // stops it. It never wraps, so frame 10 is not passed a second time.
  w.tick(10);
  EXPECT_EQ(probe->currentFrame(), 12) << "frame 12 stops the clip";
  EXPECT_FALSE(probe->isPlaying());
  EXPECT_EQ(host->pings.size(), 1u);
}

TEST_F(MovieClipTest, GotoRunsTheScriptOfTheFrameItLandsOn) {
  probe->gotoAndStop("shown");
  EXPECT_EQ(host->pings.size(), 1u) << "the ping runs at once, not on the next tick";
  probe->gotoAndStop(10);
  EXPECT_EQ(host->pings.size(), 1u) << "staying on the same frame runs nothing again";
  EXPECT_EQ(probe->currentLabel(), "shown");
  probe->gotoAndStop(5);
  // Frame 5 has no label of its own. The current label is the nearest one at or before the frame,
  // here "open" from frame 2, since "shown" only starts at frame 10.
  EXPECT_EQ(probe->currentLabel(), "open");
}

TEST_F(MovieClipTest, GotoInsideAScriptLandsFirstThenTheRestOfTheScriptRuns) {
  MovieClip* j = add("Jumper");
  // The looper already noted "one" during SetUp, which would otherwise come first in the list.
  host->notes.clear();
  j->gotoAndStop(4);
  // Frame 4 notes "four", then its goto lands on frame 8 and runs that script inside the call,
  // giving "eight". Only then does frame 4's script go on to "after".
  EXPECT_THAT(host->notes, ::testing::ElementsAre("four", "eight", "after"));
  EXPECT_EQ(j->currentFrame(), 8);
}

TEST_F(MovieClipTest, PlayingClipWrapsToFrameOneAndRunsItsScriptAgain) {
  auto* l = &host->child<MovieClip>("looper");
  EXPECT_THAT(host->notes, ::testing::ElementsAre("one")) << "frame 1 ran once the host was complete";
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    w.tick();
    frames.push_back(l->currentFrame());
  }
  EXPECT_THAT(frames, ::testing::ElementsAre(2, 3, 1, 2));
  // The first "one" dates from SetUp, "three" from the second tick and the last "one" from the
  // wrap on the third tick.
  EXPECT_THAT(host->notes, ::testing::ElementsAre("one", "three", "one"));
}

TEST_F(MovieClipTest, MissingOperationNamesSymbolFrameAndOperation) {
  MovieClip* b = add("Broken");
  try {
    b->gotoAndStop(2);
    // Reached only if the goto did not throw, so a silent miss fails the test too.
    FAIL() << "expected an error";
  } catch (const ProgrammingError& e) {
    EXPECT_THAT(e.what(), HasSubstr("symbol 'Broken'"));
    EXPECT_THAT(e.what(), HasSubstr("frame 2"));
    EXPECT_THAT(e.what(), HasSubstr("'noSuchOp'"));
    EXPECT_THAT(e.what(), HasSubstr("symbol 'Host'"));
  }
  // Frame 2 of Gentle covers both optional cases: an operation the existing parent lacks, and a
  // child that does not exist.
  MovieClip* g = add("Gentle");
  EXPECT_NO_THROW(g->gotoAndStop(2)) << "optional calls skip a missing target or operation";
}

TEST_F(MovieClipTest, UnknownLabelAndFrameOutOfRangeAreErrors) {
  EXPECT_THROW(probe->gotoAndPlay("nowhere"), ProgrammingError);
  // The probe has 12 frames, so 13 and 0 are the first values beyond each end of the valid range.
  EXPECT_THROW(probe->gotoAndStop(13), ProgrammingError);
  EXPECT_THROW(probe->gotoAndStop(0), ProgrammingError);
}

TEST_F(MovieClipTest, TracksTweenLinearlyAndShowOnlyFromTheFirstKeyframe) {
  MovieClip* t = add("Tweened");
  DisplayObject& box = t->child("box");
  struct Case {
    int frame;
    bool visible;
    double x, alpha;
  };
  // Frame 5 lies halfway between the keyframes at 3 and 7: (5 - 3) / (7 - 3) = 0.5, so x is 50 and
  // alpha 0.5. Before frame 3 the box keeps its own x of 5 but is hidden. The keyframe at 9 sets
  // only visibility, so x and alpha hold their values from frame 7.
  for (Case c : {Case{1, false, 5, 1}, Case{3, true, 0, 0}, Case{5, true, 50, 0.5}, Case{7, true, 100, 1},
                 Case{8, true, 100, 1}, Case{9, false, 100, 1}, Case{11, false, 100, 1}}) {
    t->gotoAndStop(c.frame);
    EXPECT_EQ(box.visible(), c.visible) << "frame " << c.frame;
    EXPECT_DOUBLE_EQ(box.x(), c.x) << "frame " << c.frame;
    EXPECT_DOUBLE_EQ(box.alpha(), c.alpha) << "frame " << c.frame;
  }
}

TEST_F(MovieClipTest, InvisibleClipsAdvanceAndDetachedClipsKeepTheirFrame) {
  auto* l = &host->child<MovieClip>("looper");
  l->setVisible(false);
  w.tick();
  EXPECT_EQ(l->currentFrame(), 2);
  // Ownership passes to this variable, which keeps the clip alive so that its frame can still be
  // read after the ticks.
  std::unique_ptr<DisplayObject> kept = host->takeChild(l);
  w.tick(5);
  EXPECT_EQ(l->currentFrame(), 2);
}

TEST_F(MovieClipTest, ClipRemovingItselfMidTickIsDeletedAfterTheTick) {
  MovieClip* leaver = add("Leaver");
  WeakRef<DisplayObject> ref = leaver->weak();
  // The hook runs within the tick, after the frame 2 script has removed the clip, so it can see
  // whether the object still exists at that point.
  w.runtime.setRenderHook([&] { EXPECT_TRUE(ref) << "still alive until the end of the tick"; });
  w.tick();
  EXPECT_FALSE(ref);
  EXPECT_EQ(host->getChildIndex(leaver), -1);
}

TEST_F(MovieClipTest, FrameRateZeroStopsPlaybackAndTheFrameEvent) {
  int frames = 0;
  w.stage().addFrameListener([&] { ++frames; });
  // Started before the rate drops to zero, so it is the frame rate and not a stopped clip that
  // holds the probe on frame 2.
  probe->gotoAndPlay(2);
  w.stage().setFrameRate(0);
  w.tick(5);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(probe->currentFrame(), 2);
  w.stage().setFrameRate(24);
  // The five ticks at rate zero are not made up for: two ticks give two frame events and move the
  // probe from 2 to 4.
  w.tick(2);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(probe->currentFrame(), 4);
}

}  // namespace
}  // namespace rt::test
