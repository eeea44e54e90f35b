// The settings file quillmere.conf (INI): `key = value` lines, `#` or `;` comments, [sections]
// allowed and ignored. Only the server host names live here; both default to empty, which keeps
// the game fully offline (no request is ever sent).
#pragma once

#include <string>

#include "runtime/system/Status.h"

namespace qm {

struct AppConfig {
  std::string domain;
  std::string push_domain;

  // A missing file is not an error (the defaults hold); an unreadable or malformed one is.
  static rt::Status load(const std::string& path, AppConfig& out);
  static rt::Status parse(const std::string& text, const std::string& name, AppConfig& out);
  // $XDG_CONFIG_HOME/quillmere/quillmere.conf, else ~/.config/quillmere/quillmere.conf.
  static std::string defaultPath();
};

}  // namespace qm
