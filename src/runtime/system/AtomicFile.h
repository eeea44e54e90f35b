// Whole-file replacement that a crash or power loss cannot leave half done: the new content goes to a
// temporary file beside the target, is synced, renamed over the target, and the directory is synced.
// After success the new file is durable; after failure the target holds its old content or the new one
// (the rename may have happened before a directory sync failed), never a mixture.
#pragma once

#include <string>
#include <string_view>

#include "runtime/system/FileSystem.h"

namespace rt {

class AtomicFile {
 public:
  static Status replace(FileSystem& fs, const std::string& path, std::string_view bytes);

  // The temporary file `replace` writes beside `path`; a crash can leave it behind, and the next
  // replace of the same path simply overwrites it.
  static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
  // "." for a bare file name.
  static std::string directoryOf(const std::string& path);
};

}  // namespace rt
