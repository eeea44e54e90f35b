/*
 * Ties symbol names of a loaded library to the C++ classes built for them, and collects the
 * operation names that story sequences may use. Linking acts on the library passed in; the lint
 * command does it after loading the symbols and before building the root. The operation map is
 * made afresh on each call from static tables of the scene classes, so it needs no scene instance.
 */
#include "app/GameClasses.h"

#include "ads/ADExtend.h"
#include "runtime/library/Library.h"
#include "scenecontrol/PlaceholderScene.h"
#include "scenes/ending/ENDScene.h"
#include "scenes/gameover/GameoverScene.h"
#include "scenes/opening/OPScene.h"
#include "scenes/research/FinishResearchView.h"
#include "scenes/research/GoRoundView.h"
#include "scenes/research/ResearchScene.h"
#include "scenes/room/RoomScene.h"
#include "scenes/round/RoundScene.h"
#include "scenes/round/UseItemView.h"
#include "scenes/shared/Header.h"
#include "scenes/timechange/ChangeTimeScene.h"
#include "scenes/title/TitleScene.h"
#include "story/BadendView.h"
#include "story/CharaSpeakView.h"
#include "story/ChoiceView.h"
#include "story/LogView.h"
#include "story/SpeakFrame.h"
#include "ui/PopupView.h"
#include "ui/SaveNotice.h"
#include "views/GetItemView.h"
#include "views/GetKeyView.h"
#include "views/ItemDetailView.h"
#include "views/NoteView.h"
#include "views/ProcessView.h"
#include "views/ReviewView.h"
#include "views/SettingView.h"
#include "views/StoryAria.h"

namespace qm {

void linkGameClasses(rt::Library& library) {
  library.link<SpeakFrame>("SpeakFrame");
  library.link<PopupView>("PopupView");
  library.link<ChoiceView>("ChoiceView");
  library.link<LogView>("LogView");
  library.link<CharaSpeakView>("CharaSpeakView");
  library.link<Header>("Header");
  library.link<BadendView>("BadendView");
  library.link<SettingView>("SettingView");
  library.link<ReviewView>("ReviewView");
  library.link<NoteView>("NoteView");
  library.link<StoryAria>("StoryAria");
  library.link<SaveNotice>("SaveNotice");
  library.link<UseItemView>("UseItemView");
  library.link<ItemDetailView>("ItemDetailView");
  library.link<ADExtend>("ADExtend");
  // Scenes are built by the scene controller; linking them too lets the library lint build and
  // check them like any other class.
  library.link<TitleScene>("TitleScene");
  library.link<OPScene>("OPScene");
  library.link<GameoverScene>("GameoverScene");
  library.link<ChangeTimeScene>("ChangeTimeScene");
  library.link<ENDScene>("ENDScene");
  library.link<RoundScene>("RoundScene");
  library.link<ResearchScene>("ResearchScene");
  library.link<RoomScene>("RoomScene");
  library.link<FinishResearchView>("FinishResearchView");
  library.link<GoRoundView>("GoRoundView");
  library.link<GetItemView>("GetItemView");
  library.link<GetKeyView>("GetKeyView");
  library.link<ProcessView>("ProcessView");
  // This class takes its scene name in the constructor, so it is linked with a factory that
  // supplies the name, and its class facts are passed explicitly because no template argument
  // names the type here.
  library.link(
      "PlaceholderScene", [] { return std::make_unique<PlaceholderScene>("PlaceholderScene"); },
      rt::Library::ClassFacts::of<PlaceholderScene>());
}

std::map<std::string, std::set<std::string>> storyOperations() {
  // The names are held in a local vector so that begin() and end() belong to the same container.
  // The set sorts them and drops repeats: {"b", "a", "b"} becomes {"a", "b"}.
  auto offered = [](const rt::OperationTable& table) {
    std::vector<std::string> names = table.names();
    return std::set<std::string>(names.begin(), names.end());
  };
  std::map<std::string, std::set<std::string>> ops = {{"opening", offered(OPScene::operationTable())}};
  // Scenes still to come stand in with the names the shipped story already calls on them; each
  // line gives way to its scene's table when the scene class lands.
  ops["ending"] = offered(ENDScene::operationTable());
  // Research, room and meeting offer their hook tables, where opening and ending offer their
  // operation tables.
  ops["research"] = offered(ResearchScene::scriptHooks());
  ops["room"] = offered(RoomScene::scriptHooks());
  // The key is the kind of sequence, not the class name: "meeting" sequences are played by
  // RoundScene.
  ops["meeting"] = offered(RoundScene::storyHooks());
  return ops;
}

}  // namespace qm
