// What the running session remembers across scene changes, unsaved: where the player is in the house
// (the map shows this floor; a room scene is this room), the time of day, whether the meeting's
// suspicion is full, and how many floor changes the map has counted towards its interstitial.
// One-off hand-overs between scenes are not kept here: they travel in the scene's request
// (scenecontrol/SceneRequests.h).
#pragma once

#include <string>

#include "rules/TimeStatus.h"

namespace qm {

struct SessionState {
  int floor = 1;
  int room = 1;  // 0 on floor 1 is outdoors
  std::string timeOfDay = TimeStatus::DAY_TIME;
  // Set while the meeting's suspicion stands at its maximum: a branch entry then takes its battle root.
  // A new meeting does not clear it; the next change of suspicion does.
  bool suspicionFull = false;
  // Floor changes on the map since its interstitial last came round.
  int floorChanges = 0;
};

}  // namespace qm
