#include "app/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "ui/MyClickManager.h"

namespace qm {

namespace {
// The title's cream on a dark edge, so the ring reads over light and dark pictures alike.
constexpr uint32_t kRingColor = 0xf2d88a;
constexpr uint32_t kEdgeColor = 0x1a1020;
constexpr double kMargin = 6;
// A control covering this much of the stage is a backdrop that takes stray touches, not a control.
constexpr double kBackdropShare = 0.5;
// Controls whose middles lie this close in height read as one row.
constexpr double kRowSlack = 24;

rt::Point middle(const rt::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The first text shown inside obj, depth first.
std::string firstText(const rt::DisplayObject& obj) {
  if (!obj.visible()) return "";
  if (const auto* field = dynamic_cast<const rt::TextField*>(&obj)) return field->text();
  if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&obj))
    for (const rt::DisplayObject* child : sprite->children())
      if (std::string t = firstText(*child); !t.empty()) return t;
  return "";
}
}  // namespace

FocusRing::FocusRing(rt::Stage& stage, const MyClickManager& clicks) : stage_(stage), clicks_(clicks) {
  setName("focusRing");
  setMouseEnabled(false);
  setMouseChildren(false);
  setVisible(false);
  ring_ = addChild(std::make_unique<rt::Shape>());
  frame_ = stage_.addFrameListener([this] {
    if (visible()) follow();
  });
}

FocusRing::~FocusRing() { stage_.removeFrameListener(frame_); }

bool FocusRing::reachable(const rt::DisplayObject& control, int finest) const {
  rt::Point at;
  std::string why;
  return stage_.findTapPoint(control, at, why, finest);
}

std::vector<rt::DisplayObject*> FocusRing::controls() const {
  struct Placed {
    rt::DisplayObject* control;
    rt::Rect bounds;
  };
  std::vector<Placed> placed;
  const double stageArea = double(stage_.stageWidth()) * stage_.stageHeight();
  std::vector<rt::DisplayObject*> large;
  if (wholeScreenControls) large = wholeScreenControls();
  for (const auto& c : clicks_.myClickArr) {
    rt::DisplayObject* o = c->obj.get();
    if (!o || !c->clickFlg || (!c->clickHandler && !c->downHandler)) continue;
    if (std::any_of(placed.begin(), placed.end(), [&](const Placed& p) { return p.control == o; })) continue;
    rt::Rect b = o->getBounds(nullptr);
    if (b.width * b.height >= kBackdropShare * stageArea && std::find(large.begin(), large.end(), o) == large.end())
      continue;
    if (!reachable(*o, 9)) continue;
    placed.push_back({o, b});
  }
  // Rows from the top, each read from the left.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return middle(a.bounds).y < middle(b.bounds).y; });
  std::vector<rt::DisplayObject*> out;
  for (size_t row = 0; row < placed.size();) {
    size_t end = row + 1;
    while (end < placed.size() && middle(placed[end].bounds).y - middle(placed[row].bounds).y <= kRowSlack) ++end;
    std::stable_sort(placed.begin() + long(row), placed.begin() + long(end),
                     [](const Placed& a, const Placed& b) { return a.bounds.x < b.bounds.x; });
    for (size_t i = row; i < end; ++i) out.push_back(placed[i].control);
    row = end;
  }
  return out;
}

rt::DisplayObject* FocusRing::focused() const { return visible() ? focused_.get() : nullptr; }

std::string FocusRing::label() const {
  const rt::DisplayObject* o = focused();
  if (!o) return "";
  // A button drawn as a picture under its text: the text is beside it, in a holder about as large.
  const rt::Rect own = o->getBounds(nullptr);
  for (const rt::DisplayObject* at = o; at; at = at->parent()) {
    if (at != o) {
      rt::Rect b = at->getBounds(nullptr);
      if (b.width * b.height > 2 * own.width * own.height) break;
    }
    if (std::string t = firstText(*at); !t.empty()) return t;
  }
  return "";
}

