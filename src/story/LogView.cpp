#include "story/LogView.h"

#include "app/Main.h"
#include "runtime/display/TextField.h"
#include "ui/PopupView.h"

namespace qm {

namespace {
void replaceFirst(std::string& s, const std::string& key, const std::string& value) {
  size_t at = s.find(key);
  if (at != std::string::npos) s.replace(at, key.size(), value);
}
}  // namespace

LogView::LogView() : Base_pop("LogView") {
  auto& body = child<rt::TextField>("logAria.bodyText");
  colorString = body.htmlText();
  body.setHtmlText("");
  container_def_Y = child("logAria").y();
  // Base_pop hides itself; the log shows whenever its holder does.
  setVisible(true);
}

LogView::~LogView() = default;

const rt::OperationTable& LogView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowView", &LogView::finishShowView);
    t.add("finishCloseView", &LogView::finishCloseView);
    return t;
  }();
  return table;
}

void LogView::_ini(PopupView* stack) {
  popupView = stack;
  Main::getInstance()->myClickManager->addEventListener(&child("closeButton"),
                                                        [this](rt::PointerEvent&) { onCloseButton(); });
  if (stack) stack->setCancelControl(&child("closeButton"));
}

std::string LogView::buildText() const {
  SharedObjectManager& so = *Main::getInstance()->soManager;
  TextList names = so.getSpeakLogName(), bodies = so.getSpeakLogBody();
  std::string whole;
  for (size_t i = 0; i < names.size() && i < bodies.size(); ++i) {
    std::string line = colorString;
    int n = Pro::charaNumber(names[i]);
    const std::string& speakerKey = n >= 1 ? Pro::NAME_KEY[n] : Pro::NAME_KEY[7];
    for (int k = 1; k <= 7; ++k)
      replaceFirst(line, Pro::NAME_KEY[k], Pro::NAME_KEY[k] == speakerKey ? names[i] + " : " : "");
    replaceFirst(line, "body", bodies[i] + "\r");
    whole += line;
  }
  return whole;
}

void LogView::showLogView() {
  auto& aria = child<rt::Sprite>("logAria");
  auto& body = aria.child<rt::TextField>("bodyText");
  body.setAutoSize(rt::TextField::AutoSize::Left);
  body.setHtmlText(buildText());
  if (scrollView) scrollView->_remove();
  aria.setY(container_def_Y);
  aria.setMask(&child("logMask"));
  scrollView = std::make_unique<MyScroll>(&aria);
  scrollView->toUseDepthMeter(&child("sideCurcle"), &child("sideBar"));
  scrollView->_start();
  aria.setY(container_def_Y);
  double over = aria.height() - child("logMask").height();
  if (over > 0) aria.setY(container_def_Y - over);
}

void LogView::onCloseButton() {
  Main::getInstance()->soundMaster->playSE("click");
  if (popupView) popupView->popView(true);
}

void LogView::play_loop() {
  if (scrollView) scrollView->play_loop();
}

void LogView::_remove() {
  if (scrollView) scrollView->_remove();
  scrollView.reset();
  Base_pop::_remove();
}

}  // namespace qm
