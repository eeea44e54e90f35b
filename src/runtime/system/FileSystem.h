// The file-system calls the store makes, behind one narrow interface so that tests can replace the
// disk with a model that crashes, loses power or fails on any chosen call. It offers whole-file
// reads and the primitives of an atomic replace; it does not buffer, retry or interpret content.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/system/FileRead.h"
#include "runtime/system/Status.h"

namespace rt {

class FileSystem {
 public:
  using Handle = int;

  virtual ~FileSystem() = default;

  // Creates the file or empties it, for writing only, readable by the owner alone.
  virtual Status openForWrite(const std::string& path, Handle& handle) = 0;
  // Writes all of `bytes` or fails; a partial write is a failure.
  virtual Status write(Handle handle, std::string_view bytes) = 0;
  // A failed sync means the written data may be lost: the caller must not go on as if it were on disk.
  virtual Status fsync(Handle handle) = 0;
  virtual Status close(Handle handle) = 0;
  // Replaces `to` by `from` in one step (both in the same directory).
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // Makes the directory's entries (creations, renames, removals) durable.
  virtual Status fsyncDirectory(const std::string& directory) = 0;
  virtual Status remove(const std::string& path) = 0;
  virtual Status makeDirectories(const std::string& path) = 0;
  // Regular files only; larger than maxBytes fails to read rather than filling memory.
  virtual ReadResult readFile(const std::string& path, size_t maxBytes) = 0;
};

}  // namespace rt
