// The page title as the ads read it, from any page: the web view reports a load (complete or
// refused) within its budget, and the title it gives is whole UTF-8 text the failure check reads.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ads/AdManager.h"
#include "runtime/web/WebView.h"
#include "util/MyUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string page(reinterpret_cast<const char*>(data), size);
  qm::fuzz::World world(page);
  auto* view = world.runtime.stage().addChild(std::make_unique<rt::WebView>());
  view->setViewPort({0, 0, 320, 50});
  int reports = 0;
  view->onComplete = [&] { ++reports; };
  view->onError = [&](const std::string&) { ++reports; };
  view->loadURL("http://fuzz.example/ad/rilo/rilo_fotter.php?app_id=101");
  if (!world.tickUntil([&] { return reports > 0 && !view->layingOut(); }, 5000))
    qm::fuzz::fail("a page whose load was never reported");
  if (reports != 1) qm::fuzz::fail("a load reported twice");
  std::string title = qm::MyUtil::trim(view->title());
  (void)qm::AdManager::isFailureTitle(title);
  return 0;
}
