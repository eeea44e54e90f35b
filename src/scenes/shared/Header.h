// The bar at the top of the map, the rooms and the meetings: the day's number, its goal (typed in
// at once, names in their colours) and the days left, with the log, settings and app-wall buttons
// (which the owning scene wires).
#pragma once

#include <vector>

#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"
#include "story/TextReplace.h"
#include "story/TextWrite.h"

namespace qm {

class AdManager;
class Pro;
class SharedObjectManager;

class Header : public rt::MovieClip {
 public:
  // What the bar uses of the game's services (the symbol library builds it with them).
  struct Services {
    SharedObjectManager& store;  // the day
    const Pro& rules;            // the days' titles
    AdManager& ads;              // whether the app wall can be filled
  };
  explicit Header(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  ~Header() override;

  void setHeaderInfo() { setTimeStatusText(); }
  void setTimeStatusText();
  void play_loop() { titleTextWrite->writeLoop(); }

  std::unique_ptr<TextReplace> timeTextReplace;
  std::unique_ptr<TextWrite> titleTextWrite;

 private:
  Services services_;
};

}  // namespace qm
