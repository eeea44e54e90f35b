#include "story/StoryFile.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "runtime/system/FileRead.h"

namespace qm {

namespace {

// Line and column (in characters) of a byte offset, counted from 1.
std::string place(const std::string& text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n')
      ++line, col = 1;
    else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      ++col;
  }
  return std::to_string(line) + ":" + std::to_string(col);
}

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// One linear pass over the raw text for the limits, before the parser builds a tree: nesting depth,
// text length and number range, each with the offset of the fault. JSON syntax is left to the parser;
// this pass only needs to find strings, brackets and numbers outside strings.
std::string checkLimits(const std::string& text, size_t& at) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      size_t start = i++;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      if (i - start - 1 > StoryFile::MAX_TEXT_BYTES) {
        at = start;
        return "a text longer than " + rt::byteSizeText(StoryFile::MAX_TEXT_BYTES) + " (" +
               std::to_string(i - start - 1) + " bytes)";
      }
    } else if (c == '[' || c == '{') {
      if (++depth > StoryFile::MAX_DEPTH) {
        at = i;
        return "arrays and objects nested deeper than " + std::to_string(StoryFile::MAX_DEPTH);
      }
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t start = i;
      while (i + 1 < text.size() && isNumberChar(text[i + 1])) ++i;
      std::string token = text.substr(start, i - start + 1);
      errno = 0;
      double v = std::strtod(token.c_str(), nullptr);
      if (!std::isfinite(v) || v > double(INT_MAX) || v < double(INT_MIN)) {
        at = start;
        return "the number " + token + " is out of range (" + std::to_string(INT_MIN) + " to " +
               std::to_string(INT_MAX) + ")";
      }
    }
  }
  return {};
}

}  // namespace

rt::Status StoryFile::parse(const std::string& text, const std::string& name,
                            std::shared_ptr<const nlohmann::json>& out) {
  out.reset();
  size_t at = 0;
  if (std::string why = checkLimits(text, at); !why.empty())
    return rt::Status::error(name + ":" + place(text, at) + ": the story cannot be used: " + why);
  try {
    out = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    if (size_t p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    return rt::Status::error(name + ":" + place(text, e.byte == 0 ? 0 : e.byte - 1) +
                             ": the story is not valid JSON: " + what);
  } catch (const nlohmann::json::exception& e) {
    // The library's other failures (a number it cannot hold, ...) carry no position of their own.
    return rt::Status::error(name + ": the story is not valid JSON: " + e.what());
  }
  if (!out->is_object()) {
    out.reset();
    return rt::Status::error(name + ": the story must be a JSON object");
  }
  return rt::Status::success();
}

rt::Status StoryFile::load(const std::string& path, std::shared_ptr<const nlohmann::json>& out) {
  rt::ReadResult r = rt::readRegularFile(path, MAX_FILE_BYTES, "story file");
  if (r.state == rt::ReadResult::State::Missing)
    return rt::Status::error(path + ": the story file cannot be read (no such file)");
  if (r.state == rt::ReadResult::State::Failed) return rt::Status::error(r.message);
  return parse(r.bytes, path, out);
}

}  // namespace qm
