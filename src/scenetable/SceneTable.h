// Every scene of the game, each in one row: the name it is known by (the controller, scripts, the
// command line), how it is built, how it is linked to its symbol, the story section whose "RF" entries
// it runs with their operations, and its talk. The root registers the rows, the class registry links
// them, the story lint checks against them and the autoplay reads the talk on show through them; so a
// new scene is one folder under scenes/ and one row here (docs/adding-a-scene.md).
#pragma once

#include <string_view>
#include <vector>

#include "scenecontrol/SceneController.h"

namespace rt {
class Library;
class OperationTable;
}  // namespace rt

namespace qm {

class Talk;

struct SceneRow {
  const char* typeName = nullptr;
  // How the controller builds it (from its request, when it has one).
  SceneType type;
  void (*link)(rt::Library&) = nullptr;
  // The story's name for the scene kind whose sequences it plays ("room"), or null for a scene that
  // plays none; and the operations those sequences may name.
  const char* storyKind = nullptr;
  const rt::OperationTable& (*storyOperations)() = nullptr;
  // The scene's talk, or null for a scene without one (or another scene than the row's).
  Talk* (*talkOf)(IFScene&) = nullptr;
};

// In the order the controller registers them.
const std::vector<SceneRow>& sceneTable();
// The row of a type name, or null.
const SceneRow* findSceneRow(std::string_view typeName);

}  // namespace qm
