/*
 * Shows the saved day in the header bar. The constructor ties two text helpers to fields of the
 * symbol and gives the title writer its name colours. setTimeStatusText then redraws the title,
 * the days left and the day clip from one day number, and play_loop ticks the title writer.
 */
#include "scenes/shared/Header.h"

#include "ads/AdManager.h"
#include "ads/HouseAppWall.h"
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

Header::Header(const Services& services) : MovieClip("Header"), services_(services) {
  timeTextReplace = std::make_unique<TextReplace>(&child<rt::TextField>("dayAndTime.timeText"));
  titleTextWrite = std::make_unique<TextWrite>(&child<rt::TextField>("dayAndTime.titleText"));
  for (const auto& [name, color] : Pro::NAME_COLOR_STRING) titleTextWrite->setColor(name, color);
}

Header::~Header() = default;

void Header::setTimeStatusText() {
  // "更多" opens the maker's wall of games, which only a configured server can fill.
  child("myAppButton").setVisible(services_.ads.online() && services_.ads.houseAppWall);
  // A stored count of 0 counts as day 1, which keeps the title index and the clip's frame in
  // range. Day 2, for example, shows title 2, frame 2 and 5 - 2 = 3 days left.
  int d = std::clamp(services_.store.getDayCount(), 1, Pro::MAX_DAYS - 1);
  titleTextWrite->clearText();
  titleTextWrite->addText(services_.rules.dayTitleText[size_t(d)]);
  titleTextWrite->writeStart();
  titleTextWrite->textAllWrite();
  timeTextReplace->replace({{"value", std::to_string(5 - d)}});
  child<rt::MovieClip>("dayAndTime.daysCountTitle").gotoAndStop(d);
}

}  // namespace qm
