// The audio back ends' diagnostics: one line each to stderr, only when QM_DEBUG is set in the
// environment. Nothing here is ever shown to the player.
#pragma once

#include <string>

namespace rt {

void audioDebug(const std::string& line);

}  // namespace rt
