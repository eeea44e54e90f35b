// The names keys go by once they reach the stage, the same from the window, a script or a
// recording: "Space", "Enter", "Escape", "Tab", "Backspace", "Up", "Down", "Left", "Right",
// "PageUp", "PageDown", "0" to "9", "A" to "Z", "F1" to "F12", each of them also with Shift held
// ("Shift+Tab", "Shift+C"). Keys outside this set are not delivered at all.
// A gamepad's buttons go by their own names: "a", "b", "start", "up", "down", "left", "right", "lb", "rb".
#pragma once

#include <string>

namespace rt {

bool isKeyName(const std::string& name);
// For messages: the names in a short form.
const char* keyNamesHint();
// A key name without its "Shift+" (the same name when there is none).
std::string unshifted(const std::string& name);

bool isPadButtonName(const std::string& name);
const char* padButtonNamesHint();

}  // namespace rt
