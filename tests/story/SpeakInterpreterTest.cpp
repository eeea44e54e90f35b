// The stepping through speak sequences, with no display at all: a saved game in a temporary folder,
// the sound registry on the null back end, the session state. What is drawn is SpeakFrameTest's.
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "../common/TempStore.h"
#include "../sound/SoundTestWorld.h"
#include "rules/SessionState.h"
#include "store/SaveCodec.h"
#include "store/SharedObjectManager.h"
#include "story/SpeakInterpreter.h"
#include "story/StoryCoverage.h"
#include "story/TextIdentifier.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using Stop = SpeakInterpreter::Stop;

// Everything the interpreter needs without a frame. Members are built in the order they are
// declared: the temporary store comes first so that the saved game opens inside it, and the script
// comes last because it is built from the state, the sound master and the session.
struct InterpreterWorld {
  TempStore store;
  SoundWorld sound;
  // The name is the stem of the files on disk: the save test below reads them back as rilo_prim
  // and rilo_second.
  SharedObjectManager state{MyFileObject::getLocal("rilo")};
  SessionState session;
  SpeakInterpreter script{state, *sound.master, session};
  InterpreterWorld() { state._ini(); }
  // Returns where the first step stopped. Tests that need more call script.step() themselves.
  Stop start(const json& sequence) {
    script.setSequence(sequence, true);
    return script.step();
  }
  // Reads the entry the script stands on, which is the front of its list. Call it only after a
  // stop other than End, since the list must not be empty; an entry without a "Body" reads as "".
  std::string body() const { return script.speakObjects.front().value("Body", ""); }
  MySound& se(const char* n) { return *sound.master->mySoundManager.se(n); }
};

