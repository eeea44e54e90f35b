// Points the game's stores at a fresh temporary folder for one test process.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/system/PosixFileSystem.h"
#include "store/MyFileObject.h"

namespace qm::test {

inline std::string useTempStore() {
  static rt::PosixFileSystem fs;
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("qm_store_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  MyFileObject::resetForTests();
  MyFileObject::configure(dir.string(), fs);
  return dir.string();
}

}  // namespace qm::test
