/*
 * Reads the settings in two steps: load() fetches the file under a size cap and parse() goes
 * through it line by line. Parsing is strict, so an unknown key or a bad value stops it with a
 * message naming the file and line. Values go straight into the caller's struct, so settings read
 * before a bad line remain there.
 */
#include "app/AppConfig.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "runtime/system/FileRead.h"

namespace qm {

namespace {
// Text made of spaces alone gives an empty string.
std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// A host name, optionally with a port: letters, digits, dots, dashes, colons. Anything else could
// change what a request address means.
bool validHost(const std::string& h) {
  for (char c : h)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':') return false;
  return true;
}
}  // namespace

rt::Status AppConfig::parse(const std::string& text, const std::string& name, AppConfig& out) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in a message matches the line in an editor.
    ++n;
    std::string t = trim(line);
    // Comments are recognised at the start of a line only; in "domain = host # note" the note
    // becomes part of the value and is refused.
    if (t.empty() || t[0] == '#' || t[0] == ';' || t[0] == '[') continue;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return rt::Status::error(name + ":" + std::to_string(n) + ": expected key = value");
    std::string key = trim(t.substr(0, eq)), value = trim(t.substr(eq + 1));
    if (key == "domain" || key == "push_domain") {
      if (!validHost(value))
        return rt::Status::error(name + ":" + std::to_string(n) + ": " + key + " must be a host name, not \"" + value +
                                 "\"");
      (key == "domain" ? out.domain : out.push_domain) = value;
    } else if (key == "https") {
      // Matching is exact, so "Yes" or an empty value is an error.
      if (value == "yes" || value == "1" || value == "true")
        out.https = true;
      else if (value == "no" || value == "0" || value == "false")
        out.https = false;
      else
        return rt::Status::error(name + ":" + std::to_string(n) + ": https must be yes or no, not \"" + value + "\"");
    } else {
      return rt::Status::error(name + ":" + std::to_string(n) + ": unknown setting \"" + key +
                               "\" (domain, push_domain, https)");
    }
  }
  return rt::Status::success();
}

rt::Status AppConfig::load(const std::string& path, AppConfig& out, bool required) {
  rt::ReadResult r = rt::readRegularFile(path, MAX_FILE_BYTES, "settings file");
  if (r.state == rt::ReadResult::State::Missing)
    return required ? rt::Status::error("cannot read settings file " + path + ": no such file") : rt::Status::success();
  // A file that exists but can't be read is an error even when it isn't required.
  if (r.state == rt::ReadResult::State::Failed) return rt::Status::error(r.message);
  return parse(r.bytes, path, out);
}

std::string AppConfig::defaultPath() {
  // A variable set to an empty string counts as unset, which avoids a path starting at the root
  // directory.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/quillmere/quillmere.conf";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/quillmere/quillmere.conf";
  return "quillmere.conf";
}

}  // namespace qm
