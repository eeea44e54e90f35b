// The keyboard's and the gamepad's focus: a ring around one of the controls that take taps now —
// registered with the click registry, on the stage, visible and reached by a touch somewhere (so
// nothing hidden, covered by a popup or the scene-change cover, or locked out). Tab and Shift+Tab
// walk them in reading order, the arrows go to the nearest one on that side, and pressing is the
// same tap a pointer makes. The ring shows from the first focus move and goes at the next pointer
// input. It keeps no list of controls: they are looked up at every move, as the screen is then.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class Shape;
class Stage;
}  // namespace rt

namespace qm {

class MyClickManager;

class FocusRing : public rt::Sprite {
 public:
  enum class Direction { Up, Down, Left, Right };

  FocusRing(rt::Stage& stage, const MyClickManager& clicks);
  ~FocusRing() override;
  FocusRing(const FocusRing&) = delete;
  FocusRing& operator=(const FocusRing&) = delete;

  // The controls a focus can stand on now, in reading order (top to bottom, left to right).
  std::vector<rt::DisplayObject*> controls() const;

  // The next (+1) or previous (-1) control in reading order, wrapping; the first (or last) one when
  // the ring is not shown. False when no control takes taps.
  bool step(int direction);
  // The nearest control on that side of the focused one (the first control when none is focused).
  bool move(Direction d);
  // Taps the focused control; false when the ring is not shown or the tap reaches it nowhere now.
  bool press();
  void hide();

  bool shown() const { return visible(); }
  // The focused control while the ring is shown, else null.
  rt::DisplayObject* focused() const;
  // What a reader says of the focused control: its text, else "".
  std::string label() const;

  // Controls that may cover most of the stage and still be controls (a day card, a page of text to
  // tap on); any other registration that large is a backdrop that takes stray touches.
  std::function<std::vector<rt::DisplayObject*>()> wholeScreenControls;
  // Called when the focus lands on a control (the self-voicing reads its label).
  std::function<void(rt::DisplayObject&)> onFocus;

 private:
  void focus(rt::DisplayObject& control);
  // Keeps the ring on its control as it moves; a control no touch reaches any more loses the ring.
  void follow();
  bool reachable(const rt::DisplayObject& control, int finest) const;
  void drawAround(const rt::Rect& bounds);

  rt::Stage& stage_;
  const MyClickManager& clicks_;
  rt::WeakRef<rt::DisplayObject> focused_;
  rt::Shape* ring_ = nullptr;
  rt::Rect drawn_;
  rt::ListenerId frame_ = 0;
};

}  // namespace qm
