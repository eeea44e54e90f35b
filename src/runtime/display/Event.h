// Events of the display tree: a type name, a target and the object whose listeners run now.
// Capture phases are deliberately absent: events go to their target and then bubble if asked.
#pragma once

#include <string>

namespace rt {

class DisplayObject;

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  DisplayObject* target() const { return target_; }
  DisplayObject* currentTarget() const { return currentTarget_; }
  void stopPropagation() { stopped_ = true; }
  bool propagationStopped() const { return stopped_; }

  // Lifecycle events, dispatched on the stage (they do not bubble).
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* EXITING = "exiting";

 private:
  friend class DisplayObject;
  std::string type_;
  bool bubbles_;
  bool stopped_ = false;
  DisplayObject* target_ = nullptr;
  DisplayObject* currentTarget_ = nullptr;
};

// The primary pointer (mouse or first touch). localX/localY are in the target's coordinates.
class PointerEvent : public Event {
 public:
  static constexpr const char* PRESS = "pointerDown";
  static constexpr const char* RELEASE = "pointerUp";
  static constexpr const char* MOVE = "pointerMove";
  // Sent to the innermost object the pointer left / entered; relatedObject is the object on the
  // other side (or null), so a listener can tell a move between its own descendants from a real exit.
  static constexpr const char* LEAVE = "pointerLeave";
  static constexpr const char* ENTER = "pointerEnter";

  PointerEvent(std::string type, bool bubbles, double localX, double localY, double stageX, double stageY,
               DisplayObject* related = nullptr)
      : Event(std::move(type), bubbles),
        localX(localX),
        localY(localY),
        stageX(stageX),
        stageY(stageY),
        relatedObject(related) {}

  double localX, localY;
  double stageX, stageY;
  DisplayObject* relatedObject;
};

// A turn of the mouse wheel, sent to the innermost object under the pointer; it bubbles, so the
// nearest scrolling container takes it. deltaY counts notches: positive turns away from the user
// (toward the start of a list), negative toward the user. A notch may be fractional (smooth wheels).
class WheelEvent : public PointerEvent {
 public:
  static constexpr const char* WHEEL = "wheel";
  WheelEvent(double localX, double localY, double stageX, double stageY, double deltaY)
      : PointerEvent(WHEEL, true, localX, localY, stageX, stageY), deltaY(deltaY) {}
  double deltaY;
};

// A key pressed on a desktop keyboard, dispatched on the stage by Stage::keyDown. Keys are named
// as KeyNames.h lists ("Space", "Enter", "Escape", "1", "A", …).
class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  // Sent when a held key (Ctrl) is let go; other keys are only ever pressed.
  static constexpr const char* KEY_UP = "keyUp";
  explicit KeyboardEvent(std::string key, const char* type = KEY_DOWN) : Event(type, false), key(std::move(key)) {}
  std::string key;
};

// A gamepad button pressed, dispatched on the stage by Stage::padButton. Buttons are named as
// KeyNames.h lists ("a", "b", "start", "up", …), whatever the pad's own layout calls them.
class GamepadEvent : public Event {
 public:
  static constexpr const char* BUTTON_DOWN = "padButtonDown";
  explicit GamepadEvent(std::string button) : Event(BUTTON_DOWN, false), button(std::move(button)) {}
  std::string button;
};

}  // namespace rt
