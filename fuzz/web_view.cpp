// The web view on any page and style sheet (the input's part before a NUL byte is the CSS): the
// load is reported within its budget, taps and a new width lay it out again, nothing else happens.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "runtime/web/WebView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t cut = input.find('\0');
  std::string page =
      cut == std::string::npos ? input : "<style>" + input.substr(0, cut) + "</style>" + input.substr(cut + 1);
  qm::fuzz::World world(page);
  auto* view = world.runtime.stage().addChild(std::make_unique<rt::WebView>());
  view->setViewPort({0, 0, 600, 500});
  int reports = 0;
  view->onComplete = [&] { ++reports; };
  view->onError = [&](const std::string&) { ++reports; };
  view->onLocationChanging = [](const std::string&, bool& cancel) { cancel = true; };
  view->loadURL("http://fuzz.example/page.html");
  if (!world.tickUntil([&] { return reports > 0 && !view->layingOut(); }, 5000))
    qm::fuzz::fail("a page whose load was never reported");
  for (auto [x, y] : {std::pair{5, 5}, {300, 40}, {590, 490}}) view->clickAt(x, y);
  view->setViewPort({0, 0, 160, 96});
  if (!world.tickUntil([&] { return !view->layingOut(); }, 5000)) qm::fuzz::fail("a relayout that never ended");
  return 0;
}
