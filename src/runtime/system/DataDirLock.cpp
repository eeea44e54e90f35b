/*
 * Holds an exclusive flock on one file in the data folder for the lifetime of an object. acquire
 * opens the file, checks that it is a regular one, locks it without waiting and hands the
 * descriptor to a DataDirLock, whose destructor closes it. A return without a lock first closes
 * any open descriptor and sets both the message and the failure kind, which mayRunWithout judges.
 */
#include "runtime/system/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

namespace {
int openLockFile(const std::string& path, int flags) {
  int fd;
  // O_NONBLOCK and O_NOFOLLOW: a FIFO or a link planted in its place must neither hang nor redirect it.
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}
}  // namespace

std::unique_ptr<DataDirLock> DataDirLock::acquire(const std::string& directory, Status& why, Failure& failure) {
  failure = Failure::None;
  const std::string path = directory + "/" + FILE_NAME;
  int fd = openLockFile(path, O_RDWR | O_CREAT);
  int err = errno;
  // A lock file left by an earlier run in a folder that is read-only now still takes the lock.
  if (fd < 0 && (err == EACCES || err == EROFS || err == EPERM)) {
    fd = openLockFile(path, O_RDONLY);
    // ENOENT here only says that no earlier lock file exists, so the first error is kept: EROFS
    // followed by ENOENT still ends as FolderNotWritable, not CannotOpen.
    if (fd < 0 && errno != ENOENT) err = errno;
  }
  if (fd < 0) {
    failure = err == EACCES || err == EROFS || err == EPERM ? Failure::FolderNotWritable : Failure::CannotOpen;
    std::string what =
        err == EISDIR ? path + " is a folder, not the lock file" : "cannot open " + path + ": " + std::strerror(err);
    why = Status::error("cannot lock the data folder: " + what, err);
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    failure = Failure::CannotOpen;
    why = Status::error("cannot lock the data folder: " + path + " is not a regular file");
    return nullptr;
  }
  int rc;
  do {
    // With LOCK_NB a second copy gets EWOULDBLOCK at once instead of waiting for the first to
    // quit.
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    err = errno;
    ::close(fd);
    failure = err == EWOULDBLOCK ? Failure::HeldElsewhere : Failure::CannotOpen;
    why = failure == Failure::HeldElsewhere
              ? Status::error("the game is already running with the data folder " + directory +
                              " (only one copy may use it at a time)")
              : Status::error("cannot lock the data folder " + directory + ": " + std::strerror(err), err);
    return nullptr;
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

// Closing the descriptor releases the lock; the file stays in the folder for the next run.
DataDirLock::~DataDirLock() { ::close(fd_); }

}  // namespace rt
