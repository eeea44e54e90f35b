/*
 * Tests the symbol library from JSON text to finished clips. Loading checks what a single symbol
 * can show by itself, validate() and checkAll() then check references, nesting and size across
 * symbols, and create() or instantiate() builds the objects. Tables of faulty input pin down the
 * wording and the JSON path of the messages, since a writer has little else to find the mistake
 * by. Other tests build clips and compare positions, masks and frames, and one loads the library
 * the game ships with.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../common/TempDir.h"
#include "TestSupport.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;

class Panel : public MovieClip {
 public:
  // The base constructor has already built the children when this body runs, so the lookup can
  // succeed. The false given to the field below is set between the two and does not overwrite the
  // result.
  Panel() : MovieClip("Panel") { builtWithChildren = findPath("title") != nullptr; }
  bool builtWithChildren = false;
};

TEST(Library, LinkedSymbolBuildsItsClassWhereverItIsPlaced) {
  World w(R"({"symbols":{
    "Panel":  {"children":[{"name":"title","text":{"width":200,"height":40,"text":"Hello"}}]},
    "Screen": {"children":[{"name":"left","symbol":"Panel","x":10},{"name":"right","symbol":"Panel","x":330}]}
  }})");
  // Has to happen before create(), which picks the class while it builds each placed Panel.
  w.library.link<Panel>("Panel");
  auto screen = w.library.create<MovieClip>("Screen");
  Panel& left = screen->child<Panel>("left");
  EXPECT_TRUE(left.builtWithChildren) << "children exist when the class's constructor body runs";
  EXPECT_DOUBLE_EQ(screen->child("right").x(), 330);
  EXPECT_EQ(screen->child<TextField>("left.title").text(), "Hello");
  // Screen has no linked class and is built as a plain clip, so asking for it as a Panel is a type
  // error that throws.
  EXPECT_THROW(w.library.create<Panel>("Screen"), ProgrammingError);
}

TEST(Library, ShapesMasksHitAreasAndPictureFrames) {
  World w(R"({"symbols":{
    "Window": {"children":[
      {"name":"content","symbol":"List","mask":"window"},
      {"name":"window","shape":[{"rect":[0,0,100,50],"fill":"#000000"}]}]},
    "List": {"children":[
      {"name":"area","shape":[{"rect":[0,0,100,400],"fill":"#ffffff"}],"visible":false},
      {"name":"dot","shape":[{"ellipse":[0,0,10,10],"fill":"#ff0000","line":{"width":2,"color":"#000000"}}]}]},
    "Holder": {"children":[{"name":"list","symbol":"List","hitArea":"area"}]},
    "Meter": {"pictureFrames":["m1.png","m2.png","m3.png"]}
  }})");
  auto win = w.library.create<MovieClip>("Window");
  // "content" is listed before the sibling that masks it, so the name can be resolved only once
  // both children exist.
  EXPECT_EQ(win->child("content").mask(), &win->child("window"));
  auto holder = w.library.create<MovieClip>("Holder");
  // Unlike a mask, the hit area is named among the child's own children: "area" lies inside the
  // list. It may be invisible.
  EXPECT_EQ(holder->child<Sprite>("list").hitArea(), &holder->child("list.area"));
  auto meter = w.library.create<MovieClip>("Meter");
  // The frame count comes from the number of pictures. They become children frame1 to frame3, and
  // the one that matches the current frame is shown.
  EXPECT_EQ(meter->totalFrames(), 3);
  for (int f = 1; f <= 3; ++f) {
    meter->gotoAndStop(f);
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(meter->child("frame" + std::to_string(k)).visible(), k == f) << "frame " << f << " picture " << k;
  }
}

TEST(Library, MalformedDefinitionsNameTheFileAndTheJsonPath) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Indexes in the paths start at 0, so "/children/1/name" is the second child. A script on frame
  // 5 of a 3-frame symbol is caught at load time, since both facts stand in the same symbol.
  const Case cases[] = {
      {R"({"symbols":{"A":{"frames":0}}})", "/symbols/A/frames: a symbol has at least one frame"},
      {R"({"symbols":{"A":{"children":[{"name":"x"}]}}})", "/symbols/A/children/0: a child needs exactly one of"},
      {R"({"symbols":{"A":{"children":[{"shape":[{"rect":[0,0,1],"fill":"#000000"}]}]}}})",
       "/symbols/A/children/0/shape/0/rect: expected 4 numbers"},
      {R"({"symbols":{"A":{"children":[{"shape":[{"rect":[0,0,1,1],"fill":"red"}]}]}}})",
       "/symbols/A/children/0/shape/0/fill: expected a colour"},
      {R"({"symbols":{"A":{"scripts":{"1":["dance"]}}}})", "/symbols/A/scripts/1/0: unknown script command \"dance\""},
      {R"({"symbols":{"A":{"scripts":{"one":["stop"]}}}})", "/symbols/A/scripts/one: script keys are frame numbers"},
      {R"({"symbols":{"A":{"scripts":{"1":["call @grandma x"]}}}})", "unknown target \"@grandma\""},
      {R"({"symbols":{"A":{"frames":3,"scripts":{"5":["stop"]}}}})", "/symbols/A/frames: 3 frames, but frame 5"},
      {R"({"symbols":{"A":{"children":[{"symbol":"B","track":[{"frame":4},{"frame":2}]}]}}})",
       "/symbols/A/children/0/track/1/frame: keyframes must be in increasing frame order"},
      {R"({"symbols":{"A":{"children":[{"symbol":"B","colour":1}]}}})", "/symbols/A/children/0/colour: unknown key"},
      {R"({"symbols":{"A":{"children":[{"name":"n","symbol":"B"},{"name":"n","symbol":"B"}]}}})",
       "/symbols/A/children/1/name: two children are named \"n\""},
      {R"({"symbols":[]})", "/symbols: expected an object"},
      {R"({"symbols":{"A":{}}, )", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // A fresh library for each case, so that nothing from an earlier text can hide or cause a
    // message.
    Library lib;
    Status s = lib.loadText(c.json, "ui.json");
    ASSERT_FALSE(s.ok()) << c.json;
    EXPECT_THAT(s.message(), HasSubstr("ui.json: ")) << c.json;
    EXPECT_THAT(s.message(), HasSubstr(c.expected)) << c.json;
    EXPECT_TRUE(lib.symbolNames().empty()) << "a bad file adds nothing";
  }
}

// These texts are well formed and load without complaint. The faults lie in names and frame
// numbers that point elsewhere, and validate() follows those.
TEST(Library, CrossReferencesAreCheckedAfterLoading) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"symbols":{"A":{"children":[{"symbol":"Nope"}]}}})",
       "/symbols/A/children/0/symbol: no symbol named \"Nope\""},
      {R"({"symbols":{"A":{"children":[{"symbol":"B"}]},"B":{"children":[{"symbol":"A"}]}}})", "contains itself"},
      {R"({"symbols":{"A":{"frames":4,"scripts":{"2":["gotoAndPlay finale"]}}}})", "no frame label \"finale\""},
      {R"({"symbols":{"A":{"frames":4,"scripts":{"2":["gotoAndStop 9"]}}}})", "frame 9 outside 1..4"},
      {R"({"symbols":{"A":{"scripts":{"1":["hide guide"]}}}})", "no child named \"guide\""},
      {R"({"symbols":{"A":{"children":[{"symbol":"A2","mask":"m"}]},"A2":{}}})", "/mask: no sibling named \"m\""},
  };
  for (const Case& c : cases) {
    Library lib;
    Status s = lib.loadText(c.json, "ui.json");
    // Guards the split between the two stages: a case refused by loadText would never reach the
    // check it is meant for.
    ASSERT_TRUE(s.ok()) << s.message();
    Status v = lib.validate();
    ASSERT_FALSE(v.ok()) << c.json;
    EXPECT_THAT(v.message(), HasSubstr(c.expected)) << c.json;
  }
}

TEST(Library, DirectoryLoadRejectsASymbolDefinedTwice) {
  namespace fs = std::filesystem;
  // Declared outside the block so the path can still be used after temp has been destroyed.
  fs::path dir;
  {
    qm::test::TempDir temp("qm_lib_");
    dir = temp.path();
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // library reads it.
    std::ofstream(dir / "a.json") << R"({"symbols":{"Btn":{}}})";
    std::ofstream(dir / "b.json") << R"({"symbols":{"Btn":{}}})";
    Library lib;
    Status s = lib.loadDirectory(dir.string());
    EXPECT_FALSE(s.ok());
    // The second file is blamed and the first is mentioned as the earlier definition, which relies
    // on a.json being read before b.json.
    EXPECT_THAT(s.message(), HasSubstr("b.json"));
    EXPECT_THAT(s.message(), HasSubstr("already defined in"));
  }
  EXPECT_FALSE(Library().loadDirectory(dir.string()).ok());
}

// A chain A0 -> A1 -> ... of `length` symbols; `loop` closes it back to A0.
std::string chain(int length, bool loop = false) {
  std::string out = R"({"symbols":{)";
  for (int i = 0; i < length; ++i) {
    // The last symbol gets no child, or A0 if the chain is to loop. chain(2) gives A0 holding A1
    // and an empty A1.
    std::string next = i + 1 < length ? "A" + std::to_string(i + 1) : (loop ? "A0" : "");
    out += (i ? "," : "") + std::string("\"A") + std::to_string(i) + "\":{" +
           (next.empty() ? "" : R"("children":[{"symbol":")" + next + "\"}]") + "}";
  }
  return out + "}}";
}

// Twelve levels of symbols that each hold five of the level below: 5^12 objects if built.
std::string explodingTree() {
  std::string out = R"({"symbols":{"L0":{}, )";
  // Each level adds one object to five times the level below: 1, 6, 31, 156, 781, 3906, 19531 for
  // L0 to L6. The text stays tiny while the build would not.
  for (int level = 1; level <= 12; ++level) {
    std::string below = "L" + std::to_string(level - 1);
    out += "\"L" + std::to_string(level) + "\":{\"children\":[";
    for (int k = 0; k < 5; ++k) out += std::string(k ? "," : "") + "{\"symbol\":\"" + below + "\"}";
    out += "]}" + std::string(level < 12 ? "," : "");
  }
  return out + "}}";
}

TEST(Library, HostileLibrariesFailCleanlyWithThePlace) {
  struct Case {
    std::string json;
    const char* expected;
  };
  // Several numbers are chosen to look harmless once cut to 32 bits: 4294967357 is 2^32 + 61 and
  // would become 61, -4294967295 would become 1, and the script key 4294967297 would also become
  // 1. The range check must therefore come before any narrowing. 1e300 is a valid double but lies
  // outside the allowed coordinates.
  const Case cases[] = {
      // nlohmann reports a number out of range with its own exception type, not a parse error.
      {R"({"symbols":{"A":{"children":[{"symbol":"A","x":1e400}]}}})", "line 1, column 48: not valid JSON"},
      {"{\"symbols\":{\n \"A\":{\"frames\":\n  2e999}}}", "line 3, column 3: not valid JSON"},
      {"{\"symbols\":{\"A\":{\"note\":\"\xff\"}}}", "not valid JSON"},
      {R"({"symbols":{"A":{"frames":4294967357}}})", "/symbols/A/frames: a symbol has at least one frame and at most"},
      {R"({"symbols":{"A":{"frames":-4294967295}}})", "/symbols/A/frames: a symbol has at least one frame"},
      {R"({"symbols":{"A":{"labels":{"go":18446744073709551615}}}})", "/symbols/A/labels/go: frames run from 1 to"},
      {R"({"symbols":{"A":{"scripts":{"4294967297":["stop"]}}}})", "/symbols/A/scripts/4294967297: script keys"},
      {R"({"symbols":{"A":{"children":[{"shape":[{"rect":[0,0,1,1],"fill":"#000000"}],"track":[{"frame":4294967298}]}]}}})",
       "/symbols/A/children/0/track/0/frame: frames run from 1 to"},
      {R"({"symbols":{"A":{"children":[{"shape":[{"rect":[0,0,1e300,1],"fill":"#000000"}]}]}}})",
       "/symbols/A/children/0/shape/0/rect/2: numbers must lie within"},
  };
  for (const Case& c : cases) {
    Library lib;
    Status s = lib.loadText(c.json, "ui.json");
    ASSERT_FALSE(s.ok()) << c.json;
    EXPECT_THAT(s.message(), HasSubstr("ui.json: ")) << c.json;
    EXPECT_THAT(s.message(), HasSubstr(c.expected)) << c.json;
    // A refused text must leave no symbol behind, also when the fault is found deep inside a
    // child.
    EXPECT_TRUE(lib.symbolNames().empty()) << c.json;
  }
}

TEST(Library, LongChainsAndExplodingTreesAreRefusedBeforeAnythingIsBuilt) {
  struct Case {
    std::string json;
    const char* expected;
  };
  // A99967 to A99999 are 33 symbols, one more than allowed, and A99968 still fits. In the tree L6
  // comes to 19531 objects and L7 to 1 + 5 * 19531 = 97656, so L7 is the first above 20000. The
  // length of 100000 also shows that the check copes with a chain far deeper than the limit.
  const Case cases[] = {
      {chain(100000), "/symbols/A99967: symbols nest more than 32 deep from here"},
      {chain(100000, true), "contains itself: A0 -> A1 -> A2 -> A3 -> A4 -> A5 -> ... (100000 symbols) -> A99995"},
      {explodingTree(), "/symbols/L7: one build of this symbol would make more than 20000 objects"},
  };
  for (const Case& c : cases) {
    Library lib;
    ASSERT_TRUE(lib.loadText(c.json, "ui.json").ok());
    Library::Check check = lib.checkAll();
    // One problem per library: the symbols above the first offender exceed the same limit but are
    // not reported again.
    ASSERT_EQ(check.problems.size(), 1u) << ::testing::PrintToString(check.problems);
    EXPECT_THAT(check.problems[0], HasSubstr(c.expected));
  }
  // Within the bounds nothing is said.
  Library fine;
  // Exactly at the limit: A0 to A31 are 32 levels.
  ASSERT_TRUE(fine.loadText(chain(32), "ui.json").ok());
  EXPECT_TRUE(fine.validate().ok()) << fine.validate().message();
}

// Here validate() is skipped on purpose, so the limits have to hold inside the build itself, which
// throws once one is passed.
TEST(Library, BuildsStayBoundedEvenWithoutValidation) {
  struct Case {
    std::string json;
    const char* symbol;
    const char* expected;
  };
  // A0 is level 1, which makes A32 the 33rd level and the one refused. The tree is stopped by its
  // object count instead, since twelve levels of nesting are allowed.
  const Case cases[] = {
      {chain(10000), "A0", "symbols nest more than 32 deep at 'A32'"},
      {explodingTree(), "L12", "made more than 20000 objects; symbol 'L1' passed the cap"},
  };
  for (const Case& c : cases) {
    World w;
    ASSERT_TRUE(w.library.loadText(c.json, "ui.json").ok());
    try {
      w.library.instantiate(c.symbol);
      ADD_FAILURE() << c.symbol << " was built";
    } catch (const ProgrammingError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.expected));
    }
    // The library is usable afterwards: the counters were unwound.
    EXPECT_NO_THROW(w.library.instantiate("A0" == std::string(c.symbol) ? "A9999" : "L3"));
  }
}

TEST(Library, AnchorsPlaceTheNamedPointOfTheChildAtXAndY) {
  struct Case {
    const char* child;  // a 100 x 40 box drawn from its origin, or a text field of that size
    double x, y;        // where its registration point ends up
  };
  // The children differ in one respect at a time: the anchor, a box that does not start at its
  // origin, a scale, a text field, and a track that moves the anchored point.
  World w(R"({"symbols":{"Board":{"frames":3,"children":[
    {"name":"topLeft","shape":[{"rect":[0,0,100,40],"fill":"#000000"}],"x":320,"y":480,"anchor":"topLeft"},
    {"name":"center","shape":[{"rect":[0,0,100,40],"fill":"#000000"}],"x":320,"y":480,"anchor":"center"},
    {"name":"bottomRight","shape":[{"rect":[0,0,100,40],"fill":"#000000"}],"x":320,"y":480,"anchor":"bottomRight"},
    {"name":"offCentre","shape":[{"rect":[-50,10,100,40],"fill":"#000000"}],"x":320,"y":480,"anchor":"top"},
    {"name":"scaled","shape":[{"rect":[0,0,100,40],"fill":"#000000"}],"x":320,"y":480,"scale":2,"anchor":"center"},
    {"name":"label","text":{"width":100,"height":40},"x":640,"y":0,"anchor":"topRight"},
    {"name":"moving","shape":[{"rect":[0,0,100,40],"fill":"#000000"}],"x":320,"y":480,"anchor":"center",
     "track":[{"frame":1,"tween":true},{"frame":3,"x":420}]}
  ]}}})");
  auto board = w.library.create<MovieClip>("Board");
  board->stop();
  // For "center" x is 320 - 50 and y is 480 - 20. At scale 2 those halves double, giving 220 and
  // 440. The box of "offCentre" runs from -50 to 50 and starts at y 10, so its top middle is (0,
  // 10) and y becomes 470. The label is 100 wide, so 640 - 100 = 540.
  const Case cases[] = {{"topLeft", 320, 480}, {"center", 270, 460}, {"bottomRight", 220, 440}, {"offCentre", 320, 470},
                        {"scaled", 220, 440},  {"label", 540, 0},    {"moving", 270, 460}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(board->child(c.child).x(), c.x) << c.child;
    EXPECT_DOUBLE_EQ(board->child(c.child).y(), c.y) << c.child;
  }
  board->gotoAndStop(2);
  // The track moves the centre from 320 to 420 over two frames. Halfway it is at 370, and 50 less
  // is 320.
  EXPECT_DOUBLE_EQ(board->child("moving").x(), 320) << "a track's x places the same anchor point";
  board->gotoAndStop(3);
  EXPECT_DOUBLE_EQ(board->child("moving").x(), 370);
}

// The popup key must build exactly the clip a writer would otherwise spell out by hand.
TEST(Library, APopupKeyBuildsTheStandardOpenAndCloseRun) {
  // Long spells out what Short leaves to the popup key: a stop on frame 1, an opening run up to
  // frame 14, a stop there, and a closing run from 15 to 21. The button opens at 8 instead of 2
  // and has no "closesTo", so it closes to the pose it opened from. The pose at 14 is the child's
  // own, alpha 0.5 and y 600 for the button. Frame 5 shows that a popup may still carry scripts on
  // other frames.
  World w(R"({"symbols":{
    "Short": {"popup":{"frames":21,"shown":14,"onShown":["call? @parent shown"],"onClosed":["hide"]},
              "scripts":{"5":["show"]},
              "children":[
                {"name":"panel","shape":[{"rect":[-50,-20,100,40],"fill":"#000000"}],"x":320,"y":480,
                 "popupTrack":{"opensFrom":{"alpha":0,"scale":0.8},"closesTo":{"alpha":0,"scale":0.9}}},
                {"name":"button","shape":[{"rect":[0,0,10,10],"fill":"#000000"}],"x":300,"y":600,"alpha":0.5,
                 "popupTrack":{"opensFrom":{"alpha":0,"y":640},"opensAt":8}}]},
    "Long":  {"frames":21,
              "scripts":{"1":["stop"],"5":["show"],"14":["stop","call? @parent shown"],"21":["stop","hide"]},
              "children":[
                {"name":"panel","shape":[{"rect":[-50,-20,100,40],"fill":"#000000"}],"x":320,"y":480,
                 "track":[{"frame":1,"alpha":0,"scale":0.8},{"frame":2,"alpha":0,"scale":0.8,"tween":true},
                          {"frame":14,"alpha":1,"scale":1},{"frame":15,"tween":true},
                          {"frame":21,"alpha":0,"scale":0.9}]},
                {"name":"button","shape":[{"rect":[0,0,10,10],"fill":"#000000"}],"x":300,"y":600,"alpha":0.5,
                 "track":[{"frame":1,"alpha":0,"y":640},{"frame":8,"alpha":0,"y":640,"tween":true},
                          {"frame":14,"alpha":0.5,"y":600},{"frame":15,"tween":true},
                          {"frame":21,"alpha":0,"y":640}]}]}
  }})");
  auto shortClip = w.library.create<MovieClip>("Short");
  auto longClip = w.library.create<MovieClip>("Long");
  EXPECT_EQ(shortClip->totalFrames(), 21);
  EXPECT_FALSE(shortClip->isPlaying()) << "frame 1 stops";
  // Turns a pose into text so a mismatch prints both sides in full. The stream rounds to six
  // digits, which hides tiny differences in arithmetic. The frame number is just a label from the
  // caller.
  auto pose = [](MovieClip& clip, int frame) {
    std::ostringstream out;
    for (const char* name : {"panel", "button"}) {
      const DisplayObject& c = clip.child(name);
      out << name << " " << c.x() << "," << c.y() << " s" << c.scaleX() << "/" << c.scaleY() << " a" << c.alpha()
          << (c.visible() ? "" : " hidden") << "; ";
    }
    return "frame " + std::to_string(frame) + ": " + out.str() + (clip.visible() ? "" : "clip hidden");
  };
  // Frame 1 stops the clip, so the run has to be started by going to frame 2.
  for (MovieClip* clip : {shortClip.get(), longClip.get()}) clip->gotoAndPlay(2);
  for (int frame = 2; frame <= 21; ++frame) {
    EXPECT_EQ(pose(*shortClip, frame), pose(*longClip, frame));
    // Comparing the play state as well catches a stop that is missing or sits on the wrong frame,
    // which a pose alone might not show.
    EXPECT_EQ(shortClip->isPlaying(), longClip->isPlaying()) << "frame " << frame;
    if (frame == 14) {
      EXPECT_FALSE(shortClip->isPlaying()) << "the shown frame stops";
      // Both clips halt on the shown frame. Without this restart advance() would leave them there
      // and the closing run would not be compared.
      for (MovieClip* clip : {shortClip.get(), longClip.get()}) clip->play();
    }
    for (MovieClip* clip : {shortClip.get(), longClip.get()}) clip->advance();
  }
  // "hide" acts on the clip itself, not on its children, so the clip's own flag is the one to
  // check.
  EXPECT_FALSE(shortClip->visible()) << "onClosed ran on the last frame";
}

TEST(Library, MisusedLayoutKeysAreNamedWithTheirPlace) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // An empty popup takes the defaults, 21 frames with 14 as the shown one, which is why a script
  // on 14 collides and "shown" cannot be 21. With "frames" set to 10 that default no longer fits
  // and has to be given. "opensAt" must come before the shown frame, so 14 is refused as well.
  const Case cases[] = {
      {R"({"symbols":{"A":{"children":[{"shape":[{"rect":[0,0,1,1],"fill":"#000000"}],"anchor":"middle"}]}}})",
       "/symbols/A/children/0/anchor: expected one of \"topLeft\""},
      {R"({"symbols":{"A":{"frames":21,"popup":{}}}})", "/symbols/A/frames: a popup gives its frame count in"},
      {R"({"symbols":{"A":{"popup":{"frames":2}}}})", "/symbols/A/popup/frames: a popup has at least 3 frames"},
      {R"({"symbols":{"A":{"popup":{"frames":10}}}})", "/symbols/A/popup: expected \"shown\""},
      {R"({"symbols":{"A":{"popup":{"shown":21}}}})", "/symbols/A/popup/shown: the shown frame lies between"},
      {R"({"symbols":{"A":{"popup":{},"scripts":{"14":["play"]}}}})",
       "/symbols/A/scripts/14: frame 14's script comes from \"popup\""},
      {R"({"symbols":{"A":{"popup":{"onShown":["dance"]}}}})", "/symbols/A/popup/onShown/0: unknown script command"},
      {R"({"symbols":{"A":{"children":[{"symbol":"B","popupTrack":{"opensFrom":{"alpha":0}}}]}}})",
       "/symbols/A/children/0/popupTrack: \"popupTrack\" needs the symbol's \"popup\""},
      {R"({"symbols":{"A":{"popup":{},"children":[{"symbol":"B","popupTrack":{"closesTo":{"alpha":0}}}]}}})",
       "/symbols/A/children/0/popupTrack: expected \"opensFrom\""},
      {R"({"symbols":{"A":{"popup":{},"children":[{"symbol":"B","popupTrack":{"opensFrom":{},"opensAt":14}}]}}})",
       "/symbols/A/children/0/popupTrack/opensAt: the opening run starts between"},
      {R"({"symbols":{"A":{"popup":{},"children":[{"symbol":"B","track":[{"frame":1}],"popupTrack":{}}]}}})",
       "/symbols/A/children/0/popupTrack: a child has either \"track\" or \"popupTrack\""},
  };
  for (const Case& c : cases) {
    Library lib;
    Status s = lib.loadText(c.json, "ui.json");
    ASSERT_FALSE(s.ok()) << c.json;
    // These faults are all found by loadText, before any reference is followed: symbol B is not
    // defined in any of the texts and no message speaks of it.
    EXPECT_THAT(s.message(), HasSubstr(c.expected)) << c.json;
  }
}

TEST(Library, OnlyRegularFilesOfABoundedSizeAreRead) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that happen at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("qm_lib_files_" + std::to_string(::getpid()));
  // Makes a folder whose name ends like a library file, along with the parent folder the test
  // works in.
  fs::create_directories(dir / "folder.json");
  {
    std::ofstream big(dir / "big.json");
    // Valid JSON padded with blanks to 14 bytes over the cap, so size is the one reason to refuse
    // it. The enclosing block closes the stream, which puts all bytes on disk before the reads
    // below.
    big << R"({"symbols":{}})" << std::string(Library::kMaxFileBytes, ' ');
  }
  struct Case {
    fs::path path;
    const char* expected;
  };
  // Asked for by name, a folder and a missing file are errors with their own wording, apart from
  // the one for size.
  const Case cases[] = {{dir / "folder.json", "folder.json: it is a folder"},
                        {dir / "big.json", "big.json: larger than 16 MiB"},
                        {dir / "absent.json", "absent.json: cannot be read: no such file"}};
  for (const Case& c : cases) {
    Status s = Library().loadFile(c.path.string());
    EXPECT_THAT(s.message(), HasSubstr(c.expected)) << c.path;
  }
  Library lib;
  std::vector<std::string> all = lib.loadDirectoryReportingAll(dir.string());
  // Reading the whole directory passes over the folder named folder.json without a word, so the
  // oversized file is the single problem.
  EXPECT_THAT(all, ::testing::ElementsAre(HasSubstr("big.json: larger than 16 MiB")));
  fs::remove_all(dir);
}

TEST(Library, ShippedLibraryLoadsCleanly) {
  Library lib;
  // Loading alone is checked here; references between the shipped symbols would need validate().
  Status s = lib.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library");
  EXPECT_TRUE(s.ok()) << s.message();
}

}  // namespace
}  // namespace rt::test
