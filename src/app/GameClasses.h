// Links the game's classes to the symbols they are built from, so that placing the symbol anywhere
// builds the class (the dialogue frame, the popup stack, the choice view, the log, the scenes).
#pragma once

#include <map>
#include <set>
#include <string>

namespace rt {
class Library;
}

namespace qm {

void linkGameClasses(rt::Library& library);

// The operations story "RF" entries may name, by the kind of scene that plays the sequence
// ("opening", "ending", "research", "room", "meeting"), read from the scene classes' own tables so
// that the story checker and the scenes cannot drift apart.
std::map<std::string, std::set<std::string>> storyOperations();

}  // namespace qm
