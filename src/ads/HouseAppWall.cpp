/*
 * The constructor builds the layer, spreads its parts to the display's edges and creates the page
 * without loading it. _start() raises the layer and either shows the page already loaded or begins
 * a load and leaves a request pending. close() parks the layer, stops the page and reports to the
 * root.
 */
#include "ads/HouseAppWall.h"

#include <cmath>

#include "ads/AdHost.h"
#include "ads/AdManager.h"
#include "runtime/display/Event.h"
#include "runtime/library/Library.h"

namespace qm {

HouseAppWall::HouseAppWall(AdHost& main, AdManager& manager, const std::string& backdrop, const std::string& close_btn,
                           const std::string& title, int kind)
    : main_(main) {
  rt::Library& lib = rt::Library::current();
  layer = main.adLayerRoot().addChild(lib.create<rt::MovieClip>("Appjisha"));
  layer->setName("appjisha");
  layer->setPosition(-3000, -3000);
  auto fill = [&](const char* holder, const std::string& symbol) {
    auto& h = layer->child<rt::Sprite>(holder);
    h.addChild(lib.instantiate(symbol));
  };
  fill("haikei", backdrop);
  fill("close_btn", close_btn);
  fill("moji", title);
  // The display size in stage units (the root already keeps 640 x 960 on Windows).
  int dw = main.adDisplayWidth(), dh = main.adDisplayHeight();
  // Half of what the display has beyond 640 x 960: a 640 x 1136 display gives up = 88 and side =
  // 0, so the top parts move up by 88.
  double up = (dh - 960) / 2.0, side = (dw - 640) / 2.0;
  auto& closeBtn = layer->child<rt::DisplayObject>("close_btn");
  closeBtn.setPosition(closeBtn.x() + side, closeBtn.y() - up);
  auto& titleText = layer->child<rt::DisplayObject>("moji");
  titleText.setPosition(titleText.x() - side, titleText.y() - up);
  auto& in = layer->child<rt::DisplayObject>("_in");
  // Must be moved before setRect() below, which reads the page's corner from it.
  in.setPosition(in.x() - side, in.y() - up);
  layer->child<rt::DisplayObject>("loading").setVisible(false);
  closeBtn.addEventListener(rt::PointerEvent::PRESS, [this](rt::Event&) {
    // The parked layer sits at x = -3000, so this ignores presses while the wall is closed.
    if (layer->x() > -1000) close();
  });

  std::string path = kind == 1 ? "/prof/index.php?app_id=" : "/prof/app_pro.php?app_id=";
  page = std::make_unique<HouseAppWallPage>(manager, main.adViewStage(),
                                            manager.server() + path + std::to_string(manager.appID) + "&v_no=" +
                                                manager.vNo + "&width=620&height=" + std::to_string(dh - 120));
  // The page area: _in's place, sized to the display less the frame.
  page->setRect(int(std::lround(in.x())), int(std::lround(in.y())), dw - 20, dh - 120);
  page->onShown = [this] {
    layer->child<rt::DisplayObject>("loading").setVisible(false);
    stat = 2;
  };
  // Any stat other than 2 makes the next _start() load again, so a failure here is not final.
  page->onFailed = [this] { stat = 9; };
}

void HouseAppWall::_start() {
  main_.adLayerRoot().addChild(layer);
  layer->setPosition(0, 0);
  if (stat == 2) {
    page->requestShow();
    return;
  }
  layer->child<rt::DisplayObject>("loading").setVisible(true);
  // load() comes first because it clears the old result; the request then waits for loaded(). If
  // the load is refused, requestShow() sets StartFlg but shows nothing, and isShown() is still
  // true.
  page->load();
  page->requestShow();
}

void HouseAppWall::close() {
  layer->setPosition(-3000, -3000);
  // Stops an unfinished load; stat stays 2 after a successful one, so reopening shows the same
  // page.
  page->hidePage(true);
  main_.call_houseAppWall_stop(0);
}

}  // namespace qm
