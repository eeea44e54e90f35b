// The dotted path by which a tap script or findPath reaches an object from a root ("back.backImage"),
// the reverse of Sprite::findPath. It reads the tree only; finding a point to tap is
// Stage::findTapPoint's business.
#pragma once

#include <string>

#include "runtime/display/Sprite.h"

namespace rt {

// The path from `root` to `obj`, or, when some object on the way has no name or shares its name with an
// earlier sibling (findPath would stop there or go elsewhere), to the innermost ancestor of `obj` that
// findPath does reach. Empty when that is `root` itself or `obj` is not inside `root`.
std::string reachablePath(const Sprite& root, const DisplayObject& obj);

}  // namespace rt
