/*
 * Turns an override or the user's environment into one folder path and creates it through the
 * given FileSystem. The order is the override, XDG_DATA_HOME, HOME, then the password database,
 * and the first usable one wins. prepare() is resolve() followed by makeDirectories.
 */
#include "runtime/system/StorageDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace rt {

namespace {

// Trailing slashes are dropped so that "/data//" and "x" give "/data/x"; a lone "/" is kept and
// gives "/x".
std::string join(std::string base, const std::string& rest) {
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base == "/" ? base + rest : base + "/" + rest;
}

// The home folder from the password database, for processes started without HOME.
std::optional<std::string> homeFromPasswd() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf answers -1 when it has no fixed limit, hence the fallback size.
  std::vector<char> buf(size > 0 ? size_t(size) : 16384);
  passwd pw;
  passwd* found = nullptr;
  // A user without an entry gives return code 0 and a null found, so both are tested.
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir ||
      found->pw_dir[0] != '/')
    return std::nullopt;
  return std::string(found->pw_dir);
}

}  // namespace

std::optional<std::string> StorageDir::resolve(const std::string& dataDirOverride, const Environment& environment) {
  if (!dataDirOverride.empty()) return dataDirOverride;
  if (const char* xdg = environment("XDG_DATA_HOME"); xdg && xdg[0] == '/') return join(xdg, APP_FOLDER);
  std::optional<std::string> home;
  if (const char* h = environment("HOME"); h && h[0] == '/') home = h;
  if (!home) home = homeFromPasswd();
  if (!home) return std::nullopt;
  return join(*home, std::string(".local/share/") + APP_FOLDER);
}

std::optional<std::string> StorageDir::resolve(const std::string& dataDirOverride) {
  return resolve(dataDirOverride, [](const char* name) -> const char* { return std::getenv(name); });
}

Status StorageDir::prepare(FileSystem& fs, const std::string& dataDirOverride, std::string& directory) {
  std::optional<std::string> dir = resolve(dataDirOverride);
  if (!dir) return Status::error("no folder for saved data: set HOME or XDG_DATA_HOME, or pass --data-dir");
  if (Status s = fs.makeDirectories(*dir); !s) return s;
  // Written only after the folder exists; on failure the caller's string is left as it was.
  directory = *dir;
  return Status::success();
}

}  // namespace rt
