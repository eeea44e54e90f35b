// Damaged save files are never written over: the first save moves each aside under a dated name,
// says so in the debug log with the decoder's reason, and a record that had to start empty says so.
// Failed saves say why, and the next save tries again.
#include <gmock/gmock.h>

#include "StoreTestSupport.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/system/Runtime.h"

namespace qm {
namespace {

using test::FakeFileSystem;
using test::StoreWorld;
using test::withCounter;
using ::testing::HasSubstr;
using Trouble = MyFileObject::SaveTrouble::Kind;

// Without a running game the stamp comes from the system clock; only its shape is fixed.
const std::string kStampPattern = "[0-9]{8}-[0-9]{6}";

// The two flags choose which copies start as garbage, and reset is the wasReset() value expected
// after opening. It is true only when both copies are damaged, because one readable copy is enough
// to keep the record.
struct DamageCase {
  const char* name;
  bool primaryDamaged, secondaryDamaged;
  bool reset;
};

TEST(DamagedFileTest, TheFirstSaveMovesEveryDamagedFileAsideBeforeWriting) {
  const Map good = withCounter({{"dayCount", Value(3)}}, 5);
  const std::string garbage = "\x89QMSAVE\n but cut short";
  const DamageCase cases[] = {
      {"both damaged: a reset", true, true, true},
      {"primary damaged", true, false, false},
      {"secondary damaged", false, true, false},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoreWorld w;
    w.fs.put(w.primary(), c.primaryDamaged ? garbage : SaveCodec::encodeFile(good));
    w.fs.put(w.secondary(), c.secondaryDamaged ? garbage : SaveCodec::encodeFile(good));
    MyFileObject& so = w.open();
    EXPECT_EQ(so.wasReset(), c.reset);
    // Checked before the first flush(), so a session that opens the store and never saves leaves
    // the damaged files where they were.
    EXPECT_EQ(w.mutatingCalls(), 0u) << "opening changes nothing on the disk";

    so.data.set("ini", Value(1));
    ASSERT_TRUE(so.flush());
    std::vector<std::string> damagedPaths;
    if (c.primaryDamaged) damagedPaths.push_back(w.primary());
    if (c.secondaryDamaged) damagedPaths.push_back(w.secondary());
    ASSERT_EQ(so.movedAside().size(), damagedPaths.size());
    // The comparison goes by index, so movedAside() must list the primary before the secondary
    // when both were damaged.
    for (size_t i = 0; i < damagedPaths.size(); ++i) {
      const std::string& aside = so.movedAside()[i];
      // MatchesRegex has to match the whole name, so a numbered suffix such as "-2" after the
      // stamp would fail here.
      EXPECT_THAT(aside, ::testing::MatchesRegex(damagedPaths[i] + "\\.damaged-" + kStampPattern));
      EXPECT_EQ(w.fs.contents(aside), garbage) << "kept byte for byte";
    }
    EXPECT_EQ(w.fileRecord(w.primary()), so.data);
    EXPECT_EQ(w.fileRecord(w.secondary()), so.data);
    bool logged = false;
    for (const std::string& line : w.log.lines) logged = logged || line.find("was damaged (") != std::string::npos;
    EXPECT_TRUE(logged) << "the decoder's reason goes to the log";

    // Once aside, later saves move nothing more.
    auto puts = [&] {
      // The fake records a rename or exchange under its destination. Moving the damaged primary
      // aside is therefore counted under the aside name, and only a call that puts a new save in
      // place counts here, whichever of the two it uses.
      return w.count(FakeFileSystem::Op::Rename, w.primary()) + w.count(FakeFileSystem::Op::Exchange, w.primary());
    };
    size_t before = puts();
    ASSERT_TRUE(so.flush());
    EXPECT_EQ(puts(), before + 1) << "only the save's own swap";
    EXPECT_EQ(so.movedAside().size(), damagedPaths.size());
  }
}

TEST(DamagedFileTest, ADamagedFileThatCannotBeMovedIsNotWrittenOverAndTheNextSaveTriesAgain) {
  StoreWorld w;
  w.fs.put(w.primary(), "damaged");
  w.fs.put(w.secondary(), "damaged too");
  MyFileObject& so = w.open();
  // Faults are numbered over all calls since the last reboot, and opening has already made some,
  // so the failing call is given relative to this count.
  size_t start = w.fs.calls();
  // Call 1 is the look for a free name, call 2 the rename.
  w.fs.failAt(start + 2, false);
  so.data.set("ini", Value(1));
  EXPECT_FALSE(so.flush());
  EXPECT_EQ(so.saveTrouble().kind, Trouble::DamagedInTheWay);
  EXPECT_EQ(w.fs.contents(w.primary()), "damaged");
  // One failed move stops the whole save: the secondary is neither moved nor written, although the
  // fault hit only the primary's rename.
  EXPECT_EQ(w.fs.contents(w.secondary()), "damaged too");
  EXPECT_FALSE(so.savingRefused()) << "a passing fault: the next save tries again";

  // No clearFaults() is needed, because the fault was not persistent and the count has already
  // passed it.
  ASSERT_TRUE(so.flush());
  EXPECT_EQ(so.saveTrouble().kind, Trouble::None);
  EXPECT_EQ(so.movedAside().size(), 2u);
  EXPECT_EQ(w.fileRecord(w.primary()), so.data);
}

TEST(DamagedFileTest, TheNameCarriesTheGamesTimeAndNeverReplacesAnEarlierDamagedFile) {
  rt::VirtualClock clock(1'800'000'000);  // 2027-01-15 08:00:00 UTC
  rt::Runtime runtime(clock);
  StoreWorld w;
  const std::string taken = w.primary() + ".damaged-20270115-080000";
  w.fs.put(taken, "older damage");
  w.fs.put(taken + "-2", "older still");
  w.fs.put(w.primary(), "newer damage");
  // The secondary is readable, so exactly one file has to move and the list below holds a single
  // name.
  w.fs.put(w.secondary(), SaveCodec::encodeFile(withCounter({}, 1)));
  MyFileObject& so = w.open();
  // Nothing was changed in data, yet flush() still moves the damaged primary. The plain name and
  // "-2" are taken, so the search ends at "-3".
  ASSERT_TRUE(so.flush());
  EXPECT_THAT(so.movedAside(), ::testing::ElementsAre(taken + "-3"));
  EXPECT_EQ(w.fs.contents(taken), "older damage");
  EXPECT_EQ(w.fs.contents(taken + "-2"), "older still");
  EXPECT_EQ(w.fs.contents(taken + "-3"), "newer damage");
}

TEST(DamagedFileTest, AFailedSaveSaysWhyAndASucceedingOneClearsIt) {
  StoreWorld w;
  MyFileObject& so = w.open();
  ASSERT_TRUE(so.flush());
  const auto before = w.fs.contents(w.primary());
  // A persistent fault makes the next call and every later one fail, so a retry within the same
  // save cannot succeed either. contents() is not counted and still works meanwhile.
  w.fs.failAt(w.fs.calls() + 1, true);
  so.data.set("dayCount", Value(2));
  EXPECT_FALSE(so.flush());
  EXPECT_EQ(so.saveTrouble().kind, Trouble::WriteFailed);
  EXPECT_THAT(so.saveTrouble().message, HasSubstr("rilo_prim"));
  EXPECT_EQ(w.fs.contents(w.primary()), before) << "the good save stays as it was";
  // Unlike a single fault, a persistent one stays in force until it is cleared, so the save below
  // would fail without this.
  w.fs.clearFaults();
  ASSERT_TRUE(so.flush());
  EXPECT_EQ(so.saveTrouble().kind, Trouble::None);
}

}  // namespace
}  // namespace qm
