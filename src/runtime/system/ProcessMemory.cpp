#include "runtime/system/ProcessMemory.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace rt {

long ProcessMemory::residentKb() {
  // "size resident shared ..." in pages; a few dozen bytes, read without allocating.
  int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[128];
  ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return -1;
  text[n] = '\0';
  long size = 0, resident = 0;
  if (std::sscanf(text, "%ld %ld", &size, &resident) != 2) return -1;
  long page = ::sysconf(_SC_PAGESIZE);
  return page > 0 ? resident * (page / 1024) : -1;
}

long ProcessMemory::peakResidentKb() {
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return -1;
  return long(usage.ru_maxrss);  // KiB on Linux
}

}  // namespace rt
