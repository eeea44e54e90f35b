// The save notices that are due but that the player has not seen yet, kept in a small file beside the
// store's own (`rilo_untold`), so that a notice due when the game stopped before it could draw it (a
// failed save at suspend or at quit, a reset in a run that showed no frame) is told at the next start
// that shows one. One notice name a line; the file goes once nothing is left to tell. It decides
// nothing about when a notice is due or what it says; SaveTroubleNotices does.
#pragma once

#include <string>
#include <vector>

#include "runtime/system/FileSystem.h"

namespace qm {

class UntoldNotices {
 public:
  static constexpr const char* SUFFIX = "_untold";
  // The names this game writes; a file holding anything else is read for these alone.
  static constexpr const char* RESET = "reset";
  static constexpr const char* SAVE_FAILED = "save-failed";
  static constexpr size_t kMaxBytes = 4096;

  // Reads what an earlier run left untold at `path`.
  UntoldNotices(rt::FileSystem& fs, std::string path);

  // In the order they became due, each once.
  const std::vector<std::string>& names() const { return names_; }
  bool has(const std::string& name) const;
  // Each writes the file at once; a write that fails is logged and the name kept in memory only.
  void add(const std::string& name);
  void remove(const std::string& name);

  const std::string& path() const { return path_; }

 private:
  void write();

  rt::FileSystem& fs_;
  std::string path_;
  std::vector<std::string> names_;
};

}  // namespace qm
