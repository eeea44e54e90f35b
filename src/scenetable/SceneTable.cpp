#include "scenetable/SceneTable.h"

#include "runtime/library/Library.h"
#include "scenes/ending/ENDScene.h"
#include "scenes/gameover/GameoverScene.h"
#include "scenes/opening/OPScene.h"
#include "scenes/research/ResearchScene.h"
#include "scenes/room/RoomScene.h"
#include "scenes/round/RoundScene.h"
#include "scenes/timechange/ChangeTimeScene.h"
#include "scenes/title/TitleScene.h"

namespace qm {

namespace {

template <class T>
SceneRow scene(const char* storyKind = nullptr, const rt::OperationTable& (*storyOperations)() = nullptr) {
  SceneRow row;
  row.typeName = T::kTypeName;
  row.type = SceneType::of<T>();
  // The library lint builds a scene that starts from a request with a default one.
  if constexpr (requires { typename T::Request; })
    row.link = [](rt::Library& library) {
      library.link(
          T::kTypeName, [] { return std::unique_ptr<rt::DisplayObject>(std::make_unique<T>(typename T::Request{})); },
          rt::Library::ClassFacts::of<T>());
    };
  else
    row.link = [](rt::Library& library) { library.link<T>(T::kTypeName); };
  row.storyKind = storyKind;
  row.storyOperations = storyOperations;
  if constexpr (requires(T & s) { s.talk(); })
    row.talkOf = [](IFScene& s) -> Talk* {
      auto* own = dynamic_cast<T*>(&s);
      return own ? &own->talk() : nullptr;
    };
  return row;
}

}  // namespace

const std::vector<SceneRow>& sceneTable() {
  static const std::vector<SceneRow> rows = {
      scene<TitleScene>(),
      scene<GameoverScene>(),
      scene<RoundScene>("meeting", &RoundScene::storyHooks),
      scene<ResearchScene>("research", &ResearchScene::scriptHooks),
      scene<RoomScene>("room", &RoomScene::scriptHooks),
      scene<ChangeTimeScene>(),
      scene<OPScene>("opening", &OPScene::operationTable),
      scene<ENDScene>("ending", &ENDScene::operationTable),
  };
  return rows;
}

const SceneRow* findSceneRow(std::string_view typeName) {
  for (const SceneRow& row : sceneTable())
    if (typeName == row.typeName) return &row;
  return nullptr;
}

}  // namespace qm
