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
  size_t end;  // one past the save's last call
  size_t primaryRename, secondaryRename, secondaryDirSync;
};

size_t indexOf(const std::vector<FakeFileSystem::Call>& trace, size_t from, Op op, const std::string& path) {
  for (size_t i = from; i < trace.size(); ++i)
    if (trace[i].op == op && trace[i].path == path) return i;
  ADD_FAILURE() << "no " << FakeFileSystem::opName(op) << " of " << path;
  return trace.size();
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
    calls.push_back({t.size(), indexOf(t, from, Op::Rename, w.primary()), indexOf(t, from, Op::Rename, w.secondary()),
                     indexOf(t, indexOf(t, from, Op::Rename, w.secondary()), Op::FsyncDir, pdir)});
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
        bool lastWins = k > c.secondaryRename || (!secondaryExisted && k > c.primaryRename);
        EXPECT_EQ(got, content(lastWins ? last : before));
      } else {
        if (k > c.secondaryDirSync) {
          EXPECT_EQ(got, content(last));
        }
        if (k <= c.primaryRename) {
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
      EXPECT_EQ(w.fs.files(), (std::vector<std::string>{w.primary(), w.secondary()}));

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
  for (bool persistent : {false, true}) {
    for (size_t k = 1; k <= 14; ++k) {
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

TEST(StoreFailureTest, ThePrimaryIsDurableBeforeTheSecondaryIsBegun) {
  FailureWorld w;
  ASSERT_TRUE(w.so->flush());
  std::string pt = rt::AtomicFile::temporaryPath(w.primary()), st = rt::AtomicFile::temporaryPath(w.secondary());
  std::vector<std::pair<Op, std::string>> got, expected = {
                                                   {Op::Open, pt},
                                                   {Op::Write, pt},
                                                   {Op::Fsync, pt},
                                                   {Op::Close, pt},
                                                   {Op::Rename, w.primary()},
                                                   {Op::FsyncDir, w.dir},
                                                   {Op::Open, st},
                                                   {Op::Write, st},
                                                   {Op::Fsync, st},
                                                   {Op::Close, st},
                                                   {Op::Rename, w.secondary()},
                                                   {Op::FsyncDir, w.dir},
                                               };
  for (const auto& c : w.fs.trace) got.emplace_back(c.op, c.path);
  EXPECT_EQ(got, expected);
}

TEST(StoreFailureTest, ASyncErrorIsNeverTakenForSuccess) {
  struct Case {
    const char* name;
    size_t call;  // in the order above
    bool primaryReplaced;
  } cases[] = {
      {"primary's fsync", 3, false},
      {"primary's directory fsync", 6, true},
      {"secondary's fsync", 9, true},
      {"secondary's directory fsync", 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailureWorld w;
    w.fs.failAt(w.fs.calls() + c.call, false);
    EXPECT_FALSE(w.so->flush());
    EXPECT_EQ(content(*w.fileRecord(w.primary())), c.primaryReplaced ? w.b : w.a);
    if (c.call <= 6) {
      EXPECT_EQ(w.count(Op::Open, rt::AtomicFile::temporaryPath(w.secondary())), 0u) << "secondary begun";
      EXPECT_EQ(content(*w.fileRecord(w.secondary())), w.a);
    }
    if (c.call == 3) {
      EXPECT_EQ(w.count(Op::Rename, w.primary()), 0u) << "unsynced data renamed into place";
    }
  }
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
