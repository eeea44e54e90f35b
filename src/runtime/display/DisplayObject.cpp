/*
 * Holds what display objects have in common: properties, masks, bounds, hit tests and events. A
 * setter that changes a value calls noteChanged(), which raises the global render revision and
 * reports to the stage's DamageTracker, or asks for a full repaint when a mask is involved.
 * Matrices are computed on demand by walking the parent links, with nothing cached. Weak
 * references share one anchor per object, cleared by its destructor, so masks and event dispatch
 * can tell when an object is gone. The globals have no lock, so all this must stay on one thread.
 */
#include "runtime/display/DisplayObject.h"

#include <typeinfo>

#include "runtime/display/DamageTracker.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {
uint64_t g_renderRevision = 1;
ListenerId g_nextListenerId = 1;
std::vector<std::unique_ptr<DisplayObject>>& graveyard() {
  static std::vector<std::unique_ptr<DisplayObject>> g;
  return g;
}
}  // namespace

uint64_t renderRevision() { return g_renderRevision; }
void markRenderDirty() { ++g_renderRevision; }

// Parks the object until flushDeferredDeletes(), so a method or listener of it that is still
// running can return first.
void deferDelete(std::unique_ptr<DisplayObject> obj) {
  if (obj) graveyard().push_back(std::move(obj));
}

void flushDeferredDeletes() {
  // Destructors may defer further objects; keep going until nothing is left.
  while (!graveyard().empty()) {
    // The list is moved out first, so objects deferred by these destructors land in the emptied
    // list and not in the one being destroyed.
    auto batch = std::move(graveyard());
    graveyard().clear();
    batch.clear();
  }
}

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
  if (parent_) parent_->detach(this);
  if (maskUsers_ > 0) DamageTracker::maskChanged();
  if (DisplayObject* m = mask_.get()) m->maskUsers_--;
  if (damage_) damage_->forget(*this);
  // From here on weak references to this object read null; the anchor lives on while one of them
  // holds it.
  if (anchor_) *anchor_ = nullptr;
  markRenderDirty();
}

void DisplayObject::noteChanged() {
  markRenderDirty();
  // A change inside a faded container can change how the whole container is composed (as one
  // picture or part by part), so the outermost faded ancestor is repainted whole.
  DisplayObject* target = this;
  // One walk finds the root, whether this object or an ancestor serves as a mask, and the
  // outermost faded ancestor. With parents B, A (alpha 0.5) and the root (alpha 1), target ends as
  // A even if B is faded too, since a later hit replaces an earlier one.
  const DisplayObject* top = this;
  bool inMask = maskUsers_ > 0;
  while (top->parent_) {
    top = top->parent_;
    inMask = inMask || top->maskUsers_ > 0;
    if (top->alpha_ < 1) target = const_cast<DisplayObject*>(top);
  }
  if (inMask) {
    DamageTracker::maskChanged();
    return;
  }
  // One entry is enough for many changes, because collect() reads the object's state only when it
  // runs.
  if (target->damage_) return;
  if (auto* stage = dynamic_cast<Stage*>(const_cast<DisplayObject*>(top))) stage->damage().changed(*target);
}

// Writing the value a field already has causes no repaint. NaN differs from itself, so writing it
// counts as a change each time.
#define QM_SETTER(field, value) \
  if (field != (value)) {       \
    field = (value);            \
    noteChanged();              \
  }

void DisplayObject::setX(double v) { QM_SETTER(x_, v) }
void DisplayObject::setY(double v) { QM_SETTER(y_, v) }
void DisplayObject::setPosition(double x, double y) {
  setX(x);
  setY(y);
}
void DisplayObject::setScaleX(double v) { QM_SETTER(scaleX_, v) }
void DisplayObject::setScaleY(double v) { QM_SETTER(scaleY_, v) }
void DisplayObject::setRotation(double v) { QM_SETTER(rotation_, v) }
void DisplayObject::setAlpha(double v) { QM_SETTER(alpha_, v) }
void DisplayObject::setVisible(bool v) {
  // Counts writes that leave visible_ as it was, too.
  ++visibilityWrites_;
  QM_SETTER(visible_, v)
}
void DisplayObject::setColorTransform(const ColorTransform& ct) { QM_SETTER(colorTransform_, ct) }
#undef QM_SETTER

// maskUsers_ counts the objects that use this one as their mask, so the old mask gives up its
// count before the new one gains it. The reference is weak: a mask destroyed while in use reads as
// no mask.
void DisplayObject::setMask(DisplayObject* m) {
  if (mask_.get() == m) return;
  if (DisplayObject* old = mask_.get()) old->maskUsers_--;
  mask_ = m ? m->weak() : WeakRef<DisplayObject>();
  if (m) m->maskUsers_++;
  // noteChanged() asks whether this object is part of a mask, not whether it has one, so the full
  // repaint is requested here.
  DamageTracker::maskChanged();
  noteChanged();
}

// Null while the root of this object's tree is not a Stage.
Stage* DisplayObject::stage() const {
  const DisplayObject* r = root();
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(r));
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Matrix DisplayObject::transform() const { return Matrix::fromProperties(x_, y_, scaleX_, scaleY_, rotation_); }

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = transform();
  // Parents multiply on the left, so the innermost transform applies first: without scale or
  // rotation, x = 5 in a child at 10 under a parent at 100 gives 115.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->transform() * m;
  return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

