/*
 * Starting a scene subscribes its frame handler and passes true to the music callback; removing it
 * undoes both, and an empty callback is skipped.
 */
#include "scene/PlaceholderScene.h"

#include "runtime/display/TextField.h"

namespace qm {

PlaceholderScene::PlaceholderScene(const std::string& typeName, std::function<void(bool)> playMusic)
    : IFScene(typeName, "PlaceholderScene"), playMusic_(std::move(playMusic)) {
  child<rt::TextField>("label").setText(typeName);
}

void PlaceholderScene::_start() {
  subscribePlayLoop();
  if (playMusic_) playMusic_(true);
}

void PlaceholderScene::_remove() {
  unsubscribePlayLoop();
  if (playMusic_) playMusic_(false);
}

}  // namespace qm
