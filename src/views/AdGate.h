// Whether ads may be shown, as the investigation's screens ask it. The ad layer is not in this build,
// so the server check never passes and every screen takes its layout without an ad area; when the
// ad manager lands, its sinsaCheck() answers here.
#pragma once

namespace qm {

inline bool adsAllowed() { return false; }

}  // namespace qm
