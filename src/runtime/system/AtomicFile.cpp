#include "runtime/system/AtomicFile.h"

namespace rt {

std::string AtomicFile::directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

Status AtomicFile::replace(FileSystem& fs, const std::string& path, std::string_view bytes) {
  const std::string temp = temporaryPath(path);
  FileSystem::Handle handle = -1;
  if (Status s = fs.openForWrite(temp, handle); !s) return s;

  Status s = fs.write(handle, bytes);
  if (s) s = fs.fsync(handle);
  Status closed = fs.close(handle);
  if (s && !closed) s = closed;
  if (!s) {
    // The temporary is useless now; the target has not been touched.
    (void)fs.remove(temp);
    return s;
  }
  if (Status r = fs.rename(temp, path); !r) {
    (void)fs.remove(temp);
    return r;
  }
  // Until the directory is synced the rename itself may not survive a power loss.
  return fs.fsyncDirectory(directoryOf(path));
}

}  // namespace rt
