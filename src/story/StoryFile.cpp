#include "story/StoryFile.h"

#include <fstream>
#include <sstream>

namespace qm {

rt::Status StoryFile::parse(const std::string& text, const std::string& name,
                            std::shared_ptr<const nlohmann::json>& out) {
  try {
    out = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    size_t byte = e.byte == 0 ? 0 : e.byte - 1;
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
      if (text[i] == '\n')
        ++line, col = 1;
      else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
        ++col;
    }
    std::string what = e.what();
    if (size_t p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    return rt::Status::error(name + ":" + std::to_string(line) + ":" + std::to_string(col) +
                             ": the story is not valid JSON: " + what);
  }
  if (!out->is_object()) return rt::Status::error(name + ": the story must be a JSON object");
  return rt::Status::success();
}

rt::Status StoryFile::load(const std::string& path, std::shared_ptr<const nlohmann::json>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return rt::Status::error(path + ": the story file cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return rt::Status::error(path + ": the story file cannot be read");
  return parse(ss.str(), path, out);
}

}  // namespace qm
