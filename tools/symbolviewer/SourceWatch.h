// Notices edits to the files a symbol build reads: the symbol files and every file under the art
// folder, compared by size and modification time. It polls (the caller decides how often); it does
// not read contents, and a change it reports may still leave the files mid-edit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class SourceWatch {
 public:
  // Folders are walked whole (recursively); files are watched as they are.
  SourceWatch(std::vector<std::string> folders, std::vector<std::string> files);

  // True when some file appeared, vanished or changed since the last call (or construction).
  bool changed();

 private:
  using Stamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
  std::map<std::string, Stamp> scan() const;

  std::vector<std::string> folders_, files_;
  std::map<std::string, Stamp> last_;
};

}  // namespace qm
