#include "runtime/display/DamageTracker.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {
uint64_t g_maskRevision = 0;
// Removals are kept as rectangles until the next frame; past this many they are merged into one,
// so a tree that is never drawn (a headless run) cannot make the list grow without end.
constexpr size_t kMaxRemoved = 64;
}  // namespace

DamageTracker::~DamageTracker() {
  for (DisplayObject* o : pending_)
    if (o) o->damage_ = nullptr;
}

void DamageTracker::maskChanged() { ++g_maskRevision; }

void DamageTracker::changed(DisplayObject& o) {
  if (o.damage_) return;
  o.damage_ = this;
  o.damageSlot_ = pending_.size();
  pending_.push_back(&o);
}

void DamageTracker::removed(const DisplayObject& o) {
  if (o.isMask()) maskChanged();
  if (o.drawnBounds_.isEmpty()) return;
  if (removed_.size() >= kMaxRemoved) {
    Rect all = o.drawnBounds_;
    for (const Rect& r : removed_) all = all.united(r);
    removed_.assign(1, all);
    return;
  }
  removed_.push_back(o.drawnBounds_);
}

void DamageTracker::forget(DisplayObject& o) {
  if (o.damage_ != this) return;
  if (o.damageSlot_ < pending_.size() && pending_[o.damageSlot_] == &o) pending_[o.damageSlot_] = nullptr;
  o.damage_ = nullptr;
}

bool DamageTracker::idle() const {
  return !full_ && seenMaskRevision_ == g_maskRevision && pending_.empty() && removed_.empty();
}

Rect DamageTracker::refresh(DisplayObject& o, const Matrix& toStage, bool shown) {
  Rect r = shown ? toStage.applyToRect(o.contentBounds()) : Rect{};
  if (auto* s = dynamic_cast<Sprite*>(&o)) {
    for (DisplayObject* c : s->children()) {
      bool childShown = shown && c->visible() && !c->isMask();
      r = r.united(refresh(*c, toStage * c->transform(), childShown));
    }
  }
  o.drawnBounds_ = r;
  return r;
}

bool DamageTracker::collect(std::vector<Rect>& rects) {
  rects.clear();
  if (full_ || seenMaskRevision_ != g_maskRevision) {
    for (DisplayObject* o : pending_)
      if (o) o->damage_ = nullptr;
    pending_.clear();
    removed_.clear();
    refresh(stage_, stage_.transform(), stage_.visible());
    full_ = false;
    seenMaskRevision_ = g_maskRevision;
    return true;
  }
  rects.insert(rects.end(), removed_.begin(), removed_.end());
  removed_.clear();
  for (DisplayObject* o : pending_) {
    if (!o) continue;
    o->damage_ = nullptr;
    // Where it stands now, and whether anything hides it.
    Matrix toStage = o->transform();
    bool shown = o->visible();
    const DisplayObject* top = o;
    for (const Sprite* p = o->parent(); p; p = p->parent()) {
      toStage = p->transform() * toStage;
      shown = shown && p->visible();
      top = p;
    }
    if (top != &stage_) continue;  // it left the stage: removed() has its old area
    if (!o->drawnBounds_.isEmpty()) rects.push_back(o->drawnBounds_);
    Rect now = refresh(*o, toStage, shown);
    if (now.isEmpty()) continue;
    rects.push_back(now);
    // Every container's drawn bounds keep covering what its descendants draw.
    for (Sprite* p = o->parent(); p; p = p->parent()) p->drawnBounds_ = p->drawnBounds_.united(now);
  }
  pending_.clear();
  return false;
}

}  // namespace rt
