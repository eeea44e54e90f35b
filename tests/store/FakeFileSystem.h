// An in-memory file system with a model of what is on the disk: file contents and directory entries
// each have a current and a synced state, and a power loss keeps or drops what was not synced, in
// several patterns. Syncs of several files are made one after the other, in the order asked. Any call can be made to
// fail, or the process cut off after any call; every call is recorded. It models one process; it does not model
// concurrent writers or partial failed writes.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/system/FileSystem.h"

namespace qm::test {

class FakeFileSystem : public rt::FileSystem {
 public:
  enum class Op { Open, Write, Truncate, SyncData, Close, Rename, Exchange, FsyncDir, Remove, MakeDirs, Read };
  struct Call {
    Op op;
    std::string path;  // for handle calls, the path the handle was opened with
    bool ok;
  };
  // What a power loss keeps of the state not yet synced.
  enum class Loss {
    KeepAll,            // everything reached the disk (the same as a crash of the process alone)
    DropUnsynced,       // nothing unsynced survives
    KeepDataDropNames,  // file contents survive, directory changes do not
    KeepNamesDropData,  // directory changes survive, unsynced contents do not
    TornData,           // directory changes survive, unsynced contents are cut to half their length
  };
  static constexpr Loss ALL_LOSSES[] = {Loss::KeepAll, Loss::DropUnsynced, Loss::KeepDataDropNames,
                                        Loss::KeepNamesDropData, Loss::TornData};

  static const char* opName(Op op);
  static const char* lossName(Loss loss);

  explicit FakeFileSystem(std::string directory = "/data");

  // Faults, counted over every call (reads included) since the last reboot(), numbered from 1.
  // After the cut the process is gone: later calls fail and change nothing.
  void cutAfter(size_t call) { cutAfter_ = call; }
  void failAt(size_t call, bool persistent) {
    failAt_ = call;
    failPersistent_ = persistent;
  }
  void clearFaults() {
    cutAfter_.reset();
    failAt_.reset();
    failPersistent_ = false;
  }
  size_t calls() const { return count_; }
  bool cut() const { return cutAfter_ && count_ > *cutAfter_; }

  // What the disk holds after the power goes; then as reboot().
  void powerLoss(Loss loss);
  // A new process: faults, handles, counting and the trace are cleared; the disk stays.
  void reboot();

  // Direct access for fixtures and checks, outside the call count and the sync model.
  std::optional<std::string> contents(const std::string& path) const;
  void put(const std::string& path, std::string bytes);  // written and synced
  void erase(const std::string& path);
  std::vector<std::string> files() const;

  std::vector<Call> trace;

  rt::Status openForRewrite(const std::string& path, Handle& handle) override;
  rt::Status write(Handle handle, std::string_view bytes) override;
  rt::Status truncate(Handle handle, size_t length) override;
  rt::Status syncData(Handle handle) override;
  rt::Status close(Handle handle) override;
  rt::Status rename(const std::string& from, const std::string& to) override;
  rt::Status exchange(const std::string& from, const std::string& to) override;
  rt::Status fsyncDirectory(const std::string& directory) override;
  rt::Status remove(const std::string& path) override;
  rt::Status makeDirectories(const std::string& path) override;
  rt::ReadResult readFile(const std::string& path, size_t maxBytes) override;

 private:
  struct Inode {
    std::string data;
    std::string synced;
  };
  // Counts and records the call; false when it must fail without effect.
  bool enter(Op op, const std::string& path);
  std::string handlePath(Handle h) const;

  std::set<std::string> directories_;
  std::map<int, Inode> inodes_;
  int nextInode_ = 1;
  std::map<std::string, int> names_;        // path -> inode, as the process sees it
  std::map<std::string, int> syncedNames_;  // path -> inode, as of the last directory sync
  struct Open {
    int inode;
    std::string path;
    size_t position = 0;
  };
  std::map<Handle, Open> handles_;
  Handle nextHandle_ = 3;

  size_t count_ = 0;
  std::optional<size_t> cutAfter_;
  std::optional<size_t> failAt_;
  bool failPersistent_ = false;
};

}  // namespace qm::test
