#include "app/GameClasses.h"

#include "runtime/library/Library.h"
#include "scenecontrol/PlaceholderScene.h"
#include "scenes/gameover/GameoverScene.h"
#include "scenes/opening/OPScene.h"
#include "scenes/shared/Header.h"
#include "scenes/timechange/ChangeTimeScene.h"
#include "scenes/title/TitleScene.h"
#include "story/BadendView.h"
#include "story/CharaSpeakView.h"
#include "story/ChoiceView.h"
#include "story/LogView.h"
#include "story/SpeakFrame.h"
#include "ui/PopupView.h"
#include "views/ReviewView.h"
#include "views/SettingView.h"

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
  // Scenes are built by the scene controller; linking them too lets the library lint build and
  // check them like any other class.
  library.link<TitleScene>("TitleScene");
  library.link<OPScene>("OPScene");
  library.link<GameoverScene>("GameoverScene");
  library.link<ChangeTimeScene>("ChangeTimeScene");
  library.link(
      "PlaceholderScene", [] { return std::make_unique<PlaceholderScene>("PlaceholderScene"); },
      rt::Library::ClassFacts::of<PlaceholderScene>());
}

}  // namespace qm
