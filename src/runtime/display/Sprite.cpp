/*
 * Maintains an ordered list of children and moves them in and out of the display tree. The list
 * holds raw pointers, and a flag on each child says whether its parent must delete it: attachOwned
 * sets it, a move between parents carries it along, and takeChild turns it back into a unique_ptr.
 * insertAt and detach keep the list and the child's parent pointer in step, while their callers
 * send stage notices, so reordering sends none.
 */
#include "runtime/display/Sprite.h"

#include <algorithm>
#include <typeinfo>

#include "runtime/display/Stage.h"

namespace rt {

Sprite::Sprite() = default;

Sprite::~Sprite() {
  // Owned children go with their parent; others are only detached.
  auto kids = std::move(children_);
  // A moved-from vector has no promised contents, so it is cleared explicitly; children being
  // destroyed then find neither a list nor a parent.
  children_.clear();
  for (DisplayObject* c : kids) {
    c->setParentInternal(nullptr);
    if (c->ownedByParent_) {
      c->ownedByParent_ = false;
      delete c;
    }
  }
}

void Sprite::insertAt(DisplayObject* child, size_t index) {
  // Any index past the end means append.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->setParentInternal(this);
  child->noteChanged();
}

void Sprite::attachOwned(std::unique_ptr<DisplayObject> child, size_t index) {
  if (!child) throw ProgrammingError("addChild: null child added to " + path());
  if (child->parent_) throw ProgrammingError("addChild: " + child->path() + " still has a parent");
  if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->contains(this))
    throw ProgrammingError("addChild: " + child->describe() + " cannot contain its own ancestor " + path());
  DisplayObject* raw = child.release();
  // From here the flag, no longer the unique_ptr, records who deletes the child.
  raw->ownedByParent_ = true;
  insertAt(raw, index);
  raw->notifyStage(stage());
}

DisplayObject* Sprite::addChildAt(DisplayObject* child, size_t index) {
  if (!child) throw ProgrammingError("addChild: null child added to " + path());
  if (child == this) throw ProgrammingError("addChild: " + path() + " cannot be its own child");
  // Without this check the tree could become a loop, and walks up the parents such as contains
  // would not end.
  if (auto* s = dynamic_cast<Sprite*>(child); s && s->contains(this))
    throw ProgrammingError("addChild: " + child->path() + " cannot become a child of its descendant " + path());
  // Read before detach, which cuts the link to the parent.
  Stage* before = child->stage();
  if (Sprite* old = child->parent_) {
    // Moving within the same parent: the index counts without the child itself.
    old->detach(child);
  } else {
    // A child without a parent stays its caller's to delete. One taken from an old parent keeps
    // its flag, so ownership passes to this sprite.
    child->ownedByParent_ = false;
  }
  // With children A, B, C, moving A to index 1 first leaves B, C and then gives B, A, C.
  insertAt(child, index);
  // A move within one stage, or between parents that are both off stage, sends no notice.
  if (Stage* after = stage(); after != before) child->notifyStage(after);
  return child;
}

void Sprite::detach(DisplayObject* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  Stage* s = stage();
  // Reported before the erase, while the child is still linked to its ancestors.
  if (s) s->damage().removed(*child);
  children_.erase(it);
  child->setParentInternal(nullptr);
  markRenderDirty();
  if (!s) return;
  // Starts at this sprite, so its own alpha counts; a single faded container on the way up is
  // enough.
  for (const DisplayObject* o = this; o; o = o->parent())
    if (o->alpha() < 1) {
      noteChanged();  // reaches the outermost faded container
      return;
    }
}

std::unique_ptr<DisplayObject> Sprite::takeChild(DisplayObject* child) {
  if (!child || child->parent_ != this)
    throw ProgrammingError("removeChild: " + (child ? child->path() : std::string("null")) + " is not a child of " +
                           path());
  // Saved before the flag is cleared. The result is null for a child this sprite did not own,
  // whose owner keeps it.
  bool owned = child->ownedByParent_;
  Stage* before = child->stage();
  detach(child);
  child->ownedByParent_ = false;
  if (before) child->notifyStage(nullptr);
  return owned ? std::unique_ptr<DisplayObject>(child) : nullptr;
}

// Deletion is left to deferDelete because a clip's frame script can remove the very clip it is
// running in.
void Sprite::removeChild(DisplayObject* child) { deferDelete(takeChild(child)); }

void Sprite::removeChildAt(size_t index) { removeChild(getChildAt(index)); }

// Rereads the last child each round, so no iterator is held across a removal and no other child
// shifts.
void Sprite::removeChildren() {
  while (!children_.empty()) removeChild(children_.back());
}

DisplayObject* Sprite::getChildAt(size_t index) const {
  if (index >= children_.size())
    throw ProgrammingError("getChildAt: index " + std::to_string(index) + " out of range for " + path() + " (" +
                           std::to_string(children_.size()) + " children)");
  return children_[index];
}

int Sprite::getChildIndex(const DisplayObject* child) const {
  auto it = std::find(children_.begin(), children_.end(), child);
  return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

// The index counts without the child itself, as in addChildAt. The stage stays the same, so
// notifyStage is not called.
void Sprite::setChildIndex(DisplayObject* child, size_t index) {
  if (getChildIndex(child) < 0)
    throw ProgrammingError("setChildIndex: " + child->path() + " is not a child of " + path());
  detach(child);
  insertAt(child, index);
}

bool Sprite::contains(const DisplayObject* obj) const {
  // The walk starts at obj itself, so a sprite contains itself; null gives false.
  for (const DisplayObject* o = obj; o; o = o->parent())
    if (o == this) return true;
  return false;
}

DisplayObject* Sprite::getChildByName(const std::string& name) const {
  // With duplicate names, the child earliest in the list wins.
  for (DisplayObject* c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

DisplayObject* Sprite::findPath(const std::string& p) const {
  const Sprite* cur = this;
  DisplayObject* found = nullptr;
  size_t start = 0;
  while (true) {
    if (!cur) return nullptr;
    size_t dot = p.find('.', start);
    std::string step = p.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    found = cur->getChildByName(step);
    if (!found) return nullptr;
    if (dot == std::string::npos) return found;
    // For "a.b", the first round finds a and the second looks for b inside it. If a is not a
    // container the cast gives null and the next round returns nullptr.
    cur = dynamic_cast<const Sprite*>(found);
    start = dot + 1;
  }
}

void Sprite::throwMissingChild(const std::string& p) const {
  std::string have;
  for (DisplayObject* c : children_) have += (have.empty() ? "" : ", ") + (c->name().empty() ? "<unnamed>" : c->name());
  throw ProgrammingError(describe() + " at " + path() + " has no child '" + p +
                         "' (children: " + (have.empty() ? "none" : have) + ")");
}

void Sprite::throwWrongChildType(const std::string& p, const DisplayObject* found) const {
  throw ProgrammingError(describe() + " at " + path() + ": child '" + p + "' is a " + found->describe() +
                         ", not the expected kind");
}

}  // namespace rt
