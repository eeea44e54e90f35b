/*
 * Builds the table of scenes from one template, which asks the compiler what a scene class offers
 * and fills its row to suit. The servicesFor overloads pick the services for a class, and both the
 * controller's builder and the lint's builder go through them, so a scene gets the same set either
 * way. Other code reaches the rows through sceneTable or, by name, through findSceneRow.
 */
#include "scenetable/SceneTable.h"

#include "ads/AdManager.h"
#include "game/Services.h"
#include "runtime/library/Library.h"
#include "scenecontrol/SceneController.h"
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

// What each scene is given of the root's services: the one place where a scene's services are chosen.
// A scene without a Services struct still reaches them through game().
ChangeTimeScene::Services servicesFor(GameServices& g, ChangeTimeScene*) {
  // The pointer parameter merely selects the overload and is passed as null, so it must not be
  // dereferenced. The values fill the struct by position: reordering the fields of Services means
  // reordering this list.
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.sceneController, g.layoutShift()};
}
GameoverScene::Services servicesFor(GameServices& g, GameoverScene*) {
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.sceneController, *g.soManager, g.layoutShift()};
}
TitleScene::Services servicesFor(GameServices& g, TitleScene*) {
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.sceneController, *g.soManager, *g.so, g.session};
}
OPScene::Services servicesFor(GameServices& g, OPScene*) {
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.sceneController, *g.so, *g.pro, g.layoutShift()};
}
// The map and the rooms share theirs.
HouseScene::Services servicesFor(GameServices& g, HouseScene*) {
  // Also chosen for a class derived from HouseScene, since its pointer converts to HouseScene*.
  // That is how the map and the rooms get by without overloads of their own.
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.sceneController, *g.soManager, *g.so,
          *g.pro,       g.session,         g.layoutShift()};
}
RoundScene::Services servicesFor(GameServices& g, RoundScene*) {
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.sceneController, *g.soManager,
          *g.pro,       g.session,         g.layoutShift()};
}
ENDScene::Services servicesFor(GameServices& g, ENDScene*) {
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.sceneController, *g.soManager, *g.pro, g.layoutShift()};
}

// How the controller builds T.
template <class T>
SceneType sceneType() {
  // Decided at compile time by whether T has a nested Services type. The lambda calls game() when
  // a scene is built, not when the table is, so the rows themselves hold no services.
  if constexpr (requires { typename T::Services; })
    return SceneType::of<T>([] { return servicesFor(game(), static_cast<T*>(nullptr)); });
  else
    return SceneType::of<T>();
}

// How the library lint builds T: with a default request for a scene that takes one.
template <class T>
std::unique_ptr<T> buildForLint() {
  // Four cases, from having Services or not and Request or not. A scene with both gets the
  // services first and the request second, so its constructor has to take them in that order.
  if constexpr (requires { typename T::Services; }) {
    auto services = servicesFor(game(), static_cast<T*>(nullptr));
    if constexpr (requires { typename T::Request; })
      return std::make_unique<T>(services, typename T::Request{});
    else
      return std::make_unique<T>(services);
  } else if constexpr (requires { typename T::Request; }) {
    return std::make_unique<T>(typename T::Request{});
  } else {
    return std::make_unique<T>();
  }
}

// Leave both arguments out for a scene that plays no story sequences; its two story fields then
// stay null.
template <class T>
SceneRow scene(const char* storyKind = nullptr, const rt::OperationTable& (*storyOperations)() = nullptr) {
  SceneRow row;
  row.typeName = T::kTypeName;
  row.type = sceneType<T>();
  // Captures nothing, as it must to fit the row's plain function pointer; the scene's type is
  // carried by the template instead.
  row.link = [](rt::Library& library) {
    library.link(
        T::kTypeName, [] { return std::unique_ptr<rt::DisplayObject>(buildForLint<T>()); },
        rt::Library::ClassFacts::of<T>());
  };
  row.storyKind = storyKind;
  row.storyOperations = storyOperations;
  // A scene class without talk() leaves talkOf itself null, so callers have to test the pointer
  // before calling it.
  if constexpr (requires(T & s) { s.talk(); })
    row.talkOf = [](IFScene& s) -> Talk* {
      // The cast fails for a scene of another class, which then answers null rather than a wrong
      // talk.
      auto* own = dynamic_cast<T*>(&s);
      return own ? &own->talk() : nullptr;
    };
  return row;
}

}  // namespace

const std::vector<SceneRow>& sceneTable() {
  // Built on the first call and constant from then on, so references and row pointers handed out
  // stay valid until the program ends.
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
  // Compares the text, not the pointers, and case matters. An unknown or empty name falls through
  // to null, which callers have to check.
  for (const SceneRow& row : sceneTable())
    if (typeName == row.typeName) return &row;
  return nullptr;
}

}  // namespace qm
