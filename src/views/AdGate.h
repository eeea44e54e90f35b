// Whether ads may be shown, as the investigation's screens ask it: the ad layer's server check
// (adsApproved), which never passes offline, so every screen then takes its layout without an ad area.
#pragma once

#include "ads/AdManager.h"
#include "game/Services.h"

namespace qm {

inline bool adsAllowed() { return game().adManager && game().adManager->adsApproved(); }

}  // namespace qm
