/*
 * Shows one picture at a time in a holder clip. The showGetItemView calls place a picture and play
 * the opening run, while setImage only swaps the picture and leaves the view's visibility and run
 * alone. Closing takes two steps: closeView starts the closing run, and finishCloseView, offered
 * by name in the operation table, hides the view at its end.
 */
#include "views/GetItemView.h"

#include "rules/Pro.h"
#include "runtime/library/Library.h"
#include "runtime/system/DebugLog.h"

namespace qm {

const std::vector<rt::NeededChild>& GetItemView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"getItemAria"},
      {"getItemAria.getItemImage"},
  };
  return needs;
}

// The services are copied, but they hold a reference to the rules, which must outlive the view.
GetItemView::GetItemView(const Services& services) : MovieClip("GetItemView"), services_(services) {
  setVisible(false);
  stop();
  setMouseEnabled(false);
  setMouseChildren(false);
}

const rt::OperationTable& GetItemView::operationTable() {
  static const rt::OperationTable table = [] {
    // Builds on MovieClip's own table, so its operations remain available alongside these.
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishCloseView", &GetItemView::finishCloseView);
    // Offered by name for a scene that adds a view of its own (the meeting's magnifying glass).
    t.add("closeView", &GetItemView::closeView);
    t.add("showGetItemViewWithImage", [](rt::DisplayObject& self, const rt::OperationArgs& args) {
      if (args.size() != 1)
        throw rt::ProgrammingError("GetItemView.showGetItemViewWithImage: takes one picture name, got " +
                                   std::to_string(args.size()) + " arguments");
      static_cast<GetItemView&>(self).showGetItemViewWithImage(args[0]);
    });
    return t;
  }();
  return table;
}

rt::Sprite& GetItemView::holder() { return child<rt::Sprite>("getItemAria.getItemImage"); }

// Empties the holder first, so it never shows two pictures at once.
rt::DisplayObject* GetItemView::put(std::unique_ptr<rt::DisplayObject> picture) {
  rt::Sprite& h = holder();
  h.removeChildren();
  picture->setName("image");
  return h.addChild(std::move(picture));
}

void GetItemView::open() {
  setVisible(true);
  showing = true;
  gotoAndPlay("OpenGetItemView");
}

void GetItemView::showGetItemView(int itemNo) {
  put(services_.rules.getItemImage(itemNo));
  open();
}

void GetItemView::showGetItemViewWithImage(const std::string& imageName) {
  put(rt::Library::current().instantiate(imageName));
  open();
}

void GetItemView::setImage(const std::string& imageName) {
  // Only this path remembers its picture, for nextImage. The reference is weak, so a destroyed
  // picture reads as null.
  currentImage_ = put(rt::Library::current().instantiate(imageName))->weak();
}

void GetItemView::nextImage() {
  // The cast gives null both for a missing picture and for one that is not a MovieClip; either
  // case is logged and skipped.
  auto* clip = dynamic_cast<rt::MovieClip*>(currentImage_.get());
  if (!clip) {
    rt::DebugLog::write("GetItemView::nextImage: no picture placed by setImage is on show to step");
    return;
  }
  clip->nextFrame();
}

// showing stays true until finishCloseView runs.
void GetItemView::closeView() { gotoAndPlay("CloseGetItemView"); }

void GetItemView::finishCloseView() {
  setVisible(false);
  showing = false;
}

}  // namespace qm
