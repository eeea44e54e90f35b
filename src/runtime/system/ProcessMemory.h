// The process's own memory as the system counts it, for the frame report and the soak: resident
// pages now and the high-water mark. It reads no allocator statistics; where the system does not
// tell, the answers are -1.
#pragma once

namespace rt {

class ProcessMemory {
 public:
  // Resident set size in KiB now (Linux: /proc/self/statm), or -1.
  static long residentKb();
  // The largest resident set size of this process so far, in KiB (getrusage), or -1.
  static long peakResidentKb();
};

}  // namespace rt
