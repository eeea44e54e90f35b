#include "scenecontrol/PlaceholderScene.h"

#include "runtime/display/TextField.h"

namespace qm {

const std::vector<rt::NeededChild>& PlaceholderScene::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"label", rt::NeededChild::Text},
  };
  return needs;
}

PlaceholderScene::PlaceholderScene(const std::string& typeName) : IFScene(typeName, "PlaceholderScene") {
  child<rt::TextField>("label").setText(typeName);
}

}  // namespace qm
