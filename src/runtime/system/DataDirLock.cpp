/*
 * Opens or creates the lock file, checks that it is a regular file, then takes an exclusive lock
 * on it without waiting. The returned object owns the descriptor, and the lock lasts as long as
 * that stays open.
 */
#include "runtime/system/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

std::unique_ptr<DataDirLock> DataDirLock::acquire(const std::string& directory, Status& why, bool& heldElsewhere) {
  heldElsewhere = false;
  const std::string path = directory + "/" + FILE_NAME;
  int fd;
  // O_NONBLOCK and O_NOFOLLOW: a FIFO or a link planted in its place must neither hang nor redirect it.
  do {
    // O_CLOEXEC keeps the descriptor out of programs started by exec, which could otherwise hold
    // the lock after this process ends.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    why = Status::error("cannot lock the data folder: cannot open " + path + ": " + std::strerror(errno), errno);
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = Status::error("cannot lock the data folder: " + path + " is not a regular file");
    return nullptr;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first, because close may overwrite errno.
    int err = errno;
    ::close(fd);
    heldElsewhere = err == EWOULDBLOCK;
    why = heldElsewhere ? Status::error("the game is already running with the data folder " + directory +
                                        " (only one copy may use it at a time)")
                        : Status::error("cannot lock the data folder " + directory + ": " + std::strerror(err), err);
    return nullptr;
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

// Closing releases the lock; the file itself stays for the next run to open.
DataDirLock::~DataDirLock() { ::close(fd_); }

}  // namespace rt
