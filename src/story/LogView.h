// The conversation log popup: the last lines of dialogue, "name : text" with the name in the
// speaker's colour, scrolled to the newest line at the bottom. Rebuilt each time it opens.
#pragma once

#include <memory>
#include <string>

#include "ui/Base_pop.h"
#include "ui/MyScroll.h"

namespace qm {

class PopupView;

class LogView : public Base_pop {
 public:
  LogView();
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
};

}  // namespace qm
