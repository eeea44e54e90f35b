/*
 * Dresses each showing that the base class begins, drawing a random member and setting the
 * matching picture, line and frame.
 */
#include "ads/InterAdMC.h"

#include <cmath>

#include "ads/AdHost.h"
#include "rules/Pro.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "util/MyUtil.h"

namespace qm {

InterAdMC::InterAdMC(AdHost& main, AdManager& manager, rt::MovieClip& layout, const std::string& url)
    : BaseInterAdMC(main, manager, layout, url), host_(main) {}

void InterAdMC::onShown(bool byIdleness) {
  rt::MovieClip& l = layout();
  auto& holder = l.child<rt::Sprite>("charaImage");
  // Clears the previous showing's picture, which would otherwise stay under the new one.
  holder.removeChildren();
  // Maps the draw to 1..6: 500 gives 3, 999 gives ceil(5.994) = 6, and 0 gives 0, which is raised
  // to 1.
  int n = int(std::ceil(MyUtil::xGetRandom(0, 999) / 1000.0 * 6));
  if (n == 0) n = 1;
  lastChara = n;
  holder.addChild(rt::Library::current().instantiate("Chara_" + Pro::NAME_KEY[size_t(n)]));
  l.child<rt::TextField>("hintText").setText(host_.adInterText(n));
  l.gotoAndStop(byIdleness ? 2 : 1);
}

}  // namespace qm
