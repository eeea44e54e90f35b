// What the disk benchmarks share: the real file system without its syncs (the cost of everything
// else a save does), and a scratch folder made before the first benchmark and removed at exit.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/system/PosixFileSystem.h"

namespace qm::bench {

class NoSyncFileSystem : public rt::PosixFileSystem {
 public:
  rt::Status syncData(Handle) override { return rt::Status::success(); }
  rt::Status fsyncDirectory(const std::string&) override { return rt::Status::success(); }
};

// Under QM_BENCH_DIR (default: the current folder). Keep one as a global object, so that the folder
// is known for as long as it must be removed (a function-local static would be gone before a later
// global's destructor).
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* prefix) {
    namespace fs = std::filesystem;
    const char* base = std::getenv("QM_BENCH_DIR");
    std::string pattern =
        (fs::path(base && *base ? base : fs::current_path().string()) / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace qm::bench
