// The notebook: the player's reference popup with three tabs — the items found so far (one page per
// day, ten slots, a detail pane), the six other members with a profile each, and the story archive.
// It is the body of the 25-frame notebook popup clip (symbol "NotePop", open frame 13, last frame 25).
//
// Opening it from a scene:
//   1. Place {"name": "notePop", "symbol": "NotePop", "visible": false} beside the scene's
//      "popupView" (the popup stack needs its views as siblings).
//   2. Once, at the scene's creation: noteView._iniInResearch(&popupView) on the research map, or
//      noteView._ini() in a room (it finds its scene and the scene's "popupView" itself). Either takes
//      an optional handler for the ten item slots (default: the notebook selects the slot itself).
//   3. On the note button: play "page", noteView.open() (pushes the clip and shows the item tab of the
//      current day); set the stack's finishAnimationFunction first if the scene wants to know it closed.
//   4. Every frame: noteView.play_loop(). At the clip's last frame the clip calls its scene's
//      "finishClosePopForNote" when the scene offers one (the room takes the notebook off its stack).
// It does not draw the scene's note button or its badge (NoteView::anyNewItem tells the badge).
#pragma once

#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"
#include "ui/MyClick.h"

namespace qm {

class AdManager;
class MyClickManager;
class PopupView;
class Pro;
class SharedObjectManager;
class SoundMaster;
class StoryArchive;

struct TabMode {
  static constexpr const char* ItemMode = "itemMode";
  static constexpr const char* MemberMode = "memberMode";
  static constexpr const char* MemberDetailMode = "memberDetailMode";
  static constexpr const char* StoryMode = "storyMode";
};

class NoteView : public rt::MovieClip {
 public:
  static constexpr int MAX_PAGE_COUNT = 5;
  static constexpr int MAX_ITEM_COUNT = 10;
  static constexpr int MAX_CHARA_COUNT = 6;
  static constexpr double GREY = -0.3;  // the look of an arrow that cannot move further

  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    MyClickManager& clicks;
    SoundMaster& sound;
    SharedObjectManager& store;  // the day, the items held and which are new
    const Pro& rules;            // the items' and the members' pictures and texts
    AdManager& ads;
  };
  explicit NoteView(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  ~NoteView() override;
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _ini(ClickHandler onSlot = {});
  void _iniInResearch(PopupView* popupView, ClickHandler onSlot = {});
  // Pushes the notebook clip on the parent stack and shows it (showNoteView).
  void open();
  void showNoteView();
  void onItemButton(int selectButtonNo);
  void play_loop();
  void finishShowView();
  void finishCloseView() {}
  void startCloseView() { stopInFeedAd(); }
  void setTabMode(const std::string& mode);
  void onLeftArrow();
  void onRightArrow();
  void onMemberButton(int n);
  void onCloseButton();
  // Whether any item is marked new (the note buttons' badge).
  static bool anyNewItem(SharedObjectManager& store);

  int itemNo = 0;
  int currentPageCount = 1;
  std::string tabMode = TabMode::ItemMode;
  PopupView* parentPopupView = nullptr;
  rt::DisplayObject* rootScene = nullptr;

  StoryArchive& storyArchive();

 private:
  Services services_;
  void registerButtons(ClickHandler onSlot);
  void stopInFeedAd();
  void refreshPage();
  void clearSelection();
  void updatePageText();
  void setArrows();
  void setTouchable(bool on);
  rt::Sprite& slot(int s);
  bool registered_ = false;
};

}  // namespace qm
