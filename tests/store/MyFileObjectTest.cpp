// The mirrored store: opening from any pair of files, reconciliation key by key, saving, clearing,
// mirroring off, the legacy import, the registry and the text forms.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StoreTestSupport.h"
#include "runtime/display/Errors.h"
#include "runtime/system/AtomicFile.h"

namespace qm {
namespace {

using test::content;
using test::FakeFileSystem;
using test::StoreWorld;
using test::withCounter;
using Op = FakeFileSystem::Op;

// The tail of the log line that reconciliation writes. Tests put the number of replaced keys in
// front, so two repaired keys are expected as "2 keys recovered from the secondary file".
const std::string RECOVERED = " keys recovered from the secondary file";

class MyFileObjectTest : public ::testing::Test {
 protected:
  // Holds the fake file system, the captured log and the store. GoogleTest builds a fresh fixture
  // for each test, so no files or log lines carry over from one test to the next.
  StoreWorld w;
};

TEST_F(MyFileObjectTest, FirstLaunchOpensEmptyAndTheFirstFlushWritesCounterOneToBothFiles) {
  MyFileObject& so = w.open();
  EXPECT_TRUE(so.data.empty());
  EXPECT_TRUE(w.log.lines.empty());
  // Opening with no files is a normal start, so it must neither log a recovery nor create anything
  // on disk. The files come into being with the first flush.
  EXPECT_EQ(w.mutatingCalls(), 0u);

  ASSERT_TRUE(so.flush());
  // The record was empty before the flush, so both keys were added by flush itself: the counter
  // goes from absent to 1, and the mirroring mode is stored as on.
  Map expected{{MyFileObject::SAVE_COUNTER_KEY, Value(1)}, {MyFileObject::MIRRORING_KEY, Value(true)}};
  EXPECT_EQ(so.data, expected);
  EXPECT_EQ(w.fileRecord(w.primary()), expected);
  EXPECT_EQ(w.fileRecord(w.secondary()), expected);
  EXPECT_EQ(w.fs.files(), (std::vector<std::string>{w.primary(), w.secondary()}));  // no temporaries left
}

TEST_F(MyFileObjectTest, OpensFromWhicheverFilesAreUsable) {
  // Both records carry counter 3. With equal counters nothing is reconciled, so "who" shows
  // plainly which file the store was filled from.
  const Map a = withCounter({{"who", Value("primary")}}, 3);
  const Map b = withCounter({{"who", Value("secondary")}}, 3);
  enum File { GOOD, MISSING, GARBAGE, NOT_A_RECORD };
  struct Case {
    const char* name;
    File primary, secondary;
    Map expected;
  } cases[] = {
      {"both readable, equal counters: the primary", GOOD, GOOD, a},
      {"secondary missing", GOOD, MISSING, a},
      {"secondary damaged", GOOD, GARBAGE, a},
      {"primary missing", MISSING, GOOD, b},
      {"primary damaged", GARBAGE, GOOD, b},
      {"primary holds a value that is not a record", NOT_A_RECORD, GOOD, b},
      {"both missing", MISSING, MISSING, Map()},
      {"both damaged", GARBAGE, NOT_A_RECORD, Map()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world of its own for each case, hiding the fixture's, because files left by one case would
    // change what the next one opens.
    StoreWorld world;
    // Puts one file into the state the case asks for. MISSING matches none of the conditions, so
    // nothing is written at that path.
    auto place = [&](const std::string& path, File f, const Map& record) {
      if (f == GOOD) world.putRecord(path, record);
      if (f == GARBAGE) world.fs.put(path, "not a save file at all");
      // The file is properly encoded, but it holds a text instead of a map. Decoding alone would
      // accept it, so the store has to check the kind of the decoded value as well.
      if (f == NOT_A_RECORD) world.fs.put(path, SaveCodec::encodeFile(Value("text")));
    };
    place(world.primary(), c.primary, a);
    place(world.secondary(), c.secondary, b);
    MyFileObject& so = world.open();
    EXPECT_EQ(so.data, c.expected);
    // No recovery is reported and nothing is written until the next flush.
    EXPECT_TRUE(world.log.lines.empty());
    EXPECT_EQ(world.mutatingCalls(), 0u);
  }
}

TEST_F(MyFileObjectTest, FilesOfALaterSaveFormatAreNeverOverwritten) {
  // An intact file whose header names version 2, as a later game would write it.
  auto later = [](const Map& record) {
    std::string f = SaveCodec::encodeFile(record);
    // Changing the version byte makes the stored checksum wrong, so it is computed again below.
    // Otherwise the file would count as damaged and the test would not reach the case of an intact
    // file in a later format.
    f[8] = 2;
    // The checksum covers bytes 0 to 15 and then everything from byte 20 on, with the first result
    // passed in as the start of the second run. Bytes 16 to 19 are left out because they hold the
    // checksum itself.
    uint32_t crc =
        SaveCodec::crc32(std::string_view(f).substr(20), SaveCodec::crc32(std::string_view(f).substr(0, 16)));
    // Stores the checksum with its lowest byte first: 0x11223344 becomes 44 33 22 11 at positions
    // 16 to 19.
    for (int i = 0; i < 4; ++i) f[16 + i] = char((crc >> (8 * i)) & 0xFF);
    return f;
  };
  // Both files are made from this one record, so in the mixed case the expected content can be
  // read from the secondary although the primary is in the later format.
  const Map ours = withCounter({{"dayCount", Value(2)}}, 4);
  struct Case {
    const char* name;
    bool primaryLater, secondaryLater;
    Map expected;
  } cases[] = {
      {"both later", true, true, Map()},
      {"the primary later", true, false, ours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreWorld world;
    world.fs.put(world.primary(), c.primaryLater ? later(ours) : SaveCodec::encodeFile(ours));
    world.fs.put(world.secondary(), c.secondaryLater ? later(ours) : SaveCodec::encodeFile(ours));
    const auto before = world.fs.contents(world.primary());
    MyFileObject& so = world.open();
    EXPECT_EQ(so.data, c.expected);
    // A changed record gives flush something to save. It must still refuse and answer false, even
    // when just one of the two files is of the later format.
    so.data.set("ini", Value(1));
    EXPECT_FALSE(so.flush());
    EXPECT_EQ(world.fs.contents(world.primary()), before);
    // Stronger than comparing the primary's bytes: the secondary is left alone too, and not even a
    // temporary file was begun.
    EXPECT_EQ(world.mutatingCalls(), 0u);
  }
}

// The primary at counter 8 and the secondary at 7 are what remains when a save ends between the
// two files. The secondary's values win, and a key found just in the primary is dropped. The
// repair then saves, which takes the counter from the secondary's 7 to 8 again.
TEST_F(MyFileObjectTest, AnInterruptedSaveFallsBackToTheSecondaryAndRepairsBothFilesAtOnce) {
  Map older = withCounter({{"dayCount", Value(2)}, {"tutorial", Value(true)}, {"name", Value("same")}}, 7);
  Map newer = withCounter({{"dayCount", Value(3)}, {"tutorial", Value(true)}, {"name", Value("same")}}, 8);
  newer.set("onlyInTheNewerSave", Value(1));
  w.putRecord(w.primary(), newer);
  w.putRecord(w.secondary(), older);

  MyFileObject& so = w.open();
  EXPECT_EQ(content(so.data), content(older));
  EXPECT_FALSE(so.data.contains("onlyInTheNewerSave"));
  // The counter and dayCount differ; tutorial, name and the mirroring mode agree.
  EXPECT_EQ(w.log.lines, std::vector<std::string>{"2" + RECOVERED});
  // Saved at once: both files agree again, one save after the secondary's.
  EXPECT_EQ(so.data.intOf(MyFileObject::SAVE_COUNTER_KEY), 8);
  // The repair must reach the disk during open. Until it does, the files still disagree and the
  // next start would have to reconcile them again.
  EXPECT_EQ(w.fileRecord(w.primary()), so.data);
  EXPECT_EQ(w.fileRecord(w.secondary()), so.data);
}

// Each case stores one key "k" in both files under different counters, which forces the
// comparison. Values that agree keep the primary's; values that differ take the secondary's and
// add one to the logged number.
TEST_F(MyFileObjectTest, ReconciliationComparesKeyByKey) {
  auto arr = [](std::initializer_list<Value> v) { return Value(Array(v)); };
  // Length 2 with just position 0 set, so position 1 is a hole and not a stored null. The case
  // using it shows that the comparison treats the two alike.
  Array holeAt1 = Array::withLength(2);
  holeAt1.set(0, Value(1));
  // For arrays the primary's positions decide: [1, 2] agrees with a secondary [1, 2, 3] and stays
  // as it is, while [1, 2, 3] against [1, 2] differs, because its third element has no
  // counterpart. Typed lists and maps count as different even with the same content, so they are
  // taken from the secondary and counted.
  struct Case {
    const char* name;
    std::optional<Value> primary;  // nothing = the primary lacks the key
    Value secondary;
    Value expected;
    int repaired;  // including the save counter, which always differs here
  } cases[] = {
      {"equal integers keep the primary's", Value(5), Value(5), Value(5), 1},
      {"an integer and an equal real are the same number", Value(1), Value(1.0), Value(1), 1},
      {"different numbers", Value(5), Value(6), Value(6), 2},
      {"missing in the primary", std::nullopt, Value(6), Value(6), 2},
      {"null in the primary", Value(), Value(6), Value(6), 2},
      {"text against number", Value("1"), Value(1), Value(1), 2},
      {"boolean against number", Value(true), Value(1), Value(1), 2},
      {"equal texts", Value("昼"), Value("昼"), Value("昼"), 1},
      {"array against non-array", arr({Value(1)}), Value(1), Value(1), 2},
      {"a longer secondary array that agrees keeps the primary's", arr({Value(1), Value(2)}),
       arr({Value(1), Value(2), Value(3)}), arr({Value(1), Value(2)}), 1},
      {"a longer primary array differs", arr({Value(1), Value(2), Value(3)}), arr({Value(1), Value(2)}),
       arr({Value(1), Value(2)}), 2},
      {"nested arrays that differ", arr({arr({Value(1), Value(2)})}), arr({arr({Value(1), Value(3)})}),
       arr({arr({Value(1), Value(3)})}), 2},
      {"nested arrays follow the shorter-array rule too", arr({arr({Value(1)})}), arr({arr({Value(1), Value(9)})}),
       arr({arr({Value(1)})}), 1},
      {"a hole equals null", Value(holeAt1), arr({Value(1), Value()}), Value(holeAt1), 1},
      {"typed lists never compare equal", Value(BoolList{true}), Value(BoolList{true}), Value(BoolList{true}), 2},
      {"maps never compare equal", Value(Map{{"Red", Value(true)}}), Value(Map{{"Red", Value(true)}}),
       Value(Map{{"Red", Value(true)}}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreWorld world;
    Map p;
    if (c.primary) p.set("k", *c.primary);
    // Counter 2 against 1 makes the files disagree in each case, and the counter itself is one
    // repaired key. That is why the logged number starts at 1 and not 0.
    world.putRecord(world.primary(), withCounter(p, 2));
    world.putRecord(world.secondary(), withCounter({{"k", c.secondary}}, 1));
    MyFileObject& so = world.open();
    ASSERT_TRUE(so.data.contains("k"));
    EXPECT_EQ(*so.data.find("k"), c.expected);
    // With 5 in the primary and 6 in the secondary, "k" and the counter are both replaced and the
    // line starts with 2. With 5 in both, just the counter is replaced and it starts with 1.
    EXPECT_EQ(world.log.lines, std::vector<std::string>{std::to_string(c.repaired) + RECOVERED});
  }
}

TEST_F(MyFileObjectTest, EveryFlushCountsOneMoreSaveAndWritesTheSameRecordToBothFiles) {
  // Equal counters in both files, so opening changes nothing and the two flushes below count from
  // 41 to 43.
  w.putRecord(w.primary(), withCounter({{"op", Value(1)}}, 41));
  w.putRecord(w.secondary(), withCounter({{"op", Value(1)}}, 41));
  MyFileObject& so = w.open();
  so.data.set("soundNg", Value(1));
  ASSERT_TRUE(so.flush());
  ASSERT_TRUE(so.flush());
  EXPECT_EQ(so.data.intOf(MyFileObject::SAVE_COUNTER_KEY), 43);
  EXPECT_EQ(w.fs.contents(w.primary()), w.fs.contents(w.secondary()));
  // A copy taken before the restart, so the comparison does not go through a reference to the
  // earlier run's store.
  const Map saved = so.data;
  EXPECT_EQ(w.reopen().data, saved);
}

TEST_F(MyFileObjectTest, WithMirroringOffOnlyThePrimaryIsWrittenAndRead) {
  MyFileObject& so = w.open();
  so.data.set("a", Value(1));
  ASSERT_TRUE(so.flush());
  so.isUseMirroring = false;
  so.data.set("a", Value(2));
  // Forgets the calls of the first flush, which did write the secondary. The count below then
  // covers the second flush alone.
  w.fs.trace.clear();
  ASSERT_TRUE(so.flush());
  // A save writes to a temporary file first, so no open of the secondary's temporary path means
  // that its save was not even begun.
  EXPECT_EQ(w.count(Op::Open, rt::AtomicFile::temporaryPath(w.secondary())), 0u);
  // The secondary stays at the first flush: a is 1, the counter is 1 and mirroring is stored as
  // on. The primary has moved on to counter 2, which with mirroring on would count as an
  // interrupted save.
  EXPECT_EQ(w.fileRecord(w.secondary())->intOf("a"), 1);

  // The mode is restored from the primary: its record is taken as it is, counters notwithstanding.
  MyFileObject& again = w.reopen();
  EXPECT_FALSE(again.isUseMirroring);
  EXPECT_EQ(again.data.intOf("a"), 2);
  EXPECT_TRUE(w.log.lines.empty());

  // Without a readable primary the mode cannot be known: it stays on and the secondary is used.
  w.fs.put(w.primary(), "damaged");
  // What comes back is the older state from before mirroring was turned off: a is 1 again, and the
  // later value 2 is lost with the primary.
  MyFileObject& fallback = w.reopen();
  EXPECT_TRUE(fallback.isUseMirroring);
  EXPECT_EQ(fallback.data.intOf("a"), 1);
}

TEST_F(MyFileObjectTest, ClearLeavesOnlyTheStoresOwnKeys) {
  MyFileObject& so = w.open();
  so.data = test::sampleRecord();
  // Saving twice moves the counter past 1, so the 1 expected after clear shows that counting
  // starts over and does not go on.
  ASSERT_TRUE(so.flush());
  ASSERT_TRUE(so.flush());
  so.clear();
  Map expected{{MyFileObject::SAVE_COUNTER_KEY, Value(1)}, {MyFileObject::MIRRORING_KEY, Value(true)}};
  EXPECT_EQ(so.data, expected);
  // No flush is called after clear, so finding the same record after a restart shows that clear
  // saves by itself.
  EXPECT_EQ(w.reopen().data, expected);
}

TEST_F(MyFileObjectTest, TheLegacyRecordIsImportedOnceAndOnlyWhenItWasInstalled) {
  int asked = 0;
  // "op" clashes with the stored 0 and must win, "soundNg" is new to the store, and "ed" is absent
  // here, so the stored value has to survive the import. The non-zero "install" is what lets the
  // import happen.
  Map legacy{{"install", Value(1)}, {"soundNg", Value(1)}, {"op", Value(1)}};
  w.legacy = [&](const std::string& name) -> std::optional<Map> {
    ++asked;
    EXPECT_EQ(name, "rilo");
    return legacy;
  };
  w.putRecord(w.primary(), withCounter({{"op", Value(0)}, {"ed", Value(0)}}, 1));
  w.putRecord(w.secondary(), withCounter({{"op", Value(0)}, {"ed", Value(0)}}, 1));

  MyFileObject& so = w.open();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(so.data.intOf("op"), 1);  // replaced by the legacy value
  EXPECT_EQ(so.data.intOf("ed"), 0);  // kept
  EXPECT_EQ(so.data.intOf("soundNg"), 1);
  EXPECT_EQ(so.data.intOf(MyFileObject::CONVERTED_KEY), 1);
  EXPECT_EQ(w.fileRecord(w.secondary()), so.data);  // saved at once

  // The converted key was saved with the import. After a restart it keeps the store from asking
  // for the legacy record, so later changes are not overwritten by old values.
  w.reopen();
  EXPECT_EQ(asked, 1);  // never asked again
}

TEST_F(MyFileObjectTest, ALegacyRecordWithoutInstallIsLookedAtAgainAtEveryStart) {
  int asked = 0;
  w.legacy = [&](const std::string&) -> std::optional<Map> {
    ++asked;
    return Map{{"install", Value(0)}, {"op", Value(1)}};
  };
  MyFileObject& so = w.open();
  EXPECT_TRUE(so.data.empty());
  // Without an import no converted key is written, and that is why the next start asks again,
  // giving 2 in all.
  EXPECT_EQ(w.mutatingCalls(), 0u);
  w.reopen();
  EXPECT_EQ(asked, 2);
}

TEST_F(MyFileObjectTest, OneStorePerNameAndEachNameHasItsOwnFiles) {
  // The directory and file system must be set before the first getLocal, which throws otherwise.
  MyFileObject::configure(w.dir, w.fs);
  MyFileObject& main = MyFileObject::getLocal("rilo");
  MyFileObject& ads = MyFileObject::getLocal("ng_ad_string");
  EXPECT_EQ(&MyFileObject::getLocal("rilo"), &main);
  EXPECT_NE(&ads, &main);
  EXPECT_EQ(ads.primaryPath(), "/data/ng_ad_string_prim");
  EXPECT_EQ(ads.secondaryPath(), "/data/ng_ad_string_second");
  ads.data.set("ngArray", Value(Array{Value("a")}));
  ASSERT_TRUE(ads.flush());
  // Contents are absent for a file that does not exist, so saving one store has not created the
  // other's primary.
  EXPECT_FALSE(w.fs.contents(main.primaryPath()));
  EXPECT_EQ(MyFileObject::version, "1.0.0");
}

TEST_F(MyFileObjectTest, MisuseIsReportedClearly) {
  // Has to stay ahead of configure, since the error checked here depends on no directory having
  // been set.
  EXPECT_THROW(MyFileObject::getLocal("rilo"), rt::ProgrammingError);  // not configured
  MyFileObject::configure(w.dir, w.fs);
  // The name becomes part of a file path, as in /data/ng_ad_string_prim, so a name with a slash
  // would lead into another directory.
  for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_THROW(MyFileObject::getLocal(bad), rt::ProgrammingError) << bad;
  MyFileObject::getLocal("rilo");
  // Once a store is open its paths are fixed. Moving to another directory at this point is
  // refused, as it would leave stores of one run in two places.
  EXPECT_THROW(MyFileObject::configure("/elsewhere", w.fs), rt::ProgrammingError);
}

TEST_F(MyFileObjectTest, WritesEveryValueToTheDebugLog) {
  MyFileObject& so = w.open();
  // Positions 0 and 2 stay holes, and holes give no line in the log: of four positions just 1 and
  // 3 appear.
  Array sparse = Array::withLength(4);
  sparse.set(1, Value(Array{Value(0), Value(100)}));
  sparse.set(3, Value(false));
  so.data = Map{{"clearDays", Value(sparse)},
                {"dayCount", Value(2)},
                {"eventList", Value(BoolList{true, false})},
                {"timeStatus", Value("夜")}};
  so.writeHaveAllElements();
  // An array gives one line per filled position, with the index in brackets and a nested array
  // joined by commas. Other values, typed lists included, give a single line with "value:".
  EXPECT_EQ(w.log.lines, (std::vector<std::string>{
                             "key: clearDays[1] 0,100",
                             "key: clearDays[3] false",
                             "key: dayCount value: 2",
                             "key: eventList value: true,false",
                             "key: timeStatus value: 夜",
                         }));
}

TEST_F(MyFileObjectTest, RendersTheRecordAsJson) {
  MyFileObject& so = w.open();
  Array results = Array::withLength(3);
  results.set(1, Value(Array{Value(0), Value(100)}));
  so.data = Map{{"resultInfo", Value(results)},
                {"real", Value(0.5)},
                {"charactersAlive", Value(Map{{"Red", Value(true)}})},
                {"speakLogName", Value(TextList{"？？？"})},
                {"updateItems", Value(IntList{0, 2})},
                {"bad", Value(std::string("\xff"))}};
  // Parsed before comparing, so spacing and the order of keys do not matter. Holes must appear as
  // null to keep the positions right, and the byte 0xFF, which is not valid UTF-8, must become the
  // replacement character or the text would not parse.
  nlohmann::json j = nlohmann::json::parse(so.toJson());
  EXPECT_EQ(j, nlohmann::json::parse(R"({
    "resultInfo": [null, [0, 100], null],
    "real": 0.5,
    "charactersAlive": {"Red": true},
    "speakLogName": ["？？？"],
    "updateItems": [0, 2],
    "bad": "\ufffd"
  })"));
  // Written out in full, this array would need four billion nulls for one value. The expected form
  // is an object with the length and the filled positions, so the output grows with what is stored
  // and not with the length.
  so.data = Map{{"huge", Value(Array::withLength(4'000'000'000u))}};
  so.data.find("huge")->asArray().set(7, Value(1));
  EXPECT_EQ(nlohmann::json::parse(so.toJson()),
            nlohmann::json::parse(R"({"huge": {"length": 4000000000, "items": {"7": 1}}})"));
}

}  // namespace
}  // namespace qm
