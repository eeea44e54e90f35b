#include "runtime/system/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

namespace {

Status failure(const char* what, const std::string& path, int err) {
  return Status::error(std::string(what) + " " + path + ": " + std::strerror(err), err);
}

}  // namespace

PosixFileSystem& PosixFileSystem::shared() {
  static PosixFileSystem fs;
  return fs;
}

Status PosixFileSystem::openForWrite(const std::string& path, Handle& handle) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failure("cannot create", path, errno);
  handle = fd;
  return Status::success();
}

Status PosixFileSystem::write(Handle handle, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(handle, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure("cannot write", "fd " + std::to_string(handle), errno);
    }
    if (n == 0) return Status::error("cannot write fd " + std::to_string(handle) + ": no progress");
    p += n;
    left -= size_t(n);
  }
  return Status::success();
}

Status PosixFileSystem::fsync(Handle handle) {
  // No retry on EINTR or EIO: after a failed fsync the kernel may already have dropped the dirty pages,
  // so a second call could report success for data that never reached the disk.
  if (::fsync(handle) != 0) return failure("cannot sync", "fd " + std::to_string(handle), errno);
  return Status::success();
}

Status PosixFileSystem::close(Handle handle) {
  // Retrying close on EINTR is wrong on Linux (the descriptor is already gone), so it is reported as is.
  if (::close(handle) != 0) return failure("cannot close", "fd " + std::to_string(handle), errno);
  return Status::success();
}

Status PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return failure("cannot rename", from + " to " + to, errno);
  return Status::success();
}

Status PosixFileSystem::fsyncDirectory(const std::string& directory) {
  int fd;
  do {
    fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failure("cannot open directory", directory, errno);
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  if (rc != 0) return failure("cannot sync directory", directory, err);
  return Status::success();
}

Status PosixFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return failure("cannot remove", path, errno);
  return Status::success();
}

Status PosixFileSystem::makeDirectories(const std::string& path) {
  if (path.empty()) return Status::error("cannot create a directory with an empty name");
  // Each missing level is created owner-only, as a per-user data directory should be.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string prefix = path.substr(0, i);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return failure("cannot create", prefix, errno);
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return failure("cannot create", path, errno);
  if (!S_ISDIR(st.st_mode)) return Status::error("cannot create " + path + ": a file of that name is in the way");
  return Status::success();
}

ReadResult PosixFileSystem::readFile(const std::string& path, size_t maxBytes) {
  return readRegularFile(path, maxBytes, "save");
}

}  // namespace rt
