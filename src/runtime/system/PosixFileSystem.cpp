#include "runtime/system/PosixFileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <thread>
#include <vector>

namespace rt {

namespace {

Status failure(const char* what, const std::string& path, int err) {
  return Status::error(std::string(what) + " " + path + ": " + std::strerror(err), err);
}

}  // namespace

// Runs syncData of a batch of handles on its own thread, one batch at a time; started on the first
// batch of two or more files, so that a process saving one file at a time never has it.
class PosixFileSystem::SyncWorker {
 public:
  explicit SyncWorker(PosixFileSystem& fs) : fs_(fs), thread_([this] { run(); }) {}
  ~SyncWorker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void start(std::span<const Handle> handles, std::span<Status> results) {
    {
      std::lock_guard lock(mutex_);
      handles_ = handles;
      results_ = results;
      busy_ = true;
    }
    wake_.notify_one();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return busy_ || stop_; });
      if (stop_) return;
      lock.unlock();
      for (size_t i = 0; i < handles_.size(); ++i) results_[i] = fs_.syncData(handles_[i]);
      lock.lock();
      busy_ = false;
      done_.notify_one();
    }
  }

  PosixFileSystem& fs_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::span<const Handle> handles_;
  std::span<Status> results_;
  bool busy_ = false, stop_ = false;
  std::thread thread_;  // last: it starts at once and reads the members above
};

PosixFileSystem& PosixFileSystem::shared() {
  static PosixFileSystem fs;
  return fs;
}

PosixFileSystem::PosixFileSystem() = default;
PosixFileSystem::~PosixFileSystem() = default;

Status PosixFileSystem::openForRewrite(const std::string& path, Handle& handle) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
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

Status PosixFileSystem::truncate(Handle handle, size_t length) {
  struct stat st;
  if (::fstat(handle, &st) != 0) return failure("cannot look at", "fd " + std::to_string(handle), errno);
  // Only when longer: cutting to the same length would still count as a change to the file.
  if (size_t(st.st_size) <= length) return Status::success();
  int rc;
  do {
    rc = ::ftruncate(handle, off_t(length));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) return failure("cannot cut", "fd " + std::to_string(handle), errno);
  return Status::success();
}

Status PosixFileSystem::syncData(Handle handle) {
  // fdatasync writes the contents and whatever is needed to read them back (the length, the blocks);
  // only the times are left, which no reader of a save looks at.
  // No retry on EINTR or EIO: after a failed sync the kernel may already have dropped the dirty pages,
  // so a second call could report success for data that never reached the disk.
  if (::fdatasync(handle) != 0) return failure("cannot sync", "fd " + std::to_string(handle), errno);
  return Status::success();
}

void PosixFileSystem::syncDataTogether(std::span<const Handle> handles, std::span<Status> results) {
  size_t n = std::min(handles.size(), results.size());
  if (n < 2) {
    FileSystem::syncDataTogether(handles, results);
    return;
  }
  std::lock_guard lock(workerMutex_);
  if (!worker_) worker_ = std::make_unique<SyncWorker>(*this);
  worker_->start(handles.subspan(1, n - 1), results.subspan(1, n - 1));
  results[0] = syncData(handles[0]);
  worker_->wait();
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

Status PosixFileSystem::exchange(const std::string& from, const std::string& to) {
  // A swap with a folder or a device would move it to the spare's name; only files are swapped.
  struct stat st;
  if (::lstat(to.c_str(), &st) != 0) return failure("cannot swap", from + " and " + to, errno);
  if (!S_ISREG(st.st_mode)) return failure("cannot swap", from + " and " + to + " (not a file)", EINVAL);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) != 0)
    return failure("cannot swap", from + " and " + to, errno);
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
