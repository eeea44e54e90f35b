/*
 * Writes the saved day into the header: its goal, the days left and the numbered title frame, all
 * from one clamped day. Names get their colours in the constructor, before any goal is written.
 */
#include "scenes/shared/Header.h"

#include "game/Services.h"
#include "rules/Pro.h"
#include "runtime/display/TextField.h"
#include "store/SharedObjectManager.h"

namespace qm {

Header::Header() : MovieClip("Header") {
  timeTextReplace = std::make_unique<TextReplace>(&child<rt::TextField>("dayAndTime.timeText"));
  titleTextWrite = std::make_unique<TextWrite>(&child<rt::TextField>("dayAndTime.titleText"));
  for (const auto& [name, color] : Pro::NAME_COLOR_STRING) titleTextWrite->setColor(name, color);
}

Header::~Header() = default;

void Header::setTimeStatusText() {
  GameServices& main = game();
  // A saved day of 0 counts as day 1, which keeps the text index and the frame in range.
  int d = std::clamp(main.soManager->getDayCount(), 1, Pro::MAX_DAYS - 1);
  titleTextWrite->clearText();
  titleTextWrite->addText(main.pro->dayTitleText[size_t(d)]);
  titleTextWrite->writeStart();
  titleTextWrite->textAllWrite();
  // Day 1 shows 4 and day 2 shows 3.
  timeTextReplace->replace({{"value", std::to_string(5 - d)}});
  child<rt::MovieClip>("dayAndTime.daysCountTitle").gotoAndStop(d);
}

}  // namespace qm
