// Whether ads may be shown, as the investigation's screens ask it: the ad manager's server check
// (a banner page has loaded since start-up). Offline it never passes, and every screen takes its
// layout without an ad area.
#pragma once

#include "ads/AdManager.h"
#include "game/Services.h"

namespace qm {

inline bool adsAllowed() { return game().adManager && game().adManager->sinsaCheck(); }

}  // namespace qm
