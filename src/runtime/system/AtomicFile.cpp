#include "runtime/system/AtomicFile.h"

#include <cerrno>
#include <vector>

namespace rt {

std::string AtomicFile::directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

Status AtomicFile::replace(FileSystem& fs, const std::string& path, std::string_view bytes) {
  return replaceTogether(fs, std::span<const std::string>(&path, 1), bytes);
}

namespace {

// A swap that the file system cannot make, or whose target is not there yet, is a rename.
bool renameInstead(const Status& swap) {
  int e = swap.systemError();
  return e == ENOENT || e == EINVAL || e == ENOTSUP || e == ENOSYS || e == EOPNOTSUPP;
}

}  // namespace

Status AtomicFile::replaceTogether(FileSystem& fs, std::span<const std::string> paths, std::string_view bytes) {
  if (paths.empty()) return Status::success();
  const std::string dir = directoryOf(paths.front());
  for (const std::string& p : paths)
    if (directoryOf(p) != dir)
      return Status::error("cannot replace " + p + " together with " + paths.front() + ": not one folder");

  std::vector<std::string> temps;
  std::vector<FileSystem::Handle> handles;
  for (const std::string& p : paths) temps.push_back(temporaryPath(p));
  // The spares are useless after a failure before the swaps; the targets have not been touched.
  auto abandon = [&](const Status& why) {
    for (FileSystem::Handle h : handles) (void)fs.close(h);
    for (const std::string& t : temps) (void)fs.remove(t);
    return why;
  };

  for (const std::string& t : temps) {
    FileSystem::Handle handle = -1;
    if (Status s = fs.openForRewrite(t, handle); !s) return abandon(s);
    handles.push_back(handle);
    Status s = fs.write(handle, bytes);
    if (s) s = fs.truncate(handle, bytes.size());
    if (!s) return abandon(s);
  }
  std::vector<Status> synced(handles.size(), Status::success());
  fs.syncDataTogether(handles, synced);
  for (const Status& s : synced)
    if (!s) return abandon(s);
  Status closed = Status::success();
  for (FileSystem::Handle h : handles)
    if (Status c = fs.close(h); !c && closed) closed = c;
  handles.clear();
  if (!closed) return abandon(closed);

  for (size_t i = 0; i < paths.size(); ++i) {
    Status put = fs.exchange(temps[i], paths[i]);
    if (!put && renameInstead(put)) put = fs.rename(temps[i], paths[i]);
    if (!put) {
      for (size_t j = i; j < temps.size(); ++j) (void)fs.remove(temps[j]);
      return put;
    }
  }
  // Until the directory is synced the swaps themselves may not survive a power loss.
  return fs.fsyncDirectory(dir);
}

}  // namespace rt
