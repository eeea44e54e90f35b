// Points the game's stores at a fresh temporary folder for one test process.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/system/PosixFileSystem.h"
#include "store/MyFileObject.h"

namespace qm::test {

// Forgets every open store, as a new process would, and opens them again from `dir`.
inline void useStoreIn(const std::string& dir) {
  static rt::PosixFileSystem fs;
  MyFileObject::resetForTests();
  MyFileObject::configure(dir, fs);
}

inline std::string useTempStore() {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("qm_store_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  useStoreIn(dir.string());
  return dir.string();
}

}  // namespace qm::test
