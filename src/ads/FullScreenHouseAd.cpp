/*
 * Control passes between this layer and its page: _start() raises the layer and asks the page to
 * show, and the page answers through shown() or failed(). A timer covers the case where neither
 * answer comes in time. Every ending parks the layer, hides the page and tells the root which way
 * it ended. stat remembers the result, so a later start can show at once or give up at once.
 */
#include "ads/FullScreenHouseAd.h"

#include "ads/AdHost.h"
#include "ads/AdManager.h"
#include "runtime/display/Event.h"
#include "runtime/library/Library.h"
#include "runtime/system/Runtime.h"

namespace qm {

FullScreenHouseAd::FullScreenHouseAd(AdHost& main, AdManager& manager, const std::string& url, double backdropAlpha,
                                     int kind)
    : main_(main) {
  auto clip = rt::Library::current().create<rt::MovieClip>("Zengamen");
  layer = main.adLayerRoot().addChild(std::move(clip));
  layer->setName("zengamen");
  park();
  auto& backdrop = layer->child<rt::MovieClip>("haikei");
  backdrop.gotoAndStop(kind == 0 || kind == 1 ? 1 : 2);
  layer->child<rt::DisplayObject>("mememe").setAlpha(backdropAlpha);
  layer->child<rt::DisplayObject>("loading").setVisible(false);
  // A raw press on the backdrop's close button closes it.
  backdrop.child<rt::DisplayObject>("close_btn").addEventListener(rt::PointerEvent::PRESS, [this](rt::Event&) {
    if (isShown()) close();
  });
  page = std::make_unique<FullScreenHouseAdPage>(manager, main.adViewStage(), url);
  page->setRect(80, 283, 480, 400);
  // Both callbacks are set before load(), since a refused load calls failed() before load()
  // returns.
  page->onShown = [this] { shown(); };
  page->onFailed = [this] { failed(); };
  page->load();
}

FullScreenHouseAd::~FullScreenHouseAd() { disarm(); }

void FullScreenHouseAd::park() { layer->setPosition(-3000, -3000); }

void FullScreenHouseAd::disarm() {
  // The timer's callback captures this, so the destructor cancels it here too; 0 means no timer is
  // armed.
  if (timeout_)
    if (rt::Runtime* r = rt::Runtime::currentOrNull()) r->timers().cancel(timeout_);
  timeout_ = 0;
}

void FullScreenHouseAd::_start() {
  // The backdrop stays hidden until shown() reveals it, so that it appears together with the page.
  layer->child<rt::DisplayObject>("haikei").setVisible(false);
  main_.adLayerRoot().addChild(layer);  // to the top
  if (stat == 2) {
    layer->setPosition(0, 0);
    page->requestShow();
    return;
  }
  // Nothing after a failure starts another load, so stat stays 9 and each later start ends here.
  if (stat == 9) {
    // Nothing can show: the banners the start hid come back at once.
    main_.call_fullScreenHouseAd_ng();
    return;
  }
  layer->setPosition(0, 0);
  layer->child<rt::DisplayObject>("loading").setVisible(true);
  // A load that was given up earlier starts again.
  if (page->compFlg == 0 && !page->loading()) page->load();
  // load() may have failed on the spot; failed() has then already parked the layer and told the
  // root.
  if (stat == 9) return;
  // Armed before asking: a page loaded earlier shows at once, and showing disarms it.
  disarm();
  timeout_ = rt::Runtime::current().setTimeout(kTimeoutMs, [this] {
    // The timer has fired, so its id is forgotten and disarm() won't cancel it later.
    timeout_ = 0;
    timedOut();
  });
  page->requestShow();
}

void FullScreenHouseAd::shown() {
  layer->child<rt::DisplayObject>("haikei").setVisible(true);
  disarm();
  layer->child<rt::DisplayObject>("loading").setVisible(false);
  stat = 2;
  layer->setPosition(0, 0);
  main_.call_fullScreenHouseAd_ok();
}

void FullScreenHouseAd::failed() {
  stat = 9;
  disarm();
  park();
  page->hidePage();
  main_.call_fullScreenHouseAd_ng();
}

// stat is left alone, unlike in failed(), so the next start may load again. Hiding the page clears
// its StartFlg, which keeps a late completion from putting it on screen.
void FullScreenHouseAd::timedOut() {
  park();
  page->hidePage(true);
  main_.call_fullScreenHouseAd_ng();
}

void FullScreenHouseAd::close() {
  park();
  page->hidePage(true);
  main_.call_fullScreenHouseAd_stop(0);
}

}  // namespace qm
