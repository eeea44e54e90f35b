// The file system of the machine, through POSIX calls (open, write, fsync, rename, ...). Each call
// maps to one system call or a loop of them; errors carry the path and the system's reason.
// It does not make anything atomic by itself: AtomicFile composes these calls for that.
#pragma once

#include "runtime/system/FileSystem.h"

namespace rt {

class PosixFileSystem : public FileSystem {
 public:
  // One is enough for the whole process: the class holds no state.
  static PosixFileSystem& shared();

  Status openForWrite(const std::string& path, Handle& handle) override;
  Status write(Handle handle, std::string_view bytes) override;
  Status fsync(Handle handle) override;
  Status close(Handle handle) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status fsyncDirectory(const std::string& directory) override;
  Status remove(const std::string& path) override;
  Status makeDirectories(const std::string& path) override;
  ReadResult readFile(const std::string& path, size_t maxBytes) override;
};

}  // namespace rt
