// A container with its own vector drawing: ordered children (last = top), lookup by name and by
// dotted path, and the touch rules of containers (mouseChildren, hitArea).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Errors.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Sprite : public DisplayObject {
 public:
  Sprite();
  ~Sprite() override;

  bool isInteractive() const override { return true; }
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  // Takes ownership and puts the child on top.
  template <class T>
  T* addChild(std::unique_ptr<T> child) {
    static_assert(std::is_base_of_v<DisplayObject, T>);
    T* raw = child.get();
    attachOwned(std::move(child), children_.size());
    return raw;
  }
  template <class T>
  T* addChildAt(std::unique_ptr<T> child, size_t index) {
    T* raw = child.get();
    attachOwned(std::move(child), index);
    return raw;
  }
  // Moves an object that already has a parent here (on top), keeping who owns it; adding a current
  // child again raises it to the top. An object without a parent is attached without ownership:
  // its owner keeps it and it detaches itself when destroyed.
  DisplayObject* addChild(DisplayObject* child) { return addChildAt(child, children_.size()); }
  DisplayObject* addChildAt(DisplayObject* child, size_t index);

  // Detaches the child. An owned child is deleted at the end of the tick.
  void removeChild(DisplayObject* child);
  void removeChildAt(size_t index);
  void removeChildren();
  // Detaches the child and hands over ownership (null when this container did not own it).
  std::unique_ptr<DisplayObject> takeChild(DisplayObject* child);

  size_t numChildren() const { return children_.size(); }
  DisplayObject* getChildAt(size_t index) const;
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(DisplayObject* child, size_t index);
  const std::vector<DisplayObject*>& children() const { return children_; }
  // True for this object and every descendant.
  bool contains(const DisplayObject* obj) const;

  DisplayObject* getChildByName(const std::string& name) const;
  // "back.backImage": each step a child name; null when any step is missing.
  DisplayObject* findPath(const std::string& path) const;
  // The child a class needs: a missing child or one of another type is a programming error whose
  // message names this object, the path and what was found.
  template <class T = DisplayObject>
  T& child(const std::string& path) const {
    DisplayObject* found = findPath(path);
    if (!found) throwMissingChild(path);
    T* typed = dynamic_cast<T*>(found);
    if (!typed) throwWrongChildType(path, found);
    return *typed;
  }

  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }
  // When set, this container's own touch region is the hit area's shape (it may be invisible).
  DisplayObject* hitArea() const { return hitArea_.get(); }
  void setHitArea(DisplayObject* area) { hitArea_ = area ? area->weak() : WeakRef<DisplayObject>(); }

  Rect contentBounds() const override { return graphics_.bounds(); }
  bool hitTestContent(Point local) const override { return graphics_.hitTest(local); }

 private:
  friend class DisplayObject;
  void attachOwned(std::unique_ptr<DisplayObject> child, size_t index);
  void insertAt(DisplayObject* child, size_t index);
  void detach(DisplayObject* child);  // no ownership change
  [[noreturn]] void throwMissingChild(const std::string& path) const;
  [[noreturn]] void throwWrongChildType(const std::string& path, const DisplayObject* found) const;

  Graphics graphics_{*this};
  std::vector<DisplayObject*> children_;
  bool mouseChildren_ = true;
  WeakRef<DisplayObject> hitArea_;
};

}  // namespace rt