// Where a step over one entry of each code stops. Branch codes are given every branch list, each
// holding one line, so a step that goes into a branch stops on that line; "after" follows the entry.
TEST(SpeakInterpreter, EachCodeStopsWhereTheStoryFormatSays) {
  enum class Expect { ShownItself, SceneStopsOnIt, IntoItsBranch, PastIt };
  const std::map<std::string, Expect> expected = {
      {"T", Expect::ShownItself},      {"C", Expect::SceneStopsOnIt},     {"CB", Expect::ShownItself},
      {"CM", Expect::ShownItself},     {"B", Expect::IntoItsBranch},      {"I", Expect::IntoItsBranch},
      {"GI", Expect::ShownItself},     {"UPI", Expect::ShownItself},      {"UI", Expect::SceneStopsOnIt},
      {"CR", Expect::SceneStopsOnIt},  {"UIR", Expect::IntoItsBranch},    {"UISR", Expect::IntoItsBranch},
      {"NER", Expect::IntoItsBranch},  {"RS", Expect::ShownItself},       {"E", Expect::ShownItself},
      {"CRM", Expect::ShownItself},    {"CBI", Expect::SceneStopsOnIt},   {"CBINT", Expect::SceneStopsOnIt},
      {"CCI", Expect::SceneStopsOnIt}, {"CCINT", Expect::SceneStopsOnIt}, {"RF", Expect::SceneStopsOnIt},
      {"BGM", Expect::PastIt},         {"SI", Expect::ShownItself},       {"CI", Expect::ShownItself},
      {"CE", Expect::ShownItself},     {"XYZ", Expect::ShownItself},  // a code the format does not know
  };
  // The extra one is the unknown code "XYZ". Adding a code to CODES without a row here makes this
  // fail, and so does listing a code twice, because the map keeps one row per key.
  ASSERT_EQ(expected.size(), TextIdentifier::CODES.size() + 1) << "every code of the table is covered";
  const json line = json::array({{{"ID", "T"}, {"Name", ""}, {"Body", "branch"}}});
  for (const auto& [code, expect] : expected) {
    SCOPED_TRACE(code);
    // The log and item checks below rely on a new world per code: an earlier line in the log or an
    // item already owned would change the result.
    InterpreterWorld w;
    // One entry carries the fields that the different codes read, so the same JSON serves all of
    // them and the code alone decides what happens.
    json entry = {{"ID", code}, {"Name", ""}, {"Body", "itself"}, {"Item", 3}, {"Need", 3}, {"Value", 1}};
    // All lists hold the same line, so this test shows that a branch was entered but not which
    // one. The choice itself is checked in the next test.
    for (const char* key : {"Have", "NoHave", "BattleRoot", "AvoidRoot", "0"}) entry[key] = line;
    // For this code the name is the music to play, so it cannot stay empty as it does for the
    // others.
    if (code == "BGM") entry["Name"] = "kaigi";
    // The second entry tells the outcomes apart: stopping on "after" means the first one was
    // passed, and its absence after a branch means the rest was replaced.
    json sequence = json::array({entry, {{"ID", "T"}, {"Name", ""}, {"Body", "after"}}});
    Stop stop = w.start(sequence);
    switch (expect) {
      case Expect::ShownItself:
        EXPECT_EQ(stop, Stop::Shown);
        EXPECT_EQ(w.body(), "itself");
        EXPECT_EQ(w.state.getSpeakLogBody().back(), "itself") << "a shown line is logged";
        // The unknown code comes through here too, so a code outside the table is treated as a
        // line to show.
        EXPECT_TRUE(TextIdentifier::isShown(code));
        break;
      case Expect::SceneStopsOnIt:
        EXPECT_EQ(stop, Stop::SceneAct);
        EXPECT_EQ(w.script.textID, code);
        EXPECT_TRUE(w.state.getSpeakLogBody().empty()) << "nothing shown, nothing logged";
        EXPECT_TRUE(TextIdentifier::isSceneAct(code));
        break;
      case Expect::IntoItsBranch:
        EXPECT_EQ(stop, Stop::Shown);
        EXPECT_EQ(w.body(), "branch");
        // Had the branch been put in front of the remaining entries, "after" would still be
        // waiting and this would be true.
        EXPECT_FALSE(w.script.isNextSpeak()) << "the branch replaced the rest of the sequence";
        EXPECT_TRUE(TextIdentifier::isBranch(code));
        break;
      case Expect::PastIt:
        EXPECT_EQ(stop, Stop::Shown);
        EXPECT_EQ(w.body(), "after");
        EXPECT_FALSE(TextIdentifier::isShown(code));
        break;
    }
  }
}

