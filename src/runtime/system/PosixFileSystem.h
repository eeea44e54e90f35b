// The file system of the machine, through POSIX calls (open, write, fdatasync, rename, ...). Each call
// maps to one system call or a loop of them; errors carry the path and the system's reason.
// It does not make anything atomic by itself: AtomicFile composes these calls for that.
#pragma once

#include <memory>
#include <mutex>

#include "runtime/system/FileSystem.h"

namespace rt {

class PosixFileSystem : public FileSystem {
 public:
  // One is enough for the whole process.
  static PosixFileSystem& shared();

  PosixFileSystem();
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  Status openForRewrite(const std::string& path, Handle& handle) override;
  Status write(Handle handle, std::string_view bytes) override;
  Status truncate(Handle handle, size_t length) override;
  Status syncData(Handle handle) override;
  // The first handle is synced on the calling thread, the others on a worker that lives as long as
  // this object, so that the disk sees all the writes at once.
  void syncDataTogether(std::span<const Handle> handles, std::span<Status> results) override;
  Status close(Handle handle) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status exchange(const std::string& from, const std::string& to) override;
  Status fsyncDirectory(const std::string& directory) override;
  Status remove(const std::string& path) override;
  Status makeDirectories(const std::string& path) override;
  ReadResult readFile(const std::string& path, size_t maxBytes) override;

 private:
  class SyncWorker;
  std::mutex workerMutex_;  // one syncDataTogether at a time owns the worker
  std::unique_ptr<SyncWorker> worker_;
};

}  // namespace rt
