// A child that a linked class looks up by path, and what it must be. Each class lists its own once,
// in a static neededChildren() beside the code that looks them up, so the library lint can hold
// every symbol linked to the class against the list. It does not replace the lookups themselves.
#pragma once

namespace rt {

struct NeededChild {
  enum Kind { Any, Clip, Text, Picture, Shape };
  const char* path;  // dotted, from the linked clip: "namePlate.nameText"
  Kind kind = Any;
};

}  // namespace rt
