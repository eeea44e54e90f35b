/*
 * Binds symbol names to the factories that build the view classes. The servicesFor overloads pick
 * out of the root what a view needs, and linkWithServices wraps the matching overload in a factory
 * for the library. That factory asks for the root only when it runs, so linking reads no services,
 * while building a view needs the members its overload dereferences to be set. Views without such
 * needs are linked by type alone, and scenes link themselves through their rows in the scene
 * table. The same table yields the operations the story may name.
 */
#include "app/GameClasses.h"

#include "ads/ADExtend.h"
#include "ads/AdManager.h"
#include "game/Services.h"
#include "online/MyTweet.h"
#include "rules/Pro.h"
#include "runtime/display/Operations.h"
#include "runtime/library/Library.h"
#include "scenecontrol/PlaceholderScene.h"
#include "scenes/research/FinishResearchView.h"
#include "scenes/research/GoRoundView.h"
#include "scenes/shared/Header.h"
#include "scenetable/SceneTable.h"
#include "store/ReadLines.h"
#include "store/ReaderSettings.h"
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
#include "views/StoryArchive.h"
#include "views/UseItemView.h"

namespace qm {

namespace {

// What each view that is given its services at construction gets of the root's; the library builds
// them when a scene's symbol is instantiated, by which time the root stands.
GoRoundView::Services servicesFor(GameServices& g, GoRoundView*) {
  // The braces fill Services by position, so the order here has to follow the one
  // GoRoundView::Services declares. The unnamed pointer parameter is never read; its type alone
  // selects the overload.
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.sceneController, g.layoutShift()};
}
FinishResearchView::Services servicesFor(GameServices& g, FinishResearchView*) {
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.soManager, *g.pro};
}
ProcessView::Services servicesFor(GameServices& g, ProcessView*) {
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.sceneController, *g.soManager, g.session};
}
GetKeyView::Services servicesFor(GameServices& g, GetKeyView*) {
  return {*g.adManager, *g.myClickManager, *g.soundMaster, *g.pro};
}

// readLines goes in as a plain pointer and may be null; the services written with a star must
// exist by the time a frame is built.
SpeakFrame::Services servicesFor(GameServices& g, SpeakFrame*) {
  return {*g.soManager, *g.soundMaster, g.session, *g.myClickManager, *g.readerSettings, g.readLines.get(), *g.myTW};
}
ChoiceView::Services servicesFor(GameServices& g, ChoiceView*) { return {*g.myClickManager, *g.soundMaster}; }
BadendView::Services servicesFor(GameServices& g, BadendView*) {
  return {*g.myClickManager, *g.soundMaster, *g.sceneController, *g.pro};
}
LogView::Services servicesFor(GameServices& g, LogView*) {
  return {*g.myClickManager, *g.soundMaster, *g.soManager, *g.adManager};
}

ReviewView::Services servicesFor(GameServices& g, ReviewView*) { return {*g.myClickManager, *g.so, g.domain, g.appID}; }
UseItemView::Services servicesFor(GameServices& g, UseItemView*) {
  return {*g.myClickManager, *g.soManager, *g.pro, *g.adManager};
}
GetItemView::Services servicesFor(GameServices& g, GetItemView*) { return {*g.pro}; }
ItemDetailView::Services servicesFor(GameServices& g, ItemDetailView*) {
  return {*g.myClickManager, *g.soundMaster, *g.soManager, *g.pro, *g.adManager, g.layoutShift()};
}
SettingView::Services servicesFor(GameServices& g, SettingView*) {
  return {*g.myClickManager, *g.soundMaster, *g.so, *g.adManager, g.readerPage, g.domain, g.appID};
}
NoteView::Services servicesFor(GameServices& g, NoteView*) {
  return {*g.myClickManager, *g.soundMaster, *g.soManager, *g.pro, *g.adManager};
}
StoryArchive::Services servicesFor(GameServices& g, StoryArchive*) {
  return {*g.myClickManager, *g.soundMaster, *g.soManager, *g.pro, *g.sceneController};
}

Header::Services servicesFor(GameServices& g, Header*) { return {*g.soManager, *g.pro, *g.adManager}; }

// The null View pointer is a tag that picks the servicesFor overload at compile time, so a view
// without an overload fails to compile. The factory returns the base type, which is why the facts
// about View are passed separately.
template <class View>
void linkWithServices(rt::Library& library, const std::string& symbol) {
  library.link(
      symbol,
      [] { return std::unique_ptr<rt::DisplayObject>(std::make_unique<View>(servicesFor(game(), (View*)nullptr))); },
      rt::Library::ClassFacts::of<View>());
}

}  // namespace

void linkGameClasses(rt::Library& library) {
  linkWithServices<SpeakFrame>(library, "SpeakFrame");
  library.link<PopupView>("PopupView");
  linkWithServices<ChoiceView>(library, "ChoiceView");
  linkWithServices<LogView>(library, "LogView");
  library.link<CharaSpeakView>("CharaSpeakView");
  linkWithServices<Header>(library, "Header");
  linkWithServices<BadendView>(library, "BadendView");
  linkWithServices<SettingView>(library, "SettingView");
  linkWithServices<ReviewView>(library, "ReviewView");
  linkWithServices<NoteView>(library, "NoteView");
  // The symbol's name differs from the class's here. The string is what the library is given, so
  // changing it to match the class would link another symbol.
  linkWithServices<StoryArchive>(library, "StoryAria");
  library.link<SaveNotice>("SaveNotice");
  linkWithServices<UseItemView>(library, "UseItemView");
  linkWithServices<ItemDetailView>(library, "ItemDetailView");
  library.link<ADExtend>("ADExtend");
  // Scenes are built by the scene controller; linking them too lets the library lint build and
  // check them like any other class.
  for (const SceneRow& row : sceneTable()) row.link(library);
  linkWithServices<FinishResearchView>(library, "FinishResearchView");
  linkWithServices<GoRoundView>(library, "GoRoundView");
  linkWithServices<GetItemView>(library, "GetItemView");
  linkWithServices<GetKeyView>(library, "GetKeyView");
  linkWithServices<ProcessView>(library, "ProcessView");
  // This constructor takes a name, so the scene needs a factory of its own.
  library.link(
      "PlaceholderScene", [] { return std::make_unique<PlaceholderScene>("PlaceholderScene"); },
      rt::Library::ClassFacts::of<PlaceholderScene>());
}

// Rows without a storyKind are left out. A row with a kind but no storyOperations still gets an
// entry, with an empty set, so its kind is present in the map. Names listed twice collapse in the
// set.
std::map<std::string, std::set<std::string>> storyOperations() {
  std::map<std::string, std::set<std::string>> ops;
  for (const SceneRow& row : sceneTable()) {
    if (!row.storyKind) continue;
    std::vector<std::string> names = row.storyOperations ? row.storyOperations().names() : std::vector<std::string>();
    // Assignment replaces: if two rows had the same kind, the later row's names would stand alone,
    // not merged with the earlier ones.
    ops[row.storyKind] = std::set<std::string>(names.begin(), names.end());
  }
  return ops;
}

}  // namespace qm
