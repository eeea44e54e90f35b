// Points the game's stores at a fresh temporary folder for as long as it lives; on destruction the
// store registry is reset (nothing keeps writing there) and the folder is removed. Declare it before
// whatever opens the stores (a root, a runtime holding one) so that it goes last.
#pragma once

#include <string>

#include "../common/TempDir.h"
#include "runtime/system/PosixFileSystem.h"
#include "store/MyFileObject.h"

namespace qm::test {

class TempStore {
 public:
  TempStore() {
    MyFileObject::resetForTests();
    MyFileObject::configure(dir_.path(), rt::PosixFileSystem::shared());
  }
  ~TempStore() { MyFileObject::resetForTests(); }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

  const std::string& path() const { return dir_.path(); }
  // Forgets every open store, as a new process would, and opens them again from the same folder.
  void reopen() {
    MyFileObject::resetForTests();
    MyFileObject::configure(dir_.path(), rt::PosixFileSystem::shared());
  }

 private:
  TempDir dir_{"qm_store_"};
};

}  // namespace qm::test
