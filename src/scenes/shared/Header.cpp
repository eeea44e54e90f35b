#include "scenes/shared/Header.h"

#include "ads/AdManager.h"
#include "ads/HouseAppWall.h"
#include "game/Services.h"
#include "rules/Pro.h"
#include "runtime/display/TextField.h"
#include "store/SharedObjectManager.h"

namespace qm {

const std::vector<rt::NeededChild>& Header::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"dayAndTime.timeText", rt::NeededChild::Text},
      {"dayAndTime.titleText", rt::NeededChild::Text},
      {"dayAndTime.daysCountTitle", rt::NeededChild::Clip},
      {"myAppButton"},
  };
  return needs;
}

Header::Header() : MovieClip("Header") {
  timeTextReplace = std::make_unique<TextReplace>(&child<rt::TextField>("dayAndTime.timeText"));
  titleTextWrite = std::make_unique<TextWrite>(&child<rt::TextField>("dayAndTime.titleText"));
  for (const auto& [name, color] : Pro::NAME_COLOR_STRING) titleTextWrite->setColor(name, color);
}

Header::~Header() = default;

void Header::setTimeStatusText() {
  GameServices& main = game();
  // "更多" opens the maker's wall of games, which only a configured server can fill.
  child("myAppButton").setVisible(main.adManager && main.adManager->online() && main.adManager->houseAppWall);
  int d = std::clamp(main.soManager->getDayCount(), 1, Pro::MAX_DAYS - 1);
  titleTextWrite->clearText();
  titleTextWrite->addText(main.pro->dayTitleText[size_t(d)]);
  titleTextWrite->writeStart();
  titleTextWrite->textAllWrite();
  timeTextReplace->replace({{"value", std::to_string(5 - d)}});
  child<rt::MovieClip>("dayAndTime.daysCountTitle").gotoAndStop(d);
}

}  // namespace qm
