#include "runtime/display/Stage.h"

#include <algorithm>

namespace rt {

namespace {
ListenerId g_nextFrameListener = 1;
}

Stage::Stage(int width, int height) : width_(width), height_(height) { setName("root"); }

ListenerId Stage::addFrameListener(FrameListener fn) {
  ListenerId id = g_nextFrameListener++;
  frameListeners_.push_back({id, std::make_shared<FrameListener>(std::move(fn))});
  return id;
}

void Stage::removeFrameListener(ListenerId id) {
  std::erase_if(frameListeners_, [id](const FrameEntry& e) { return e.id == id; });
}

bool Stage::hasFrameListener(ListenerId id) const {
  return std::any_of(frameListeners_.begin(), frameListeners_.end(), [id](const FrameEntry& e) { return e.id == id; });
}

void Stage::dispatchFrame() {
  // The snapshot's buffer is kept between frames (a frame listener never dispatches frames itself).
  static std::vector<FrameEntry> snapshot;
  snapshot.assign(frameListeners_.begin(), frameListeners_.end());
  for (size_t i = 0; i < snapshot.size(); ++i)
    if (hasFrameListener(snapshot[i].id)) (*snapshot[i].fn)();
  snapshot.clear();
}

// Touch rules: the topmost visible object whose drawing is under the point catches the touch.
// Plain drawings hand it to their nearest interactive ancestor; any object with mouseEnabled
// false lets it through to what lies below; mouseChildren false makes the container
// the target for everything inside it; a hit area replaces a container's own touch region.
Stage::Pick Stage::pick(const DisplayObject* obj, Point g) {
  if (DisplayObject* m = obj->mask(); m && !m->hitTestPoint(g.x, g.y, true)) return {};
  auto* self = const_cast<DisplayObject*>(obj);
  const auto* s = dynamic_cast<const Sprite*>(obj);
  if (!s) {
    if (!obj->mouseEnabled()) return {};  // an overlay that takes no touches
    if (!obj->hitTestContent(obj->globalToLocal(g))) return {};
    if (!obj->isInteractive()) return {true, nullptr};
    return obj->mouseEnabled() ? Pick{true, self} : Pick{};
  }
  bool childHit = false;
  const auto& kids = s->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const DisplayObject* c = *it;
    if (!c->visible() || c->isMask() || c == s->hitArea()) continue;
    Pick p = pick(c, g);
    if (p.target) {
      if (s->mouseChildren()) return p;
      return s->mouseEnabled() ? Pick{true, self} : Pick{};
    }
    if (p.hit) {
      childHit = true;
      break;
    }
  }
  bool own =
      s->hitArea() ? s->hitArea()->hitTestPoint(g.x, g.y, true) : (childHit || s->hitTestContent(s->globalToLocal(g)));
  if (own && s->mouseEnabled()) return {true, self};
  return {};
}

DisplayObject* Stage::hitTarget(Point p) const {
  Pick r = pick(this, p);
  return r.target ? r.target : const_cast<Stage*>(this);
}

void Stage::sendPointer(const char* type, bool bubbles, DisplayObject* target, DisplayObject* related) {
  if (!target) return;
  Point local = target->globalToLocal(pointer_);
  PointerEvent e(type, bubbles, local.x, local.y, pointer_.x, pointer_.y, related);
  target->dispatchEvent(e);
}

void Stage::updateHover(DisplayObject* target) {
  DisplayObject* old = hover_.get();
  if (old == target) return;
  hover_ = target->weak();
  sendPointer(PointerEvent::LEAVE, true, old, target);
  sendPointer(PointerEvent::ENTER, true, target, old);
}

void Stage::pointerDown(double x, double y) {
  pointer_ = {x, y};
  pressed_ = true;
  DisplayObject* t = hitTarget(pointer_);
  updateHover(t);
  sendPointer(PointerEvent::PRESS, true, hitTarget(pointer_), nullptr);
}

void Stage::pointerMove(double x, double y) {
  pointer_ = {x, y};
  DisplayObject* t = hitTarget(pointer_);
  updateHover(t);
  sendPointer(PointerEvent::MOVE, true, hitTarget(pointer_), nullptr);
}

void Stage::pointerUp(double x, double y) {
  pointer_ = {x, y};
  pressed_ = false;
  DisplayObject* t = hitTarget(pointer_);
  updateHover(t);
  sendPointer(PointerEvent::RELEASE, true, hitTarget(pointer_), nullptr);
}

void Stage::dispatchLifecycle(const char* type) {
  Event e(type, false);
  dispatchEvent(e);
}

}  // namespace rt
