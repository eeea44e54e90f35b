// Where the game keeps its files: the --data-dir folder when given, else the XDG data folder
// ($XDG_DATA_HOME/quillmere, or ~/.local/share/quillmere). Only resolves and creates the folder;
// what goes in it is the store's business.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/system/FileSystem.h"

namespace rt {

class StorageDir {
 public:
  // Reads an environment variable; nullptr when unset.
  using Environment = std::function<const char*(const char* name)>;

  // The folder for this user, or nothing when neither an override, XDG_DATA_HOME nor a home folder is
  // known. A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
  static std::optional<std::string> resolve(const std::string& dataDirOverride, const Environment& environment);
  static std::optional<std::string> resolve(const std::string& dataDirOverride);

  // Resolves and creates the folder (owner-only); the message says why when that is impossible.
  static Status prepare(FileSystem& fs, const std::string& dataDirOverride, std::string& directory);

  static constexpr const char* APP_FOLDER = "quillmere";
};

}  // namespace rt
