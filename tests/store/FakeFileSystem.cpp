/*
 * Keeps files as numbered inodes, with one table of names as the process sees them and another as
 * of the last directory sync. Operations change the live data and names; syncData() and
 * fsyncDirectory() copy them to the synced side, and powerLoss() decides which side survives. Each
 * file operation first passes through enter(), which numbers it, applies the planned faults and
 * records it, so a refused call returns before it changes a file or a name. The fixture helpers
 * contents(), put(), erase() and files() go around that step and can be used without shifting the
 * call numbers.
 */
#include "FakeFileSystem.h"

#include <cerrno>
#include <utility>

#include "runtime/system/AtomicFile.h"

namespace qm::test {

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when an Op is added.
const char* FakeFileSystem::opName(Op op) {
  switch (op) {
    case Op::Open: return "open";
    case Op::Write: return "write";
    case Op::Truncate: return "truncate";
    case Op::SyncData: return "fdatasync";
    case Op::Close: return "close";
    case Op::Rename: return "rename";
    case Op::Exchange: return "exchange";
    case Op::FsyncDir: return "fsyncdir";
    case Op::Remove: return "remove";
    case Op::MakeDirs: return "mkdirs";
    case Op::Read: return "read";
  }
  return "?";
}

const char* FakeFileSystem::lossName(Loss loss) {
  switch (loss) {
    case Loss::KeepAll: return "KeepAll";
    case Loss::DropUnsynced: return "DropUnsynced";
    case Loss::KeepDataDropNames: return "KeepDataDropNames";
    case Loss::KeepNamesDropData: return "KeepNamesDropData";
    case Loss::TornData: return "TornData";
  }
  return "?";
}

// Only this directory exists at the start; a file elsewhere can be opened for rewriting only after
// makeDirectories() has added its parent.
FakeFileSystem::FakeFileSystem(std::string directory) { directories_.insert(std::move(directory)); }

// The count goes up first, so calls are numbered from 1. With cutAfter(3), call 3 still works and
// call 4 fails; with failAt(3, false), only call 3 fails. Refused calls are counted and traced
// too. The traced ok tells only whether a fault was injected: a rename of a missing file is
// recorded as ok and then returns its own error.
bool FakeFileSystem::enter(Op op, const std::string& path) {
  ++count_;
  bool ok = true;
  if (cutAfter_ && count_ > *cutAfter_) ok = false;
  if (failAt_ && (count_ == *failAt_ || (failPersistent_ && count_ > *failAt_))) ok = false;
  trace.push_back({op, path, ok});
  return ok;
}

std::string FakeFileSystem::handlePath(Handle h) const {
  auto it = handles_.find(h);
  return it == handles_.end() ? "<bad handle>" : it->second.path;
}

// Names and contents are settled separately, then the survivors become the synced baseline for the
// next loss. Take an inode synced as "old" and rewritten to "new save": KeepNamesDropData brings
// back "old", while TornData leaves the first 4 of its 8 bytes.
void FakeFileSystem::powerLoss(Loss loss) {
  bool dropNames = loss == Loss::DropUnsynced || loss == Loss::KeepDataDropNames;
  if (dropNames) names_ = syncedNames_;
  for (auto& [id, inode] : inodes_) {
    // Fully synced inodes are skipped, otherwise TornData would also halve files that had safely
    // reached the disk.
    if (inode.data == inode.synced) continue;
    if (loss == Loss::DropUnsynced || loss == Loss::KeepNamesDropData) inode.data = inode.synced;
    if (loss == Loss::TornData) inode.data.resize(inode.data.size() / 2);
  }
  // What survived is now simply what is on the disk.
  for (auto& [id, inode] : inodes_) inode.synced = inode.data;
  syncedNames_ = names_;
  reboot();
}

// Call numbers start again at 1, so faults for the new process must be set after this. Handle
// numbers do not restart, so a handle kept from before is unknown instead of pointing at a newly
// opened file.
void FakeFileSystem::reboot() {
  handles_.clear();
  count_ = 0;
  cutAfter_.reset();
  failAt_.reset();
  failPersistent_ = false;
  trace.clear();
}

std::optional<std::string> FakeFileSystem::contents(const std::string& path) const {
  auto it = names_.find(path);
  if (it == names_.end()) return std::nullopt;
  return inodes_.at(it->second).data;
}

// A fresh inode is made even when the path exists, so a handle open on the old file does not see
// the new bytes.
void FakeFileSystem::put(const std::string& path, std::string bytes) {
  int id = nextInode_++;
  inodes_[id] = Inode{bytes, bytes};
  names_[path] = id;
  syncedNames_[path] = id;
}

void FakeFileSystem::erase(const std::string& path) {
  names_.erase(path);
  syncedNames_.erase(path);
}

std::vector<std::string> FakeFileSystem::files() const {
  std::vector<std::string> out;
  for (const auto& [path, id] : names_) out.push_back(path);
  return out;
}

// An existing file keeps its content and is opened at position 0, so a shorter rewrite needs
// truncate() afterwards. A new file gets its name only in the live table and is lost with unsynced
// names until its directory is synced.
rt::Status FakeFileSystem::openForRewrite(const std::string& path, Handle& handle) {
  if (!enter(Op::Open, path)) return rt::Status::error("open failed: " + path);
  if (!directories_.count(rt::AtomicFile::directoryOf(path))) return rt::Status::error("no such directory for " + path);
  auto it = names_.find(path);
  int id;
  if (it == names_.end()) {
    id = nextInode_++;
    inodes_[id] = Inode{};
    names_[path] = id;
  } else {
    id = it->second;
  }
  handle = nextHandle_++;
  handles_[handle] = Open{id, path};
  return rt::Status::success();
}

rt::Status FakeFileSystem::write(Handle handle, std::string_view bytes) {
  if (!enter(Op::Write, handlePath(handle))) return rt::Status::error("write failed");
  auto it = handles_.find(handle);
  if (it == handles_.end()) return rt::Status::error("write to a handle that is not open");
  std::string& data = inodes_[it->second.inode].data;
  size_t& at = it->second.position;
  // The string is grown first so that the range to replace exists. Writing 3 bytes at position 0
  // of a 10-byte file changes the first 3, keeps the other 7 and leaves the position at 3.
  if (data.size() < at + bytes.size()) data.resize(at + bytes.size());
  data.replace(at, bytes.size(), bytes);
  at += bytes.size();
  return rt::Status::success();
}

// This only shortens: a length at or past the end changes nothing. The handle's position stays
// where it was.
rt::Status FakeFileSystem::truncate(Handle handle, size_t length) {
  if (!enter(Op::Truncate, handlePath(handle))) return rt::Status::error("truncate failed");
  auto it = handles_.find(handle);
  if (it == handles_.end()) return rt::Status::error("truncate of a handle that is not open");
  std::string& data = inodes_[it->second.inode].data;
  if (data.size() > length) data.resize(length);  // not synced until syncData
  return rt::Status::success();
}

// Makes the contents durable but not the name; a new file also needs fsyncDirectory() to survive
// DropUnsynced.
rt::Status FakeFileSystem::syncData(Handle handle) {
  if (!enter(Op::SyncData, handlePath(handle))) return rt::Status::error("fdatasync failed");
  auto it = handles_.find(handle);
  if (it == handles_.end()) return rt::Status::error("fdatasync of a handle that is not open");
  Inode& inode = inodes_[it->second.inode];
  inode.synced = inode.data;
  return rt::Status::success();
}

rt::Status FakeFileSystem::close(Handle handle) {
  // The path must be looked up before the handle is erased, since the trace and the error message
  // use it.
  std::string path = handlePath(handle);
  bool ok = enter(Op::Close, path);
  // Like POSIX, the handle is gone even when close reports an error.
  bool known = handles_.erase(handle) > 0;
  if (!ok) return rt::Status::error("close failed: " + path);
  if (!known) return rt::Status::error("close of a handle that is not open");
  return rt::Status::success();
}

// Replaces any file at the destination in the live table only. The replaced inode is kept, so a
// power loss that drops names can bring the old file back.
rt::Status FakeFileSystem::rename(const std::string& from, const std::string& to) {
  if (!enter(Op::Rename, to)) return rt::Status::error("rename failed: " + from);
  auto it = names_.find(from);
  if (it == names_.end()) return rt::Status::error("rename of a missing file: " + from);
  int id = it->second;
  names_.erase(it);
  names_[to] = id;
  return rt::Status::success();
}

rt::Status FakeFileSystem::exchange(const std::string& from, const std::string& to) {
  if (!enter(Op::Exchange, to)) return rt::Status::error("exchange failed: " + from);
  auto a = names_.find(from), b = names_.find(to);
  if (a == names_.end() || b == names_.end())
    return rt::Status::error("exchange of a missing file: " + (a == names_.end() ? from : to), ENOENT);
  // Only the inode numbers change places, so each file's synced and unsynced bytes travel with it.
  std::swap(a->second, b->second);
  return rt::Status::success();
}

rt::Status FakeFileSystem::fsyncDirectory(const std::string& directory) {
  if (!enter(Op::FsyncDir, directory)) return rt::Status::error("directory fsync failed: " + directory);
  if (!directories_.count(directory)) return rt::Status::error("no such directory " + directory);
  // Names that are gone from the live table are dropped first. After a rename from a to b, the
  // loop below would add b but leave a, and a power loss would then show both.
  for (auto it = syncedNames_.begin(); it != syncedNames_.end();) {
    if (rt::AtomicFile::directoryOf(it->first) == directory && !names_.count(it->first))
      it = syncedNames_.erase(it);
    else
      ++it;
  }
  for (const auto& [path, id] : names_)
    if (rt::AtomicFile::directoryOf(path) == directory) syncedNames_[path] = id;
  return rt::Status::success();
}

// Only the live name goes. The inode stays, so open handles still work and a power loss can
// restore the name until the directory is synced.
rt::Status FakeFileSystem::remove(const std::string& path) {
  if (!enter(Op::Remove, path)) return rt::Status::error("remove failed: " + path);
  if (!names_.erase(path)) return rt::Status::error("remove of a missing file: " + path);
  return rt::Status::success();
}

// Only the exact path is added, not its parents, and directories are not part of what a power loss
// can undo.
rt::Status FakeFileSystem::makeDirectories(const std::string& path) {
  if (!enter(Op::MakeDirs, path)) return rt::Status::error("mkdir failed: " + path);
  directories_.insert(path);
  return rt::Status::success();
}

rt::ReadResult FakeFileSystem::readFile(const std::string& path, size_t maxBytes) {
  rt::ReadResult r;
  if (!enter(Op::Read, path)) {
    r.state = rt::ReadResult::State::Failed;
    r.message = "read failed: " + path;
    return r;
  }
  auto it = names_.find(path);
  if (it == names_.end()) return r;
  const std::string& data = inodes_.at(it->second).data;
  // A file of exactly maxBytes is still read; one byte more fails and returns no partial data.
  if (data.size() > maxBytes) {
    r.state = rt::ReadResult::State::Failed;
    r.message = "too large: " + path;
    return r;
  }
  r.state = rt::ReadResult::State::Read;
  r.bytes = data;
  return r;
}

}  // namespace qm::test
