// The game's exclusive hold on its data folder for as long as it runs, so that two copies never
// write the same save files (or their temporary files) at once. An advisory lock (flock) on a file
// named "lock" in the folder: the system releases it when the process ends, however it ends. It does
// not stop programs that ignore the lock.
#pragma once

#include <memory>
#include <string>

#include "runtime/system/Status.h"

namespace rt {

class DataDirLock {
 public:
  static constexpr const char* FILE_NAME = "lock";

  // The lock, or null with the reason in `why`; `heldElsewhere` tells another running copy apart
  // from a folder where no lock can be taken at all.
  static std::unique_ptr<DataDirLock> acquire(const std::string& directory, Status& why, bool& heldElsewhere);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace rt
