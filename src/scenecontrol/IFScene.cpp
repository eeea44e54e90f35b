/*
 * Ties play_loop to the stage's frame event through one listener id, where 0 means unsubscribed;
 * the destructor unsubscribes too, because the listener captures this.
 */
#include "scenecontrol/IFScene.h"

#include "runtime/system/Runtime.h"

namespace qm {

IFScene::IFScene(std::string typeName, const std::string& symbol) : MovieClip(symbol), typeName_(std::move(typeName)) {}

IFScene::~IFScene() { unsubscribePlayLoop(); }

void IFScene::subscribePlayLoop() {
  if (playLoopId_) return;
  playLoopId_ = rt::Runtime::current().stage().addFrameListener([this] { play_loop(); });
}

void IFScene::unsubscribePlayLoop() {
  if (!playLoopId_) return;
  if (rt::Runtime* r = rt::Runtime::currentOrNull()) r->stage().removeFrameListener(playLoopId_);
  playLoopId_ = 0;
}

}  // namespace qm
