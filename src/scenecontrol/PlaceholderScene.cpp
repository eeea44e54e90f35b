#include "scenecontrol/PlaceholderScene.h"

#include "runtime/display/TextField.h"

namespace qm {

PlaceholderScene::PlaceholderScene(const std::string& typeName) : IFScene(typeName, "PlaceholderScene") {
  child<rt::TextField>("label").setText(typeName);
}

}  // namespace qm
