// What one shown line costs the speak frame's interpreter: a step over a line logs it and saves the
// whole record (both files), as the game does after every line. Measured on the real disk with and
// without the syncs, beside a step over a music entry and a scene code, which save nothing.
// The files go to a scratch folder under QM_BENCH_DIR (default: the current folder), removed at exit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../common/BenchDisk.h"
#include "rules/SessionState.h"
#include "runtime/headless/NullAudio.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/system/Clock.h"
#include "runtime/system/PosixFileSystem.h"
#include "runtime/system/Runtime.h"
#include "sound/SoundMaster.h"
#include "store/MyFileObject.h"
#include "store/SharedObjectManager.h"
#include "story/SpeakInterpreter.h"

namespace {

using json = nlohmann::json;

using qm::bench::NoSyncFileSystem;
qm::bench::ScratchFolder scratchFolder{"qm-step-bench"};

const std::string& scratch() { return scratchFolder.dir(); }

// A game in progress (a full conversation log) and an interpreter over it.
struct StepWorld {
  rt::VirtualClock clock;
  rt::Runtime runtime{clock};
  rt::NullAudio audio{clock};
  qm::SoundMaster sound{audio};
  std::unique_ptr<qm::SharedObjectManager> state;
  qm::SessionState session;
  std::unique_ptr<qm::SpeakInterpreter> script;
  explicit StepWorld(rt::FileSystem& fileSystem) {
    qm::MyFileObject::resetForTests();
    qm::MyFileObject::configure(scratch(), fileSystem);
    state = std::make_unique<qm::SharedObjectManager>(qm::MyFileObject::getLocal("rilo"));
    state->_ini();
    for (int i = 0; i < qm::SharedObjectManager::SPEAK_LOG_LIMIT; ++i)
      state->setSpeakLog("？？？", "这一行是测试用的台词，长度和游戏里的一句话差不多。");
    script = std::make_unique<qm::SpeakInterpreter>(*state, sound, session);
  }
  ~StepWorld() {
    script.reset();
    state.reset();
    qm::MyFileObject::resetForTests();
  }
};

// Steps through a sequence of the given entry over and over (a fresh copy whenever it runs out).
void steps(benchmark::State& state, rt::FileSystem& fileSystem, const json& entry) {
  StepWorld w(fileSystem);
  const json sequence = json::array({entry, entry, entry, entry, entry, entry, entry, entry});
  w.script->setSequence(sequence, true);
  for (auto _ : state) {
    if (w.script->step() == qm::SpeakInterpreter::Stop::End) w.script->setSequence(sequence, false);
  }
}

const json& shownLine() {
  static const json e = {{"ID", "T"}, {"Name", "沈砚秋"}, {"Body", "那天夜里楼梯口的灯坏了，我只是想把手稿拿回来。"}};
  return e;
}

void BM_StepShownLine_WithFsync(benchmark::State& state) { steps(state, rt::PosixFileSystem::shared(), shownLine()); }

void BM_StepShownLine_WithoutFsync(benchmark::State& state) {
  static NoSyncFileSystem noSync;
  steps(state, noSync, shownLine());
}

// No save: what stepping itself costs.
void BM_StepSceneCode(benchmark::State& state) {
  static NoSyncFileSystem noSync;
  steps(state, noSync, json{{"ID", "CBI"}, {"Name", "BgHall"}});
}

constexpr int REPETITIONS = 5;

}  // namespace

BENCHMARK(BM_StepShownLine_WithFsync)->UseRealTime()->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepShownLine_WithoutFsync)->UseRealTime()->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepSceneCode)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
