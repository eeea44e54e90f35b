// The scene interface: every full-screen scene is a timeline clip built from its symbol, created
// without arguments by the scene controller, and driven through these eight operations. A scene
// subscribes its own per-frame handler (play_loop); the controller never calls it.
#pragma once

#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"

namespace qm {

class IFScene : public rt::MovieClip {
 public:
  // `typeName` is the name the scene is registered under; `symbol` the layout it is built from.
  IFScene(std::string typeName, const std::string& symbol);
  ~IFScene() override;

  const std::string& sceneTypeName() const { return typeName_; }
  static constexpr bool kIsScene = true;
  bool isScene() const override { return true; }

  // Every scene starts and is removed; the other operations do nothing unless a scene says otherwise.
  virtual void _start() = 0;
  virtual void play_loop() {}
  virtual void _remove() = 0;
  virtual void _delete() {}
  virtual void onParked() {}
  virtual void onReturned() {}
  virtual void onAppSuspended() {}
  virtual void onAppResumed() {}

  // The controls that carry the screen on (a day card, a next button, a result card's button), in the
  // order Space and Enter try them; a key taps the first one a touch reaches.
  virtual std::vector<rt::DisplayObject*> goOnControls() { return {}; }

 protected:
  // Subscribes play_loop to the frame event (a second call has no effect) / unsubscribes it.
  void subscribePlayLoop();
  void unsubscribePlayLoop();
  bool playLoopSubscribed() const { return playLoopId_ != 0; }

 private:
  std::string typeName_;
  rt::ListenerId playLoopId_ = 0;
};

}  // namespace qm
