/*
 * Two things must meet before the page appears: a finished load (loadState 0 with compFlg 1) and a
 * request (StartFlg 1). requestShow() and loaded() each check for the other, so either may come
 * first. Hiding moves the web view up to kHiddenY and keeps its content, which lets a loaded page
 * return without a new load. Taps that would leave the loaded page are diverted to the platform.
 */
#include "ads/HouseAdPage.h"

#include "ads/AdManager.h"
#include "runtime/system/Platform.h"
#include "runtime/web/WebView.h"
#include "util/MyUtil.h"

namespace qm {

namespace {
constexpr double kHiddenY = -1000;
}

HouseAdPage::HouseAdPage(AdManager& manager, rt::Sprite& stage, std::string url)
    : adUrl(std::move(url)), manager_(manager) {
  auto view = std::make_unique<rt::WebView>();
  view->setName("houseAd");
  view->setViewPort({-1000, kHiddenY, 1, 1});
  view->onComplete = [this] { loaded(); };
  view->onError = [this](const std::string&) { failed(); };
  view->onLocationChanging = [this](const std::string& to, bool& cancel) { aboutToOpen(to, cancel); };
  view_ = stage.addChild(std::move(view))->weak();
}

HouseAdPage::~HouseAdPage() {
  if (rt::WebView* v = webView(); v && v->parent()) v->parent()->takeChild(v).reset();
}

rt::WebView* HouseAdPage::webView() const { return static_cast<rt::WebView*>(view_.get()); }

bool HouseAdPage::onScreen() const {
  rt::WebView* v = webView();
  // Position is the sole record of visibility: parked at -1000 fails the test, a page at 283
  // passes.
  return v && v->y() > kHiddenY + 1;
}

void HouseAdPage::setRect(int x, int y, int w, int h) {
  adX = x, adY = y, adW = w, adH = h;
  // A hidden page takes its new x and size at once but keeps the parked y, so setting the area
  // doesn't reveal it.
  if (rt::WebView* v = webView()) v->setViewPort({double(x), onScreen() ? double(y) : kHiddenY, double(w), double(h)});
}

void HouseAdPage::show() {
  if (rt::WebView* v = webView()) v->setViewPort({double(adX), double(adY), double(adW), double(adH)});
}

void HouseAdPage::hidePage(bool stopLoad) {
  StartFlg = 0;
  if (rt::WebView* v = webView()) {
    v->setY(kHiddenY);
    if (stopLoad) v->stop();
  }
}

bool HouseAdPage::loading() const {
  rt::WebView* v = webView();
  return v && v->loading();
}

void HouseAdPage::load() {
  loadState = 0;
  compFlg = 0;
  // The suffix starts with "&", so adUrl must already carry a query. The full address is kept
  // because aboutToOpen() compares against it.
  adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
  rt::WebView* v = webView();
  if (!v || !manager_.online() || !v->loadURL(adUrl_ram)) failed();
}

void HouseAdPage::requestShow() {
  StartFlg = 1;
  // loadState starts at 99, so a request made before any load merely leaves StartFlg set for
  // loaded() to find.
  if (loadState == 0 && compFlg == 1) {
    show();
    if (onShown) onShown();
  }
}

void HouseAdPage::loaded() {
  rt::WebView* v = webView();
  // A completion arriving after an error must not revive the page; the failure holds until load()
  // resets loadState.
  if (loadState == 1) {
    if (v) v->setY(kHiddenY);
    return;
  }
  // A server's error page also completes as a normal load, so its title has to tell the two apart.
  if (AdManager::isFailureTitle(v ? v->title() : "")) {
    failed();
    return;
  }
  loadState = 0;
  compFlg = 1;
  if (StartFlg == 1) {
    show();
    if (onShown) onShown();
  }
}

void HouseAdPage::failed() {
  loadState = 1;
  if (rt::WebView* v = webView()) v->setY(kHiddenY);
  if (onFailed) onFailed();
}

void HouseAdPage::aboutToOpen(const std::string& to, bool& cancel) {
  rt::WebView* v = webView();
  if (!v) return;
  const std::string& current = v->location();
  std::string base = current;
  size_t cut = base.find("&xram=");
  if (cut != std::string::npos) base = base.substr(0, cut);
  if (!partnerHost.empty() && to.find(partnerHost) != std::string::npos) return;
  // With adUrl "p?a=1" and the view at "p?a=1&xram=5", base is "p?a=1" and a tap to "q" is
  // cancelled and opened outside. Reloads of the same page pass, and compFlg keeps the page's own
  // first load from being diverted.
  if (base == adUrl && current != to && base != to && compFlg == 1 && current == adUrl_ram) {
    cancel = true;
    rt::Platform::current().openUrl(to);
  }
}

}  // namespace qm
