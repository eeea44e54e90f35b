// The root of the display tree: the logical stage size, the frame rate, the frame event, the
// routing of the primary pointer to the innermost object under it, and the keyboard's way in.
// The frame event reaches every subscriber, attached to the tree or not (waiting scenes keep
// their per-frame handler unless they unsubscribe it).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/DamageTracker.h"
#include "runtime/display/Sprite.h"

namespace rt {

class Stage : public Sprite {
 public:
  Stage(int width = 640, int height = 960);

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  std::string describe() const override { return "Stage"; }

  double frameRate() const { return frameRate_; }
  // 0 stops the frame event and clip playback; input and lifecycle events still arrive.
  void setFrameRate(double fps) { frameRate_ = fps < 0 ? 0 : fps; }

  // Frame event subscriptions. The id unsubscribes; a subscription added during dispatch runs from
  // the next frame, one removed during dispatch does not run again.
  using FrameListener = std::function<void()>;
  ListenerId addFrameListener(FrameListener fn);
  void removeFrameListener(ListenerId id);
  bool hasFrameListener(ListenerId id) const;
  void dispatchFrame();

  // The object a touch at this stage point reaches (the stage itself when nothing else).
  DisplayObject* hitTarget(Point stagePoint) const;

  // A stage point where a touch reaches obj (or its insides), or false with the reason in `why`.
  // Scripts, key bindings and tests tap objects through this, so they obey the same touch rules.
  // `finest` bounds the probe grid (1, 3, 9 or 33 points a side): a coarse look is cheap for callers
  // that look every frame.
  bool findTapPoint(const DisplayObject& obj, Point& out, std::string& why, int finest = 33) const;
  // A press and release at such a point; false, with the reason, when a touch reaches obj nowhere.
  bool tap(const DisplayObject& obj, std::string& why, int finest = 33);

  // Primary pointer input in stage coordinates, from a backend or a script.
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);
  // A wheel turn of deltaY notches (see WheelEvent) with the pointer at this stage point.
  void wheel(double x, double y, double deltaY);
  Point pointerPosition() const { return pointer_; }
  bool pointerPressed() const { return pressed_; }

  // A key press (a name of KeyNames.h), from a backend or a script: a KeyboardEvent on the stage.
  void keyDown(const std::string& key);
  // A held key let go (Ctrl): a KeyboardEvent of type KEY_UP on the stage.
  void keyUp(const std::string& key);
  // A gamepad button (a name of KeyNames.h), from a backend or a script: a GamepadEvent on the stage.
  void padButton(const std::string& button);

  // Sees every pointer and key input from outside before it is delivered (the input recorder);
  // input that a handler makes while one is delivered (a key's tap) is its consequence, not seen.
  // One observer.
  struct Input {
    enum class Kind { Down, Move, Up, Key, KeyUp, Wheel, Pad };
    Kind kind;
    Point at;                // stage point (pointer kinds)
    DisplayObject* target;   // what the pointer reaches (pointer kinds)
    const std::string* key;  // key kinds: the key's or the pad button's name
    double deltaY = 0;       // wheel notches (Wheel)
  };
  using InputObserver = std::function<void(const Input&)>;
  void setInputObserver(InputObserver fn) { observer_ = std::move(fn); }

  // Lifecycle: dispatches the named event on the stage.
  void dispatchLifecycle(const char* type);

  // What changed since the last drawn frame (see DamageTracker).
  DamageTracker& damage() { return damage_; }

 private:
  struct Pick {
    bool hit = false;
    DisplayObject* target = nullptr;
  };
  static Pick pick(const DisplayObject* obj, Point g);
  void pointer(Input::Kind kind, const char* type, Point at);
  void sendPointer(const char* type, bool bubbles, DisplayObject* target, DisplayObject* related);
  void updateHover(DisplayObject* target);

  int width_, height_;
  double frameRate_ = 24;
  struct FrameEntry {
    ListenerId id;
    std::shared_ptr<FrameListener> fn;
  };
  std::vector<FrameEntry> frameListeners_;
  Point pointer_;
  bool pressed_ = false;
  WeakRef<DisplayObject> hover_;
  InputObserver observer_;
  int inputDepth_ = 0;
  // Declared last: destroyed first, before the children that may still wait in it.
  DamageTracker damage_{*this};
};

}  // namespace rt
