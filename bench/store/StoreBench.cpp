// What a save costs: the whole game record after the first-run initialisation, flushed to both files
// with and without the syncs, beside the same system calls made directly, and a bare fsync of a small
// file and of a directory on the same disk.
// The files go to a scratch folder under QM_BENCH_DIR (default: the current folder), removed at exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../common/BenchDisk.h"
#include "runtime/system/PosixFileSystem.h"
#include "store/MyFileObject.h"
#include "store/SaveCodec.h"
#include "store/SharedObjectManager.h"

namespace {

using qm::bench::NoSyncFileSystem;
qm::bench::ScratchFolder scratchFolder{"qm-store-bench"};

const std::string& scratch() { return scratchFolder.dir(); }

// A game just initialised, with a full conversation log as a game in progress has.
qm::MyFileObject& gameStore(rt::FileSystem& fileSystem) {
  qm::MyFileObject::resetForTests();
  qm::MyFileObject::configure(scratch(), fileSystem);
  qm::MyFileObject& so = qm::MyFileObject::getLocal("rilo");
  qm::SharedObjectManager manager(so);
  manager._ini();
  for (int i = 0; i < qm::SharedObjectManager::SPEAK_LOG_LIMIT; ++i)
    manager.setSpeakLog("？？？", "这一行是测试用的台词，长度和游戏里的一句话差不多。");
  return so;
}

void flushes(benchmark::State& state, rt::FileSystem& fileSystem) {
  qm::MyFileObject& so = gameStore(fileSystem);
  for (auto _ : state)
    if (!so.flush()) state.SkipWithError("flush failed");
  state.counters["record_bytes"] = double(qm::SaveCodec::encodeFile(so.data).size());
  qm::MyFileObject::resetForTests();
}

void BM_FlushGameRecord_WithFsync(benchmark::State& state) { flushes(state, rt::PosixFileSystem::shared()); }

void BM_FlushGameRecord_WithoutFsync(benchmark::State& state) {
  static NoSyncFileSystem noSync;
  flushes(state, noSync);
}

void BM_BareFsync_SmallFile(benchmark::State& state) {
  std::string path = scratch() + "/small";
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char bytes[64] = {};
  for (auto _ : state) {
    if (::pwrite(fd, bytes, sizeof bytes, 0) != ssize_t(sizeof bytes) || ::fsync(fd) != 0)
      state.SkipWithError("write or fsync failed");
    ++bytes[0];
  }
  ::close(fd);
}

void BM_BareFsync_Directory(benchmark::State& state) {
  int fd = ::open(scratch().c_str(), O_RDONLY | O_DIRECTORY);
  for (auto _ : state)
    if (::fsync(fd) != 0) state.SkipWithError("fsync failed");
  ::close(fd);
}

// The same system calls as a save of both files, made directly on bytes of the record's size: what a
// save would cost if the store itself cost nothing.
void rawReplaceTwoFiles(benchmark::State& state, bool sync) {
  static NoSyncFileSystem noSync;
  const std::string bytes = qm::SaveCodec::encodeFile(gameStore(noSync).data);
  qm::MyFileObject::resetForTests();
  for (auto _ : state) {
    for (const char* name : {"/raw_prim", "/raw_second"}) {
      std::string path = scratch() + name, temp = path + ".tmp";
      int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
      if (sync) ok = ok && ::fsync(fd) == 0;
      ok = ::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0;
      if (sync) {
        int dir = ::open(scratch().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && ::fsync(dir) == 0;
        ::close(dir);
      }
      if (!ok) state.SkipWithError("raw replace failed");
    }
  }
}

void BM_RawReplaceTwoFiles_WithFsync(benchmark::State& state) { rawReplaceTwoFiles(state, true); }
void BM_RawReplaceTwoFiles_WithoutFsync(benchmark::State& state) { rawReplaceTwoFiles(state, false); }

void BM_EncodeGameRecord(benchmark::State& state) {
  static NoSyncFileSystem noSync;
  qm::Map record = gameStore(noSync).data;
  for (auto _ : state) benchmark::DoNotOptimize(qm::SaveCodec::encodeFile(record));
  qm::MyFileObject::resetForTests();
}

void BM_DecodeGameRecord(benchmark::State& state) {
  static NoSyncFileSystem noSync;
  std::string file = qm::SaveCodec::encodeFile(gameStore(noSync).data);
  for (auto _ : state) benchmark::DoNotOptimize(qm::SaveCodec::decodeFile(file));
  qm::MyFileObject::resetForTests();
}

constexpr int REPETITIONS = 7;

}  // namespace

BENCHMARK(BM_FlushGameRecord_WithFsync)->UseRealTime()->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);
BENCHMARK(BM_FlushGameRecord_WithoutFsync)->UseRealTime()->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawReplaceTwoFiles_WithFsync)->UseRealTime()->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawReplaceTwoFiles_WithoutFsync)->UseRealTime()->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareFsync_SmallFile)->UseRealTime()->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareFsync_Directory)->UseRealTime()->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeGameRecord)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);
BENCHMARK(BM_DecodeGameRecord)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
