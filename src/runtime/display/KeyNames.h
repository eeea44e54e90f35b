// The names keys go by once they reach the stage, the same from the window, a script or a
// recording: "Space", "Enter", "Escape", "Tab", "Backspace", "Up", "Down", "Left", "Right",
// "PageUp", "PageDown", "0" to "9", "A" to "Z", "F1" to "F12". Keys outside this set are not delivered at all.
#pragma once

#include <string>

namespace rt {

bool isKeyName(const std::string& name);
// For messages: the names in a short form.
const char* keyNamesHint();

}  // namespace rt
