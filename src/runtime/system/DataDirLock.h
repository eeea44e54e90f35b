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

  // Why no lock was taken.
  enum class Failure {
    None,
    HeldElsewhere,      // another running copy holds it
    FolderNotWritable,  // the lock file cannot be made there; nor can any save
    CannotOpen,         // something else stands in its place (a folder, a FIFO, a link) or opening failed
  };

  // The lock, or null with the reason in `why` and its kind in `failure`.
  static std::unique_ptr<DataDirLock> acquire(const std::string& directory, Status& why, Failure& failure);
  // Only a folder that takes no files at all may be played without the lock: whatever else keeps the
  // lock from being held leaves the save files open to a second copy.
  static bool mayRunWithout(Failure failure) { return failure == Failure::FolderNotWritable; }
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace rt
