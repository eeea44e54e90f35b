// Loading the story file: UTF-8 JSON read once at start-up. A file that cannot be read or is not
// valid JSON is an error naming the file and the position of the fault; the game does not start
// without its story. The tree is shared read-only for the whole run.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/system/Status.h"

namespace qm {

class StoryFile {
 public:
  static constexpr const char* DEFAULT_PATH = "TextFile/FirstDay.json";

  static rt::Status load(const std::string& path, std::shared_ptr<const nlohmann::json>& out);
  static rt::Status parse(const std::string& text, const std::string& name, std::shared_ptr<const nlohmann::json>& out);
};

}  // namespace qm