namespace {
// Bounds of obj and its visible descendants, in the space reached by `toSpace` from obj's local space.
Rect boundsIn(const DisplayObject* obj, const Matrix& toSpace) {
  Rect r = toSpace.applyToRect(obj->contentBounds());
  if (auto* s = dynamic_cast<const Sprite*>(obj)) {
    for (const DisplayObject* c : s->children()) {
      // Only descendants are filtered; the object first asked about is measured even when hidden.
      if (!c->visible() || c->isMask()) continue;
      r = r.united(boundsIn(c, toSpace * c->transform()));
    }
  }
  return r;
}
}  // namespace

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  Matrix toRoot = concatenatedMatrix();
  // Goes up to the root and down again into targetSpace, which is meaningful only if both hang
  // under the same root.
  Matrix m = targetSpace ? targetSpace->concatenatedMatrix().inverted() * toRoot : toRoot;
  return boundsIn(this, m);
}

// Measured in the parent's space, so the object's own scale counts: content 50 wide at scaleX 2
// gives 100.
double DisplayObject::width() const { return parent_ ? getBounds(parent_).width : getBounds(nullptr).width; }
double DisplayObject::height() const { return parent_ ? getBounds(parent_).height : getBounds(nullptr).height; }

bool DisplayObject::hitTestContent(Point) const { return false; }

namespace {
bool hitDeep(const DisplayObject* obj, Point global) {
  // A point outside the mask misses the object and its whole subtree.
  if (DisplayObject* m = obj->mask(); m && !m->hitTestPoint(global.x, global.y, true)) return false;
  if (obj->hitTestContent(obj->globalToLocal(global))) return true;
  if (auto* s = dynamic_cast<const Sprite*>(obj)) {
    for (const DisplayObject* c : s->children()) {
      if (!c->visible() || c->isMask()) continue;
      if (hitDeep(c, global)) return true;
    }
  }
  return false;
}
}  // namespace

bool DisplayObject::hitTestPoint(double gx, double gy, bool shapeFlag) const {
  if (!shapeFlag) return getBounds(nullptr).contains({gx, gy});
  return hitDeep(this, {gx, gy});
}

ListenerId DisplayObject::addEventListener(const std::string& type, Listener fn) {
  ListenerId id = g_nextListenerId++;
  // The shared pointer lets a listener remove itself while it runs: the snapshot in
  // dispatchEvent() keeps the function alive.
  listeners_.push_back({id, type, std::make_shared<Listener>(std::move(fn))});
  return id;
}

void DisplayObject::removeEventListener(ListenerId id) {
  std::erase_if(listeners_, [id](const ListenerEntry& e) { return e.id == id; });
}

bool DisplayObject::hasEventListener(const std::string& type) const {
  for (const auto& e : listeners_)
    if (e.type == type) return true;
  return false;
}

void DisplayObject::dispatchEvent(Event& e) {
  // The path is fixed before any listener runs, so reparenting during the event does not change
  // who hears it, and destroyed objects are passed over.
  std::vector<WeakRef<DisplayObject>> path;
  path.push_back(weak());
  if (e.bubbles())
    for (Sprite* p = parent_; p; p = p->parent()) path.push_back(p->weak());
  e.target_ = this;
  for (const auto& ref : path) {
    DisplayObject* obj = ref.get();
    if (!obj) continue;
    // Snapshot: listeners added now wait for the next event; removed ones do not run.
    std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> snapshot;
    for (const auto& l : obj->listeners_)
      if (l.type == e.type()) snapshot.emplace_back(l.id, l.fn);
    e.currentTarget_ = obj;
    for (auto& [id, fn] : snapshot) {
      // An earlier listener may have destroyed obj, so this check must come before listeners_ is
      // read again.
      if (!ref.get()) break;
      bool stillThere = false;
      for (const auto& l : obj->listeners_)
        if (l.id == id) stillThere = true;
      if (stillThere) (*fn)(e);
    }
    // Checked only between objects, so stopping propagation still lets the other listeners of the
    // current object run.
    if (e.propagationStopped()) break;
  }
  e.currentTarget_ = nullptr;
}

const OperationTable& DisplayObject::operationTable() {
  static const OperationTable table;
  return table;
}

std::string DisplayObject::describe() const { return "DisplayObject"; }

// Joins the names from the root down with dots, as in <DisplayObject>.menu.ok for an unnamed plain
// root.
std::string DisplayObject::path() const {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = this; o; o = o->parent_) chain.push_back(o);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '.';
    const std::string& n = (*it)->name_;
    // Appended piece by piece: GCC 12 warns (-Wrestrict) on "<" + a temporary string.
    if (n.empty()) {
      out += '<';
      out += (*it)->describe();
      out += '>';
    } else {
      out += n;
    }
  }
  return out;
}

WeakRef<DisplayObject> DisplayObject::weak() const {
  if (!anchor_) anchor_ = std::make_shared<DisplayObject*>(const_cast<DisplayObject*>(this));
  return WeakRef<DisplayObject>(anchor_);
}

void DisplayObject::notifyStage(Stage* s) {
  onStageChanged(s);
  if (auto* sp = dynamic_cast<Sprite*>(this)) {
    // auto takes a copy, so children added or removed by onStageChanged() do not disturb the loop.
    auto kids = sp->children();
    for (DisplayObject* c : kids) c->notifyStage(s);
  }
}

}  // namespace rt
