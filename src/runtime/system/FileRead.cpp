#include "runtime/system/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

ReadResult failed(std::string message) {
  ReadResult r;
  r.state = ReadResult::State::Failed;
  r.message = std::move(message);
  return r;
}

}  // namespace

std::string byteSizeText(size_t bytes) {
  if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

ReadResult readRegularFile(const std::string& path, size_t maxBytes, const std::string& what) {
  const std::string head = "cannot read " + what + " " + path + ": ";
  Descriptor d;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes. It
  // has no effect on regular files, the only kind read further.
  do {
    d.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (d.fd < 0 && errno == EINTR);
  if (d.fd < 0) {
    if (errno == ENOENT) return ReadResult();
    return failed(head + std::strerror(errno));
  }
  struct stat st;
  if (::fstat(d.fd, &st) != 0) return failed(head + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) {
    ReadResult r = failed(
        head + (S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "not a regular file (a device, pipe or socket)"));
    r.notAFile = true;
    return r;
  }
  const std::string tooLarge = head + "larger than " + byteSizeText(maxBytes);
  if (st.st_size > 0 && uintmax_t(st.st_size) > maxBytes) return failed(tooLarge);

  std::string bytes;
  // The size reported may be wrong (files of /proc, a file still growing): the cap holds while reading.
  bytes.reserve(size_t(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(d.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(head + std::strerror(errno));
    }
    if (n == 0) break;
    if (bytes.size() + size_t(n) > maxBytes) return failed(tooLarge);
    bytes.append(buf, size_t(n));
  }
  ReadResult r;
  r.state = ReadResult::State::Read;
  r.bytes = std::move(bytes);
  return r;
}

}  // namespace rt
