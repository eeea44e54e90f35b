// The settings file quillmere.conf (INI): `key = value` lines, `#` or `;` comments, [sections]
// allowed and ignored. Only the server host names (and whether to reach them over https) live here; both default to
// empty, which keeps the game fully offline (no request is ever sent).
#pragma once

#include <cstddef>
#include <string>

#include "runtime/system/Status.h"

namespace qm {

struct AppConfig {
  std::string domain;
  std::string push_domain;
  // "https = yes": both hosts are reached over https (and redirects never leave it).
  bool https = false;

  // A host as the game is given it: written with "https://" when the settings ask for https.
  std::string site(const std::string& host) const { return host.empty() || !https ? host : "https://" + host; }

  // Settings are a few short lines; anything larger is not a settings file.
  static constexpr size_t MAX_FILE_BYTES = size_t(64) << 10;

  // An unreadable or malformed file is an error, and so is a missing one when `required` (a file the
  // player named); otherwise a missing file leaves the defaults.
  static rt::Status load(const std::string& path, AppConfig& out, bool required = false);
  static rt::Status parse(const std::string& text, const std::string& name, AppConfig& out);
  // $XDG_CONFIG_HOME/quillmere/quillmere.conf, else ~/.config/quillmere/quillmere.conf.
  static std::string defaultPath();
};

}  // namespace qm
