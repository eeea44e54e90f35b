// Whole-file replacement that a crash or power loss cannot leave half done: the new content goes to a
// spare file beside the target, is synced, swapped with the target (or renamed over it), and the
// directory is synced. After success the new file is durable; after failure each target holds its old
// content or the new one (a swap may have happened before a directory sync failed), never a mixture.
// The spare keeps the target's previous content afterwards and is written over by the next replace,
// so that a save of the same size reuses its blocks instead of allocating new ones.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "runtime/system/FileSystem.h"

namespace rt {

class AtomicFile {
 public:
  static Status replace(FileSystem& fs, const std::string& path, std::string_view bytes);
  // Replaces every file of `paths` (all in one directory) with the same bytes. The contents of all
  // are written and synced together before the first target is touched; then the targets are put in
  // place in the order given and the directory is synced once. When writing or syncing any spare
  // fails, no target is touched; when putting one in place fails, the later ones are not touched.
  static Status replaceTogether(FileSystem& fs, std::span<const std::string> paths, std::string_view bytes);

  // The spare file `replace` writes beside `path`. It holds an older save (or, after a crash, a
  // torn one): nothing ever reads it.
  static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
  // "." for a bare file name.
  static std::string directoryOf(const std::string& path);
};

}  // namespace rt