bool FocusRing::step(int direction) {
  std::vector<rt::DisplayObject*> list = controls();
  if (list.empty()) {
    hide();
    return false;
  }
  auto at = std::find(list.begin(), list.end(), focused());
  long n = long(list.size());
  long i = at == list.end() ? (direction > 0 ? 0 : n - 1) : ((at - list.begin()) + (direction > 0 ? 1 : -1) + n) % n;
  focus(*list[size_t(i)]);
  return true;
}

bool FocusRing::move(Direction d) {
  std::vector<rt::DisplayObject*> list = controls();
  rt::DisplayObject* from = focused();
  if (list.empty()) {
    hide();
    return false;
  }
  if (!from || std::find(list.begin(), list.end(), from) == list.end()) {
    focus(*list.front());
    return true;
  }
  const rt::Rect f = from->getBounds(nullptr);
  const rt::Point c = middle(f);
  rt::DisplayObject* best = nullptr;
  double bestScore = std::numeric_limits<double>::max();
  for (rt::DisplayObject* o : list) {
    if (o == from) continue;
    rt::Point q = middle(o->getBounds(nullptr));
    // Only what lies past the focused control's edge on that side, measured from its middle.
    double along = 0, across = 0;
    bool past = false;
    switch (d) {
      case Direction::Up: past = q.y < f.y, along = c.y - q.y, across = q.x - c.x; break;
      case Direction::Down: past = q.y > f.y + f.height, along = q.y - c.y, across = q.x - c.x; break;
      case Direction::Left: past = q.x < f.x, along = c.x - q.x, across = q.y - c.y; break;
      case Direction::Right: past = q.x > f.x + f.width, along = q.x - c.x, across = q.y - c.y; break;
    }
    if (!past) continue;
    // Straight ahead beats nearer but off to the side.
    double score = along + 2 * std::abs(across);
    if (score < bestScore) {
      bestScore = score;
      best = o;
    }
  }
  if (!best) return false;  // the focus stays at the edge
  focus(*best);
  return true;
}

bool FocusRing::press() {
  rt::DisplayObject* o = focused();
  if (!o) return false;
  std::string why;
  return stage_.tap(*o, why);
}

void FocusRing::hide() {
  setVisible(false);
  focused_ = {};
}

void FocusRing::focus(rt::DisplayObject& control) {
  focused_ = control.weak();
  drawAround(control.getBounds(nullptr));
  setVisible(true);
  if (parent() == &stage_) stage_.addChild(this);  // above a menu or popup opened since
  if (onFocus) onFocus(control);
}

void FocusRing::follow() {
  rt::DisplayObject* o = focused_.get();
  if (!o || !reachable(*o, 9)) {
    hide();
    return;
  }
  drawAround(o->getBounds(nullptr));
}

void FocusRing::drawAround(const rt::Rect& b) {
  if (b.x == drawn_.x && b.y == drawn_.y && b.width == drawn_.width && b.height == drawn_.height &&
      !ring_->graphics().empty())
    return;  // nothing moved: nothing to redraw
  drawn_ = b;
  rt::Graphics& g = ring_->graphics();
  g.clear();
  // Kept inside the stage, so that a control as large as the screen still shows its ring.
  const double inset = 4;
  const double x = std::max(b.x - kMargin, inset), y = std::max(b.y - kMargin, inset);
  const double w = std::min(b.x + b.width + kMargin, stage_.stageWidth() - inset) - x;
  const double h = std::min(b.y + b.height + kMargin, stage_.stageHeight() - inset) - y;
  g.lineStyle(7, kEdgeColor, 0.55);
  g.drawRoundRect(x, y, w, h, 14);
  g.lineStyle(3.5, kRingColor, 1);
  g.drawRoundRect(x, y, w, h, 14);
}

}  // namespace qm