TEST(SpeakInterpreter, SilentCodesChangeTheSavedGameAndTheScenesFields) {
  struct Case {
    const char* what;
    const char* sequence;
    // May be null, as may check; the loop tests both before calling them.
    std::function<void(InterpreterWorld&)> before;
    const char* shown;  // the body stopped on, or "" for the end of the sequence
    std::function<void(InterpreterWorld&)> check;
  };
  const Case cases[] = {
      {"an owned item opens the reply for its stage",
       R"([{"ID":"UISR","Need":11,"2":[{"ID":"T","Body":"二"}],"NoHave":[{"ID":"T","Body":"无"}]}])",
       [](InterpreterWorld& w) {
         w.state.setItemInItemList(11, true);
         // The stage comes first and the item second: item 11 is now at stage 2, which selects the
         // list under the key "2".
         w.state.setUpdateItem(2, 11);
       },
       "二",
       [](InterpreterWorld& w) {
         EXPECT_TRUE(w.script.isNeedItem);
         EXPECT_EQ(w.script.needItemNo, 11);
       }},
      {"an item not owned takes NoHave and sets nothing",
       R"([{"ID":"UIR","Need":4,"Have":[{"ID":"T","Body":"有"}],"NoHave":[{"ID":"T","Body":"无"}]}])", nullptr, "无",
       [](InterpreterWorld& w) { EXPECT_FALSE(w.script.isNeedItem); }},
      {"an event already set takes Have",
       R"([{"ID":"NER","Need":12,"Have":[{"ID":"T","Body":"见过"}],"NoHave":[{"ID":"T","Body":"没见过"}]}])",
       [](InterpreterWorld& w) { w.state.setEvent(12, true); }, "见过", nullptr},
      {"the meeting's branch flag picks the battle",
       R"([{"ID":"B","BattleRoot":[{"ID":"T","Body":"争"}],"AvoidRoot":[{"ID":"T","Body":"避"}]}])",
       [](InterpreterWorld& w) { w.session.suspicionFull = true; }, "争", nullptr},
      {"an updated item is owned and shown", R"([{"ID":"UPI","Item":7,"Body":"换了"}])", nullptr, "换了",
       [](InterpreterWorld& w) {
         EXPECT_TRUE(w.state.getItemList(7));
         EXPECT_TRUE(w.script.gotItem);
         EXPECT_EQ(w.script.itemNo, 7);
       }},
      {"a room status is set outright", R"([{"ID":"RS","Value":9,"Body":"变了"}])", nullptr, "变了",
       [](InterpreterWorld& w) { EXPECT_EQ(w.state.getRoomStatus(), 9); }},
      {"event 49 after ending 1 was reached counts twice", R"([{"ID":"E","Value":49,"Body":"又一次"}])",
       [](InterpreterWorld& w) { w.state.setGettingEnd(1, true); }, "又一次",
       [](InterpreterWorld& w) {
         // Totals, not differences: they hold because a new saved game starts both statuses at 0
         // and this event then adds two to each.
         EXPECT_EQ(w.state.getRoomStatus(), 2);
         EXPECT_EQ(w.state.getLockStatus(), 2);
       }},
      {"an empty branch ends the sequence and stops the last effect", R"([{"ID":"I","Item":5,"Have":[],"NoHave":[]}])",
       [](InterpreterWorld& w) { w.script.lastSE = "door"; }, "",
       [](InterpreterWorld& w) {
         EXPECT_TRUE(w.state.getItemList(5)) << "the item is still marked owned";
         EXPECT_EQ(w.script.lastSE, "");
       }},
      {"music at the very end ends the sequence after playing", R"([{"ID":"BGM","Name":"kaigi"}])", nullptr, "",
       [](InterpreterWorld& w) { EXPECT_EQ(w.sound.master->mySoundManager.nowBGM, "kaigi"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InterpreterWorld w;
    if (c.before) c.before(w);
    Stop stop = w.start(json::parse(c.sequence));
    // Tests the first character, so an empty string selects the branch for a finished sequence.
    if (*c.shown) {
      // An ASSERT, because body() reads the front entry and there is none to read once the
      // sequence has ended.
      ASSERT_EQ(stop, Stop::Shown);
      EXPECT_EQ(w.body(), c.shown);
    } else {
      EXPECT_EQ(stop, Stop::End);
      EXPECT_EQ(w.script.step(), Stop::End) << "and stays ended";
    }
    if (c.check) c.check(w);
  }
}

// The log's save after every line is wanted (bench/story measures what it costs): each line is in
// both files before the next step.
TEST(SpeakInterpreter, EveryShownLineIsOnDiskBeforeTheNextStep) {
  InterpreterWorld w;
  // Reads and decodes the file anew on each call, so the result comes from the disk and not from
  // the state in memory. A file that does not decode, or one without the log, gives an empty list,
  // and the matcher then fails with a readable message.
  auto onDisk = [&](const char* file) {
    std::ifstream in(w.store.path() + "/" + file, std::ios::binary);
    DecodeResult r = SaveCodec::decodeFile(std::string(std::istreambuf_iterator<char>(in), {}));
    const Value* log = r ? r.value->asMap().find("speakLogBody") : nullptr;
    return log ? log->asTextList() : TextList{};
  };
  w.start(json::parse(R"([{"ID":"T","Name":"沈砚秋","Body":"第一句"},{"ID":"T","Name":"","Body":"第二句"}])"));
  // Both files are checked after the first step and before the second, so a save put off until the
  // next step, or written to one file alone, would be noticed.
  for (const char* file : {"rilo_prim", "rilo_second"}) EXPECT_THAT(onDisk(file), ::testing::ElementsAre("第一句"));
  w.script.step();
  for (const char* file : {"rilo_prim", "rilo_second"})
    EXPECT_THAT(onDisk(file), ::testing::ElementsAre("第一句", "第二句"));
}

// A coverage run: the interpreter reports every entry it shows or passes through on a tagged story,
// the branch not taken stays unreached, and a mark "Unplayed" excuses what lies under it.
TEST(StoryCoverage, RecordsWhatTheTalkReachedAndReportsTheRestByPlace) {
  InterpreterWorld w;
  // Seven entries in all: three in the opening, one in each of its two branches, and one each
  // under Chara and NoChara. The nulls fill index 0 of their lists, where the story keeps a label,
  // so days and rooms count from 1.
  const json story = json::parse(R"({
    "Opening": [{"ID":"T","Name":"","Body":"开"},
                {"ID":"BGM","Name":"stop"},
                {"ID":"NER","Need":7,"Have":[{"ID":"T","Name":"","Body":"有"}],
                                     "NoHave":[{"ID":"T","Name":"","Body":"无"}]}],
    "Research": [null, {"Room": [null, [null, {"Chara": [[{"ID":"T","Name":"","Body":"房"}]],
                                               "NoChara": [[{"ID":"T","Name":"","Body":"空","Unplayed":"never empty"}]]}]]}]
  })");
  // Each entry in this copy carries its own path. The script has to be given the copy, since the
  // coverage takes its paths from these tags.
  const json tagged = StoryCoverage::tagged(story);
  EXPECT_EQ(tagged["Opening"][2]["Have"][0][StoryCoverage::TAG], "/Opening/2/Have/0");
  EXPECT_FALSE(story["Opening"][0].contains(StoryCoverage::TAG)) << "the story itself is left as it was";

  // Constructing it makes it the active recorder, so it must exist before the first step is taken.
  StoryCoverage coverage;
  ASSERT_EQ(StoryCoverage::active(), &coverage);
  w.script.setSequence(tagged["Opening"], true);
  while (w.script.step() != Stop::End) {
  }
  // The music entry and the branch entry are listed although neither shows a line: passing through
  // counts as reaching.
  EXPECT_THAT(coverage.paths(), ::testing::ElementsAre("/Opening/0", "/Opening/1", "/Opening/2", "/Opening/2/NoHave/0"))
      << "event 7 is not set: the other branch is never reached";

  // Takes the untagged story together with the recorded paths. Of seven entries four were reached
  // and one is excused, which leaves the two below.
  StoryCoverage::Report r = StoryCoverage::report(story, coverage.paths());
  EXPECT_EQ(r.entries, 7u);
  EXPECT_EQ(r.excused, 1u);
  ASSERT_EQ(r.unreached.size(), 2u);
  EXPECT_EQ(r.unreached[0].path, "/Opening/2/Have/0");
  EXPECT_EQ(r.unreached[0].group, "opening");
  EXPECT_EQ(r.unreached[1].path, "/Research/1/Room/1/1/Chara/0/0");
  // The group is read from the path: the index after Research is the day, and the two after Room
  // are the room.
  EXPECT_EQ(r.unreached[1].group, "day 1, room 1-1");
  EXPECT_EQ(r.unreached[1].line, "T \"房\"");
  std::ostringstream out;
  StoryCoverage::print(r, out);
  // Only the closing summary is pinned, so the wording of the lines above it can change without
  // breaking this test.
  EXPECT_THAT(out.str(),
              ::testing::EndsWith("story coverage: 2 of 7 entries reached by no run, 1 more marked \"Unplayed\"\n"));
}

}  // namespace
}  // namespace qm::test
