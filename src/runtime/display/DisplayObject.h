// The node of the display tree: transform, visibility, colour, events and hit testing.
// Containers (Sprite and its subclasses) own their children; every other link into the tree is
// non-owning. Objects removed during a tick are deleted at the end of that tick, never mid-call,
// so a frame script may remove its own clip safely.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Operations.h"

namespace rt {

class DamageTracker;
class Sprite;
class Stage;

// Bumped by every change that can alter a rendered frame; the renderer skips unchanged frames.
uint64_t renderRevision();
void markRenderDirty();

class DisplayObject;

// Non-owning reference that turns null when the object is destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  T* get() const { return anchor_ ? static_cast<T*>(*anchor_) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }

 private:
  friend class DisplayObject;
  explicit WeakRef(std::shared_ptr<DisplayObject*> a) : anchor_(std::move(a)) {}
  std::shared_ptr<DisplayObject*> anchor_;
};

using ListenerId = uint64_t;

class DisplayObject {
 public:
  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  // Counts every setVisible call, changing or not: whoever hid an object can tell whether anyone has
  // spoken of its visibility since.
  uint64_t visibilityWrites() const { return visibilityWrites_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double s) { setScaleX(s), setScaleY(s); }
  void setRotation(double degrees);
  void setAlpha(double v);
  void setVisible(bool v);

  const ColorTransform& colorTransform() const { return colorTransform_; }
  void setColorTransform(const ColorTransform& ct);

  // A mask clips this object (and its descendants) to the mask's drawn area. The mask object is
  // not drawn itself and takes no touches; it usually lives beside the masked object.
  DisplayObject* mask() const { return mask_.get(); }
  void setMask(DisplayObject* m);
  bool isMask() const { return maskUsers_ > 0; }

  // Touches: false makes the object transparent to the pointer (its children may still be hit).
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  // Objects that can become an event target themselves. Plain drawings (Shape, Picture) cannot: a
  // touch on them goes to the nearest interactive ancestor.
  virtual bool isInteractive() const { return false; }

  Sprite* parent() const { return parent_; }
  Stage* stage() const;
  // Root of the tree this object is in (the stage when attached, else the topmost ancestor).
  const DisplayObject* root() const;

  Matrix transform() const;           // local -> parent
  Matrix concatenatedMatrix() const;  // local -> root
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;

  // Own drawing in local coordinates, without children.
  virtual Rect contentBounds() const { return {}; }
  // Bounds of the object and its visible descendants in targetSpace (null = root coordinates).
  Rect getBounds(const DisplayObject* targetSpace) const;
  double width() const;  // in the parent's coordinates
  double height() const;

  // Shape-accurate test of own drawing at a local point (children not included).
  virtual bool hitTestContent(Point local) const;
  // True when a point in root coordinates touches this object's drawing or a visible descendant's.
  // shapeFlag false tests against bounds instead of the exact shape.
  bool hitTestPoint(double globalX, double globalY, bool shapeFlag = true) const;

  using Listener = std::function<void(Event&)>;
  ListenerId addEventListener(const std::string& type, Listener fn);
  void removeEventListener(ListenerId id);
  bool hasEventListener(const std::string& type) const;
  // Runs listeners on this object, then (for bubbling events) on each ancestor. The path is fixed
  // before the first listener runs; ancestors destroyed meanwhile are skipped.
  void dispatchEvent(Event& e);

  // Named operations for frame scripts (see Operations.h). Subclasses override both.
  static const OperationTable& operationTable();
  virtual const OperationTable& operations() const { return operationTable(); }
  // Scenes answer true; frame scripts address them as "@scene". kIsScene says the same of a class
  // before any object of it exists (the library records it when the class is linked).
  static constexpr bool kIsScene = false;
  virtual bool isScene() const { return false; }
  // For messages: the symbol this object was built from, else its class's kind.
  virtual std::string describe() const;
  // Dotted path of names from the root, for messages ("root.TitleScene.startBtn").
  std::string path() const;

  WeakRef<DisplayObject> weak() const;

  // The stage-space area this object and its descendants covered in the last drawn frame (empty
  // when hidden or never drawn); kept by the stage's DamageTracker, read by the renderer.
  const Rect& drawnBounds() const { return drawnBounds_; }
  // Tells the stage that this object's drawing changed: its old and new areas get repainted.
  // Every setter that changes the look calls it; content kinds (text, pictures, drawings) too.
  void noteChanged();

 protected:
  virtual void onStageChanged(Stage* /*stage*/) {}

 private:
  friend class DamageTracker;
  friend class Sprite;
  void setParentInternal(Sprite* p) { parent_ = p; }
  void notifyStage(Stage* s);

  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  uint64_t visibilityWrites_ = 0;
  bool mouseEnabled_ = true;
  ColorTransform colorTransform_;
  WeakRef<DisplayObject> mask_;
  int maskUsers_ = 0;
  Sprite* parent_ = nullptr;
  bool ownedByParent_ = false;

  struct ListenerEntry {
    ListenerId id;
    std::string type;
    std::shared_ptr<Listener> fn;
  };
  std::vector<ListenerEntry> listeners_;
  mutable std::shared_ptr<DisplayObject*> anchor_;

  Rect drawnBounds_;
  DamageTracker* damage_ = nullptr;  // set while a change waits in that tracker
  size_t damageSlot_ = 0;
};

// Objects handed here are destroyed by flushDeferredDeletes(), which the runtime calls at the end
// of each tick (and at shutdown). Used for every removal that drops ownership.
void deferDelete(std::unique_ptr<DisplayObject> obj);
void flushDeferredDeletes();

}  // namespace rt
