// The store under faults: a process cut off after any call, power lost with unsynced state kept or
// dropped, calls failing once or for good, and files damaged byte by byte. Each time the store must
// open to a complete save, the last one or the one before, and never to a silent empty record.
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "runtime/system/AtomicFile.h"
#include "store/SharedObjectManager.h"

namespace qm {
namespace {

using test::content;
using test::FakeFileSystem;
using test::StoreWorld;
using Loss = FakeFileSystem::Loss;
using Op = FakeFileSystem::Op;

// The saves of the sweep: each record differs from the one before in a value, a key or a kind.
std::vector<Map> saveSequence() {
  Map r1{{"dayCount", Value(1)}, {"eventList", Value(BoolList(99, false))}, {"timeStatus", Value("昼")}};
  Map r2 = r1;
  r2.set("dayCount", Value(2));
  r2.find("eventList")->asBoolList()[7] = true;
  Map r3 = r2;
  r3.erase("timeStatus");
  r3.set("resultInfo", Value(Array{Value(), Value(Array{Value(80), Value(40)})}));
  Map r4 = r3;
  r4.set("speakLogName", Value(TextList(32, "？？？")));
  return {r1, r2, r3, r4};
}

// Where the calls of each save fall in the sequence, from a run without faults.
struct SaveCalls {
  size_t end;                                         // one past the save's last call
  size_t primaryPut, secondaryPut, secondaryDirSync;  // the calls that put the files in place, and the sync
};

size_t indexOf(const std::vector<FakeFileSystem::Call>& trace, size_t from, Op op, const std::string& path) {
  for (size_t i = from; i < trace.size(); ++i)
    if (trace[i].op == op && trace[i].path == path) return i;
  ADD_FAILURE() << "no " << FakeFileSystem::opName(op) << " of " << path;
  return trace.size();
}

// The last swap or rename onto `path` from `from` on: a swap that finds no target yet is followed by a
// rename, and that rename is what puts the file in place.
size_t indexOfPut(const std::vector<FakeFileSystem::Call>& trace, size_t from, const std::string& path) {
  size_t found = trace.size();
  for (size_t i = from; i < trace.size(); ++i)
    if ((trace[i].op == Op::Exchange || trace[i].op == Op::Rename) && trace[i].path == path) found = i;
  if (found == trace.size()) ADD_FAILURE() << "nothing put " << path << " in place";
  return found;
}

// Runs the saves after an optional first save, cutting the process off after `cut` calls when given.
// Answers where each save's calls fell.
std::vector<SaveCalls> runSaves(StoreWorld& w, bool withEarlierSave, std::optional<size_t> cut) {
  MyFileObject& so = w.open();
  if (withEarlierSave) {
    test::setContent(so, Map{{"dayCount", Value(0)}});
    EXPECT_TRUE(so.flush());
  }
  w.fs.trace.clear();
  size_t start = w.fs.calls();
  if (cut) w.fs.cutAfter(start + *cut);
  std::vector<SaveCalls> calls;
  for (const Map& r : saveSequence()) {
    size_t from = w.fs.trace.size();
    test::setContent(so, r);
    so.flush();
    if (cut) continue;  // the positions come from the run without faults
    const auto& t = w.fs.trace;
    std::string pdir = rt::AtomicFile::directoryOf(w.primary());
    size_t secondaryPut = indexOfPut(t, from, w.secondary());
    calls.push_back(
        {t.size(), indexOfPut(t, from, w.primary()), secondaryPut, indexOf(t, secondaryPut, Op::FsyncDir, pdir)});
  }
  return calls;
}

void sweep(bool withEarlierSave) {
  std::vector<SaveCalls> calls;
  {
    StoreWorld dry;
    calls = runSaves(dry, withEarlierSave, std::nullopt);
  }
  const std::vector<Map> saves = saveSequence();
  const Map first = withEarlierSave ? Map{{"dayCount", Value(0)}} : Map();

  for (size_t k = 0; k <= calls.back().end; ++k) {
    // The save the cut interrupted (or the last one, when the cut came after everything).
    size_t i = 0;
    while (i + 1 < calls.size() && calls[i].end <= k) ++i;
    const Map& last = saves[i];
    const Map& before = i == 0 ? first : saves[i - 1];
    const SaveCalls& c = calls[i];

    for (Loss loss : FakeFileSystem::ALL_LOSSES) {
      SCOPED_TRACE(testing::Message() << "cut after call " << k << ", save " << i + 1 << ", "
                                      << FakeFileSystem::lossName(loss));
      StoreWorld w;
      runSaves(w, withEarlierSave, k);
      w.fs.powerLoss(loss);
      Map got = content(w.reopen().data);
      ASSERT_TRUE(got == content(last) || got == content(before)) << MyFileObject::getLocal("rilo").toJson(-1);

      // Exactly which one, where the order of the calls decides it.
      bool secondaryExisted = withEarlierSave || i > 0;
      if (loss == Loss::KeepAll) {
        bool lastWins = k > c.secondaryPut || (!secondaryExisted && k > c.primaryPut);
        EXPECT_EQ(got, content(lastWins ? last : before));
      } else {
        if (k > c.secondaryDirSync) {
          EXPECT_EQ(got, content(last));
        }
        if (k <= c.primaryPut) {
          EXPECT_EQ(got, content(before));
        }
      }
      // And the store works on from there: a save and a restart keep it.
      MyFileObject& so = MyFileObject::getLocal("rilo");
      so.data.set("after", Value(1));
      ASSERT_TRUE(so.flush());
      EXPECT_EQ(w.reopen().data.intOf("after"), 1);
    }
  }
}

TEST(StoreCrashTest, ACutOrPowerLossAtAnyCallLeavesTheLastSaveOrTheOneBefore) { sweep(true); }

TEST(StoreCrashTest, TheSameHoldsFromTheVeryFirstSave) { sweep(false); }

TEST(StoreCrashTest, ACutOrPowerLossDuringTheStartUpRepairStillLeavesTheRecoveredRecord) {
  Map older{{"dayCount", Value(2)}};
  Map newer{{"dayCount", Value(3)}, {"only", Value(1)}};
  auto setUp = [&](StoreWorld& w) {
    w.putRecord(w.primary(), test::withCounter(newer, 6));
    w.putRecord(w.secondary(), test::withCounter(older, 5));
  };
  size_t total;
  {
    StoreWorld dry;
    setUp(dry);
    dry.open();
    total = dry.fs.calls();
    ASSERT_GE(total, 14u);  // two reads and a save of both files
  }
  for (size_t k = 0; k <= total; ++k) {
    for (Loss loss : FakeFileSystem::ALL_LOSSES) {
      SCOPED_TRACE(testing::Message() << "cut after call " << k << ", " << FakeFileSystem::lossName(loss));
      StoreWorld w;
      setUp(w);
      w.fs.cutAfter(k);
      w.open();  // what this process sees no longer matters once it is cut off
      w.fs.powerLoss(loss);
      EXPECT_EQ(content(w.reopen().data), older);
    }
  }
}

// A world holding save A on both files, with B in memory and about to be saved.
struct FailureWorld : StoreWorld {
  Map a{{"dayCount", Value(1)}, {"name", Value("A")}};
  Map b{{"dayCount", Value(2)}, {"name", Value("B")}, {"new", Value(true)}};
  MyFileObject* so;
  FailureWorld() {
    so = &open();
    test::setContent(*so, a);
    EXPECT_TRUE(so->flush());
    test::setContent(*so, b);
    fs.trace.clear();
  }
};

TEST(StoreFailureTest, AFailingCallMakesFlushAnswerFalseAndTheNextGoodFlushRepairsBoth) {
  size_t callsPerSave;
  {
    FailureWorld dry;
    size_t start = dry.fs.calls();
    ASSERT_TRUE(dry.so->flush());
    callsPerSave = dry.fs.calls() - start;
  }
  for (bool persistent : {false, true}) {
    for (size_t k = 1; k <= callsPerSave; ++k) {
      FailureWorld w;
      SCOPED_TRACE(testing::Message() << (persistent ? "from" : "only") << " call " << k << ", "
                                      << FakeFileSystem::opName(Op(0)));
      const Map before = w.so->data;
      w.fs.failAt(w.fs.calls() + k, persistent);
      EXPECT_FALSE(w.so->flush());
      if (persistent) {
        EXPECT_FALSE(w.so->flush()) << "a later save under the same fault";
      }
      EXPECT_EQ(w.so->data, before) << "memory must be left as it was";

      // At least one file holds a complete save, and each file holds A or B.
      std::optional<Map> p = w.fileRecord(w.primary()), s = w.fileRecord(w.secondary());
      EXPECT_TRUE(p || s);
      for (const auto& f : {p, s})
        if (f) {
          EXPECT_TRUE(content(*f) == w.a || content(*f) == w.b);
        }
      FakeFileSystem diskAfterFailure = w.fs;

      w.fs.clearFaults();
      ASSERT_TRUE(w.so->flush());
      EXPECT_EQ(w.fileRecord(w.primary()), w.so->data);
      EXPECT_EQ(w.fileRecord(w.secondary()), w.so->data);
      EXPECT_EQ(content(w.so->data), w.b);
      // Nothing but the two files and their spares.
      for (const std::string& f : w.fs.files())
        EXPECT_TRUE(f == w.primary() || f == w.secondary() || f == rt::AtomicFile::temporaryPath(w.primary()) ||
                    f == rt::AtomicFile::temporaryPath(w.secondary()))
            << f;

      // A restart straight after the failure finds A or B, never an empty record.
      w.fs = diskAfterFailure;
      Map reopened = content(w.reopen().data);
      EXPECT_TRUE(reopened == w.a || reopened == w.b);
    }
  }
}

TEST(StoreFailureTest, AFailureWhileOpeningOrDuringTheStartUpRepairStillLeavesAValidRecord) {
  const Map older{{"dayCount", Value(2)}};
  const Map newer{{"dayCount", Value(3)}};
  // Two reads, then the repair's save of both files.
  size_t total;
  {
    StoreWorld dry;
    dry.putRecord(dry.primary(), test::withCounter(newer, 6));
    dry.putRecord(dry.secondary(), test::withCounter(older, 5));
    dry.open();
    total = dry.fs.calls();
  }
  for (bool persistent : {false, true}) {
    for (size_t k = 1; k <= total; ++k) {
      SCOPED_TRACE(testing::Message() << (persistent ? "from" : "only") << " call " << k);
      StoreWorld w;
      w.putRecord(w.primary(), test::withCounter(newer, 6));
      w.putRecord(w.secondary(), test::withCounter(older, 5));
      w.fs.failAt(k, persistent);
      MyFileObject& so = w.open();
      if (persistent && k == 1) {
        // Neither file could be read: the run starts empty but must not replace them.
        EXPECT_TRUE(so.data.empty());
        so.data.set("ini", Value(1));
        w.fs.clearFaults();
        EXPECT_FALSE(so.flush());
      } else if (persistent && k == 2) {
        EXPECT_EQ(content(so.data), newer);  // the secondary could not be read: the primary alone
      } else {
        EXPECT_EQ(content(so.data), older);  // a single failed read is retried
      }
      EXPECT_EQ(content(w.reopen().data), older);
    }
  }
}

TEST(StoreFailureTest, BothFilesAreDurableBeforeEitherIsPutInPlaceAndTheFolderIsSyncedOnce) {
  FailureWorld w;
  std::string pt = rt::AtomicFile::temporaryPath(w.primary()), st = rt::AtomicFile::temporaryPath(w.secondary());
  // The first save renamed its spares into place; the second makes new ones; from the third on the
  // spares hold the save before last and are written over.
  for (int save = 2; save <= 3; ++save) {
    SCOPED_TRACE(testing::Message() << "save " << save);
    w.fs.trace.clear();
    ASSERT_TRUE(w.so->flush());
    std::vector<std::pair<Op, std::string>> got,
        expected = {
            {Op::Open, pt},        {Op::Write, pt},    {Op::Truncate, pt},          {Op::Open, st},
            {Op::Write, st},       {Op::Truncate, st}, {Op::SyncData, pt},          {Op::SyncData, st},
            {Op::Close, pt},       {Op::Close, st},    {Op::Exchange, w.primary()}, {Op::Exchange, w.secondary()},
            {Op::FsyncDir, w.dir},
        };
    for (const auto& c : w.fs.trace) got.emplace_back(c.op, c.path);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(content(*w.fileRecord(w.primary())), w.b);
    EXPECT_EQ(content(*w.fileRecord(w.secondary())), w.b);
  }
  // A spare longer than the new save is cut to it.
  w.fs.put(pt, std::string(100000, 'x'));
  w.fs.put(st, std::string(100000, 'x'));
  ASSERT_TRUE(w.so->flush());
  EXPECT_EQ(w.fs.contents(w.primary()), w.fs.contents(w.secondary()));
  EXPECT_EQ(w.fileRecord(w.primary()), w.so->data);
}

TEST(StoreFailureTest, ASyncErrorIsNeverTakenForSuccess) {
  struct Case {
    const char* name;
    size_t call;  // in the order above
    bool replaced;
  } cases[] = {
      {"primary's fdatasync", 7, false},
      {"secondary's fdatasync", 8, false},
      {"the folder's fsync", 13, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailureWorld w;
    w.fs.failAt(w.fs.calls() + c.call, false);
    EXPECT_FALSE(w.so->flush());
    EXPECT_EQ(content(*w.fileRecord(w.primary())), c.replaced ? w.b : w.a);
    EXPECT_EQ(content(*w.fileRecord(w.secondary())), c.replaced ? w.b : w.a);
    if (!c.replaced) {
      EXPECT_EQ(w.count(Op::Rename, w.primary()) + w.count(Op::Exchange, w.primary()), 0u)
          << "unsynced data put in place";
      EXPECT_EQ(w.count(Op::Rename, w.secondary()) + w.count(Op::Exchange, w.secondary()), 0u)
          << "unsynced data put in place";
    }
  }
}

TEST(StoreFailureTest, WhenThePrimaryCannotBePutInPlaceTheSecondaryIsNotTouched) {
  FailureWorld w;
  ASSERT_TRUE(w.so->flush());  // spares exist from here on: the next save swaps
  const Map saved = content(w.so->data);
  w.so->data.set("name", Value("C"));
  w.fs.trace.clear();
  w.fs.failAt(w.fs.calls() + 11, false);  // the primary's swap
  EXPECT_FALSE(w.so->flush());
  EXPECT_EQ(w.fs.trace[10].op, Op::Exchange);
  EXPECT_EQ(w.fs.trace[10].path, w.primary());
  EXPECT_EQ(content(*w.fileRecord(w.primary())), saved);
  EXPECT_EQ(content(*w.fileRecord(w.secondary())), saved);
  EXPECT_EQ(w.count(Op::Exchange, w.secondary()) + w.count(Op::Rename, w.secondary()), 0u);
}

// The record of a game in progress, as the corruption tests damage it. Opens (and then forgets) a
// store of its own.
Map gameRecord() {
  StoreWorld w;
  MyFileObject& so = w.open();
  SharedObjectManager m(so);
  m._ini();
  m.setSpeakLog("Red", "这是一句测试台词。");
  m.setItemInItemList(11, true);
  so.data.set("volume", Value(0.75));  // the one kind the game state itself lacks
  return so.data;
}

TEST(StoreCorruptionTest, EveryDamagedByteOrCutOfEitherFileFallsToTheOther) {
  const Map record = gameRecord();  // before the world: it opens a store of its own
  StoreWorld w;
  MyFileObject& so = w.open();
  so.data = record;
  ASSERT_TRUE(so.flush());
  const Map saved = so.data;
  const std::string pristine = *w.fs.contents(w.primary());
  ASSERT_EQ(pristine, *w.fs.contents(w.secondary()));

  std::vector<std::string> damaged;
  for (size_t i = 0; i < pristine.size(); ++i) {
    std::string flipped = pristine;
    flipped[i] = char(flipped[i] ^ (1 << (i % 8)));  // one bit, a different one from byte to byte
    damaged.push_back(flipped);
    damaged.push_back(pristine.substr(0, i));
  }
  for (const std::string& path : {w.primary(), w.secondary()}) {
    const std::string other = path == w.primary() ? w.secondary() : w.primary();
    for (size_t n = 0; n < damaged.size(); ++n) {
      w.fs.put(path, damaged[n]);
      w.fs.put(other, pristine);
      MyFileObject& again = w.reopen();
      ASSERT_EQ(again.data, saved) << path << ", damage " << n;
      ASSERT_EQ(w.mutatingCalls(), 0u);
    }
  }
}

TEST(StoreCorruptionTest, WithBothFilesDamagedTheStoreOpensEmpty) {
  const Map record = gameRecord();  // before the world: it opens a store of its own
  StoreWorld w;
  MyFileObject& so = w.open();
  so.data = record;
  ASSERT_TRUE(so.flush());
  const std::string pristine = *w.fs.contents(w.primary());
  for (size_t i = 0; i < pristine.size(); i += 5) {
    std::string flipped = pristine;
    flipped[i] = char(flipped[i] ^ 0x20);
    w.fs.put(w.primary(), flipped);
    w.fs.put(w.secondary(), pristine.substr(0, pristine.size() - 1 - i % 40));
    ASSERT_TRUE(w.reopen().data.empty()) << "byte " << i;
    w.fs.erase(w.secondary());
    ASSERT_TRUE(w.reopen().data.empty()) << "byte " << i << ", secondary missing";
  }
}

}  // namespace
}  // namespace qm
