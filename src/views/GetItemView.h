// The large picture of an item (or of a named picture) that opens over a room in the middle of a
// talk. It takes no touches; the talk opens, swaps and closes it. The picture placed by setImage is
// remembered so that a talk can step it frame by frame.
#pragma once

#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class Pro;

class GetItemView : public rt::MovieClip {
 public:
  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    const Pro& rules;  // the items' pictures
  };
  explicit GetItemView(const Services& services);
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void showGetItemView(int itemNo);
  void showGetItemViewWithImage(const std::string& imageName);
  void setImage(const std::string& imageName);
  // Steps the picture last placed by setImage; without one there is nothing to step.
  void nextImage();
  void closeView();
  // The close run's last frame.
  void finishCloseView();

  bool showing = false;

 private:
  Services services_;
  rt::Sprite& holder();
  rt::DisplayObject* put(std::unique_ptr<rt::DisplayObject> picture);
  void open();
  rt::WeakRef<rt::DisplayObject> currentImage_;
};

}  // namespace qm
