#include "story/LogView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "runtime/display/HtmlText.h"
#include "runtime/display/TextField.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"

namespace qm {

namespace {
// The template with each of `words` (first occurrence, as found in the template itself) replaced by the
// matching value. Positions come from the template alone, so a value that holds one of the words (a
// speaker called "Nobody", a line that says "Red") is never replaced in turn.
std::string fillTemplate(const std::string& templ, const std::vector<std::pair<std::string, std::string>>& words) {
  std::vector<std::pair<size_t, size_t>> at;  // template position, index into words
  for (size_t i = 0; i < words.size(); ++i)
    if (size_t p = templ.find(words[i].first); p != std::string::npos) at.emplace_back(p, i);
  std::sort(at.begin(), at.end());
  std::string out;
  size_t copied = 0;
  for (auto [pos, i] : at) {
    if (pos < copied) continue;  // overlaps a word already replaced
    out.append(templ, copied, pos - copied);
    out += words[i].second;
    copied = pos + words[i].first.size();
  }
  out.append(templ, copied, std::string::npos);
  return out;
}
}  // namespace

const std::vector<rt::NeededChild>& LogView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"logAria", rt::NeededChild::Clip},
      {"logAria.bodyText", rt::NeededChild::Text},
      {"closeButton"},
      {"logMask"},
      {"sideCurcle"},
      {"sideBar"},
  };
  return needs;
}

LogView::LogView(const Services& services) : Base_pop("LogView"), services_(services) {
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
  services_.clicks.addEventListener(&child("closeButton"), [this](rt::PointerEvent&) { onCloseButton(); });
  if (stack) {
    stack->setCancelControl(&child("closeButton"));
    stack->setGoOnControl(&child("closeButton"));
  }
}

std::string LogView::buildText() const {
  SharedObjectManager& so = services_.store;
  TextList names = so.getSpeakLogName(), bodies = so.getSpeakLogBody();
  std::string whole;
  for (size_t i = 0; i < names.size() && i < bodies.size(); ++i) {
    int n = Pro::charaNumber(names[i]);
    const std::string& speakerKey = n >= 1 ? Pro::NAME_KEY[n] : Pro::NAME_KEY[7];
    // A line nobody speaks (narration) has no name and no separator.
    std::string plate = names[i].empty() ? "" : rt::HtmlText::escape(names[i]) + " : ";
    // Names and lines are plain text: escaped as the speak frame does, so "a<b & c" shows as written.
    std::vector<std::pair<std::string, std::string>> words;
    for (int k = 1; k <= 7; ++k) words.emplace_back(Pro::NAME_KEY[k], Pro::NAME_KEY[k] == speakerKey ? plate : "");
    words.emplace_back("body", rt::HtmlText::escape(bodies[i]) + "\r");
    whole += fillTemplate(colorString, words);
  }
  return whole;
}

void LogView::showLogView() {
  services_.ads.ad_feed_470->_stop();
  auto& area = child<rt::Sprite>("logAria");
  auto& body = area.child<rt::TextField>("bodyText");
  body.setAutoSize(rt::TextField::AutoSize::Left);
  body.setHtmlText(buildText());
  if (scrollView) scrollView->_remove();
  area.setY(container_def_Y);
  area.setMask(&child("logMask"));
  scrollView = std::make_unique<MyScroll>(&area);
  scrollView->toUseDepthMeter(services_.clicks, &child("sideCurcle"), &child("sideBar"));
  scrollView->_start();
  area.setY(container_def_Y);
  double over = area.height() - child("logMask").height();
  if (over > 0) area.setY(container_def_Y - over);
}

void LogView::onCloseButton() {
  services_.sound.playSE("click");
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
