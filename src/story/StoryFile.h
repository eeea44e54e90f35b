// Loading the story file: UTF-8 JSON read once at start-up. A file that cannot be read, is not valid
// JSON or passes the limits below is an error naming the file and the line and column of the fault;
// the game does not start without its story. The tree is shared read-only for the whole run. It does
// not check what the scenes need of the tree (the story checker does).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/system/Status.h"

namespace qm {

class StoryFile {
 public:
  static constexpr const char* DEFAULT_PATH = "TextFile/FirstDay.json";

  // Limits that keep a damaged or hostile file from exhausting the program: the whole file, how
  // deep arrays and objects nest (walks over the tree recurse), the bytes of one text as written in
  // the file (one entry's text is typed and laid out whole), and numbers, which the engine reads as
  // int: integers outside its range and anything non-finite are refused.
  static constexpr size_t MAX_FILE_BYTES = size_t(16) << 20;
  // Room for sequences nested 64 deep, as far as the checker reads: each level is an array and an entry.
  static constexpr int MAX_DEPTH = 160;
  static constexpr size_t MAX_TEXT_BYTES = size_t(16) << 10;

  static rt::Status load(const std::string& path, std::shared_ptr<const nlohmann::json>& out);
  static rt::Status parse(const std::string& text, const std::string& name, std::shared_ptr<const nlohmann::json>& out);
};

}  // namespace qm
