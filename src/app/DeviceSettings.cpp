#include "app/DeviceSettings.h"

#include "store/MyFileObject.h"
#include "store/ReaderSettings.h"

namespace qm {

std::optional<rt::WindowPlacement> DeviceSettings::window(MyFileObject& so) {
  const Map& d = so.data;
  rt::WindowPlacement p;
  p.fullScreen = ReaderSettings(so).fullScreen();
  if (!d.contains(WINDOW_WIDTH) || !d.contains(WINDOW_HEIGHT)) {
    if (!p.fullScreen) return std::nullopt;
    p.frame = {};  // full screen without a frame yet: the default frame under it
    return p;
  }
  p.frame = {int(d.intOf(WINDOW_X)), int(d.intOf(WINDOW_Y)), int(d.intOf(WINDOW_WIDTH)), int(d.intOf(WINDOW_HEIGHT))};
  if (p.frame.width <= 0 || p.frame.height <= 0) p.frame = {};  // a damaged value: the default frame
  return p;
}

void DeviceSettings::setWindow(MyFileObject& so, const rt::WindowPlacement& p) {
  so.data.set(WINDOW_X, Value(p.frame.x));
  so.data.set(WINDOW_Y, Value(p.frame.y));
  so.data.set(WINDOW_WIDTH, Value(p.frame.width));
  so.data.set(WINDOW_HEIGHT, Value(p.frame.height));
}

}  // namespace qm
