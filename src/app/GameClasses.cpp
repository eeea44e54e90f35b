#include "app/GameClasses.h"

#include "runtime/library/Library.h"
#include "scenes/shared/Header.h"
#include "story/BadendView.h"
#include "story/CharaSpeakView.h"
#include "story/ChoiceView.h"
#include "story/LogView.h"
#include "story/SpeakFrame.h"
#include "ui/PopupView.h"
#include "ui/SaveNotice.h"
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
  library.link<SaveNotice>("SaveNotice");
}

}  // namespace qm
