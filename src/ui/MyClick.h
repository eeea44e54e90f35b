// One registration of the click registry: the object, its keys, flags, brightness and handlers.
#pragma once

#include <functional>

#include "runtime/display/DisplayObject.h"

namespace qm {

using ClickHandler = std::function<void(rt::PointerEvent&)>;

struct MyClick {
  rt::WeakRef<rt::DisplayObject> obj;
  int key = 0;
  int key_sub = 0;
  bool clickFlg = true;
  int down_flg = 0;
  double brightness = 0;
  double defaultBrightness = 0;
  int downEventFlg = 0;
  ClickHandler downHandler;
  bool func1Flg = false;
  ClickHandler clickHandler;
  bool func2Flg = false;
  ClickHandler moveHandler;
  bool func3Flg = false;
  ClickHandler outHandler;
  bool func4Flg = false;
  ClickHandler overHandler;
  bool func5Flg = false;

  // Listener ids on the object: the five handlers and the five raw pointer listeners.
  rt::ListenerId handlerIds[5] = {0, 0, 0, 0, 0};
  rt::ListenerId rawPress = 0, rawRelease = 0, rawMove = 0, rawLeave = 0, rawEnter = 0;
};

}  // namespace qm
