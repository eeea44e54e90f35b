// The one registry through which every screen makes display objects touchable. It turns the raw
// pointer events into five derived events ("MY_DOWN", "MY_CLICK", "MY_MOVE", "MY_OUT", "MY_OVER"),
// gives pressed objects a brightness as feedback, stores an integer key per object so numbered
// buttons share one handler, and drops a whole scene's registrations in one call.
// Lookups are linear over the registrations, as there are only a few hundred at most.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"
#include "ui/MyClick.h"

namespace qm {

class MyClickManager {
 public:
  static constexpr const char* MY_DOWN = "MY_DOWN";
  static constexpr const char* MY_CLICK = "MY_CLICK";
  static constexpr const char* MY_MOVE = "MY_MOVE";
  static constexpr const char* MY_OUT = "MY_OUT";
  static constexpr const char* MY_OVER = "MY_OVER";

  explicit MyClickManager(double commonDownBrightness = 0) : commonDownBrightness(commonDownBrightness) {}
  ~MyClickManager();

  void addEventListener(rt::DisplayObject* obj, ClickHandler onClick);
  void addEventListenerDown(rt::DisplayObject* obj, ClickHandler onDown);
  void addEventListenerDownUp(rt::DisplayObject* obj, ClickHandler onDown, ClickHandler onClick);
  void addEventListenerMove(rt::DisplayObject* obj, ClickHandler onMove);
  void addEventListenerOut(rt::DisplayObject* obj, ClickHandler onOut);
  void addEventListenerOver(rt::DisplayObject* obj, ClickHandler onOver);

  void setKey(rt::DisplayObject* obj, int key);
  void setKeySUB(rt::DisplayObject* obj, int key);
  int getKey(const rt::Event& e) const;
  int getKeySUB(const rt::Event& e) const;

  void setDefaultBrightness(rt::DisplayObject* obj, double brightness);
  void setDownBrightness(rt::DisplayObject* obj, double brightness);
  void setClickFlg(rt::DisplayObject* obj, bool clickFlg);
  bool getClickFlg(rt::DisplayObject* obj) const;
  bool is_down(rt::DisplayObject* obj) const;
  bool hitCheck(rt::DisplayObject* obj) const { return find(obj) != nullptr; }

  void removeEventListener(rt::DisplayObject* obj);
  void removeEventListenerAll(rt::DisplayObject* scene);

  // The brightness colour transform: darker below 0, toward white above; alpha untouched; an object
  // whose alpha is exactly 0 keeps its transform.
  static void setBrightness(rt::DisplayObject* obj, double brightness);

  double commonDownBrightness;
  std::vector<std::unique_ptr<MyClick>> myClickArr;

 private:
  MyClick* find(const rt::DisplayObject* obj) const;
  MyClick& record(rt::DisplayObject* obj);
  void setMode(MyClick& c, ClickHandler down, ClickHandler click);
  void setHandler(MyClick& c, int slot, const char* type, ClickHandler fn);
  void attachPress(MyClick& c);
  void attachRelease(MyClick& c);
  void attachLeave(MyClick& c);
  void attachMove(MyClick& c);
  void attachEnter(MyClick& c);
  void detach(MyClick& c);
  static void send(const char* type, rt::Event& raw);
};

}  // namespace qm
