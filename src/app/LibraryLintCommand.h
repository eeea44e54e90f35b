// `quillmere --lint-library [DIR]`: loads a symbol library, links the game's classes, puts the game's
// root in place (headless, with a scratch save folder) and reports every problem the library lint
// finds. It never opens a window or touches the player's saves.
#pragma once

#include <iosfwd>
#include <string>

namespace qm {

// 0 when the library is clean, 1 otherwise; one problem a line on `out`.
int lintLibrary(const std::string& libraryDir, const std::string& assetsDir, std::ostream& out);

}  // namespace qm
