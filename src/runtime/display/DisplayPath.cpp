#include "runtime/display/DisplayPath.h"

#include <vector>

namespace rt {

std::string reachablePath(const Sprite& root, const DisplayObject& obj) {
  std::vector<const DisplayObject*> chain;  // obj up to, not including, root
  const DisplayObject* o = &obj;
  for (; o && o != &root; o = o->parent()) chain.push_back(o);
  if (o != &root) return {};
  // Walk down from the root while every step is found by its name.
  std::string path;
  const Sprite* at = &root;
  for (auto it = chain.rbegin(); it != chain.rend() && at; ++it) {
    const std::string& name = (*it)->name();
    if (name.empty() || name.find('.') != std::string::npos || at->getChildByName(name) != *it) break;
    path += (path.empty() ? "" : ".") + name;
    at = dynamic_cast<const Sprite*>(*it);
  }
  return path;
}

}  // namespace rt
