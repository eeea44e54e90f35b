// The file-system calls the store makes, behind one narrow interface so that tests can replace the
// disk with a model that crashes, loses power or fails on any chosen call. It offers whole-file
// reads and the primitives of an atomic replace; it does not buffer, retry or interpret content.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "runtime/system/FileRead.h"
#include "runtime/system/Status.h"

namespace rt {

class FileSystem {
 public:
  using Handle = int;

  virtual ~FileSystem() = default;

  // Opens the file for writing only from its start, creating it readable by the owner alone when it is
  // missing. What it holds stays until written over or cut, so a file rewritten at the same size keeps
  // its blocks and syncing it is a data write, not a change of the file system's own records.
  virtual Status openForRewrite(const std::string& path, Handle& handle) = 0;
  // Writes all of `bytes` at the handle's position and moves on; a partial write is a failure.
  virtual Status write(Handle handle, std::string_view bytes) = 0;
  // Cuts the file to `length` bytes when it is longer.
  virtual Status truncate(Handle handle, size_t length) = 0;
  // Makes the file's contents and length durable (not its times). A failed sync means the written data
  // may be lost: the caller must not go on as if it were on disk.
  virtual Status syncData(Handle handle) = 0;
  // syncData of every handle, with one answer each; a file system that can overlaps them, so that
  // waiting for the disk happens once rather than once per file.
  virtual void syncDataTogether(std::span<const Handle> handles, std::span<Status> results) {
    for (size_t i = 0; i < handles.size() && i < results.size(); ++i) results[i] = syncData(handles[i]);
  }
  virtual Status close(Handle handle) = 0;
  // Replaces `to` by `from` in one step (both in the same directory).
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // Swaps the two names in one step (both in the same directory). Fails with ENOENT when either is
  // missing, and with EINVAL or ENOTSUP where the file system cannot swap or `to` is not a file.
  virtual Status exchange(const std::string& from, const std::string& to) = 0;
  // Makes the directory's entries (creations, renames, removals) durable.
  virtual Status fsyncDirectory(const std::string& directory) = 0;
  virtual Status remove(const std::string& path) = 0;
  virtual Status makeDirectories(const std::string& path) = 0;
  // Regular files only; larger than maxBytes fails to read rather than filling memory.
  virtual ReadResult readFile(const std::string& path, size_t maxBytes) = 0;
};

}  // namespace rt
