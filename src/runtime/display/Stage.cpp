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

// One hit test per input: hover changes and the event itself go to the same target (removed
// objects live until the end of the tick, so the target stays valid through the hover handlers).
void Stage::pointer(Input::Kind kind, const char* type, Point at) {
  pointer_ = at;
  DisplayObject* t = hitTarget(pointer_);
  if (observer_ && inputDepth_ == 0) observer_({kind, at, t, nullptr, 0});
  ++inputDepth_;
  updateHover(t);
  sendPointer(type, true, t, nullptr);
  --inputDepth_;
}

void Stage::pointerDown(double x, double y) {
  pressed_ = true;
  pointer(Input::Kind::Down, PointerEvent::PRESS, {x, y});
}

void Stage::pointerMove(double x, double y) { pointer(Input::Kind::Move, PointerEvent::MOVE, {x, y}); }

void Stage::pointerUp(double x, double y) {
  pressed_ = false;
  pointer(Input::Kind::Up, PointerEvent::RELEASE, {x, y});
}

void Stage::wheel(double x, double y, double deltaY) {
  pointer_ = {x, y};
  DisplayObject* t = hitTarget(pointer_);
  if (observer_ && inputDepth_ == 0) observer_({Input::Kind::Wheel, pointer_, t, nullptr, deltaY});
  ++inputDepth_;
  updateHover(t);
  Point local = t->globalToLocal(pointer_);
  WheelEvent e(local.x, local.y, pointer_.x, pointer_.y, deltaY);
  t->dispatchEvent(e);
  --inputDepth_;
}

void Stage::keyDown(const std::string& key) {
  if (observer_ && inputDepth_ == 0) observer_({Input::Kind::Key, pointer_, nullptr, &key, 0});
  ++inputDepth_;
  KeyboardEvent e(key);
  dispatchEvent(e);
  --inputDepth_;
}

void Stage::keyUp(const std::string& key) {
  if (observer_ && inputDepth_ == 0) observer_({Input::Kind::KeyUp, pointer_, nullptr, &key, 0});
  ++inputDepth_;
  KeyboardEvent e(key, KeyboardEvent::KEY_UP);
  dispatchEvent(e);
  --inputDepth_;
}

void Stage::padButton(const std::string& button) {
  if (observer_ && inputDepth_ == 0) observer_({Input::Kind::Pad, pointer_, nullptr, &button, 0});
  ++inputDepth_;
  GamepadEvent e(button);
  dispatchEvent(e);
  --inputDepth_;
}

bool Stage::findTapPoint(const DisplayObject& obj, Point& out, std::string& why, int finest) const {
  for (const DisplayObject* o = &obj; o; o = o->parent()) {
    if (!o->visible()) {
      why = "not visible (" + o->path() + " is hidden)";
      return false;
    }
  }
  if (obj.root() != this) {
    why = "not on the stage";
    return false;
  }
  Rect b = obj.getBounds(nullptr);
  Rect onStage{0, 0, double(width_), double(height_)};
  if (b.isEmpty()) {
    why = "it draws nothing (empty bounds)";
    return false;
  }
  // Probe a grid over the object, coarse first so the tap lands near its middle when possible.
  std::string coveredBy;
  auto* objAsSprite = dynamic_cast<const Sprite*>(&obj);
  for (int n : {1, 3, 9, 33}) {
    if (n > finest) break;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        Point p{b.x + b.width * (i + 0.5) / n, b.y + b.height * (j + 0.5) / n};
        if (!onStage.contains(p) || !obj.hitTestPoint(p.x, p.y, true)) continue;
        const DisplayObject* t = hitTarget(p);
        auto* targetAsSprite = dynamic_cast<const Sprite*>(t);
        // A plain drawing's touch goes to its nearest interactive ancestor; anything else must be
        // the target itself or contain it.
        bool reaches = t == &obj || (objAsSprite && objAsSprite->contains(t)) ||
                       (!obj.isInteractive() && t != this && targetAsSprite && targetAsSprite->contains(&obj));
        if (reaches) {
          out = p;
          return true;
        }
        coveredBy = t->path();
      }
    }
  }
  why = coveredBy.empty() ? "no part of it lies on the stage" : "covered: touches there reach " + coveredBy;
  return false;
}

bool Stage::tap(const DisplayObject& obj, std::string& why, int finest) {
  Point p;
  if (!findTapPoint(obj, p, why, finest)) return false;
  pointerDown(p.x, p.y);
  pointerUp(p.x, p.y);
  return true;
}

void Stage::dispatchLifecycle(const char* type) {
  Event e(type, false);
  dispatchEvent(e);
}

}  // namespace rt
