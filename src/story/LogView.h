// The conversation log popup: the last lines of dialogue, "name : text" with the name in the
// speaker's colour, scrolled to the newest line at the bottom. Rebuilt each time it opens.
#pragma once

#include <vector>

#include <memory>
#include <string>

#include "runtime/library/NeededChild.h"
#include "ui/Base_pop.h"
#include "ui/MyScroll.h"

namespace qm {

class AdManager;
class MyClickManager;
class PopupView;
class SharedObjectManager;
class SoundMaster;

class LogView : public Base_pop {
 public:
  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    MyClickManager& clicks;
    SoundMaster& sound;
    SharedObjectManager& store;  // the saved log
    AdManager& ads;
  };
  explicit LogView(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  ~LogView() override;
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _ini(PopupView* popupView);
  void showLogView();
  void onCloseButton();
  void play_loop() override;
  void finishShowView() {}
  void finishCloseView() {}
  void _remove() override;

  // The whole formatted text for the saved log (what showLogView puts in the field).
  std::string buildText() const;

  std::string colorString;
  PopupView* popupView = nullptr;
  std::unique_ptr<MyScroll> scrollView;
  double container_def_Y = 0;

 private:
  Services services_;
};

}  // namespace qm
