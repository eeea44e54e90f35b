// Links the game's classes to the symbols they are built from, so that placing the symbol anywhere
// builds the class (the dialogue frame, the popup stack, the choice view, the log, the scenes).
#pragma once

namespace rt {
class Library;
}

namespace qm {

void linkGameClasses(rt::Library& library);

}  // namespace qm
