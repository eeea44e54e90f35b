/*
 * Drives one web view through loading, showing and hiding with a few flags. loadState is 99 before
 * the first load, 0 while a page loads or is loaded, and 1 after a failure; compFlg turns 1 once
 * the page is accepted. A start, the one-second tick or _reload asks for the page; loaded() or
 * failed() takes the answer, moves the view and tells the listeners. setRect shows the view only
 * if StartFlg, compFlg and loadState agree, and hides it otherwise.
 */
#include "ads/Ad.h"

#include "ads/AdHost.h"
#include "ads/AdManager.h"
#include "runtime/display/Errors.h"
#include "runtime/system/Platform.h"
#include "runtime/system/Runtime.h"
#include "runtime/web/WebView.h"
#include "util/MyUtil.h"

namespace qm {

namespace {
constexpr double kHiddenY = -1000;
}

Ad::Ad(AdHost& main, rt::Sprite& target_stage, AdManager& adManager, std::string url, int reload_sec_, int w, int h)
    : adUrl(std::move(url)), url_width(w), url_height(h), reload_sec(reload_sec_), main_(main), manager_(adManager) {
  if (reload_sec < 30) throw rt::ProgrammingError("AD ERROR: the reload interval must be at least 30 seconds");
  auto view = std::make_unique<rt::WebView>();
  view->setName("ad");
  view->setViewPort({-1000, kHiddenY, double(url_width), double(url_height)});
  view->onComplete = [this] { loaded(); };
  view->onError = [this](const std::string&) { failed(); };
  view->onLocationChanging = [this](const std::string& to, bool& cancel) { aboutToOpen(to, cancel); };
  view_ = target_stage.addChild(std::move(view))->weak();
}

Ad::~Ad() {
  if (rt::Runtime* r = rt::Runtime::currentOrNull(); r && timer_) r->timers().cancel(timer_);
  // The view's callbacks hold this, so the view is destroyed with the banner; webView() is null if
  // the stage went first.
  if (rt::WebView* v = webView(); v && v->parent()) v->parent()->takeChild(v).reset();
}

rt::WebView* Ad::webView() const { return static_cast<rt::WebView*>(view_.get()); }

bool Ad::onScreen() const {
  rt::WebView* v = webView();
  return v && v->y() > kHiddenY + 1;
}

uint64_t Ad::addEventListener(Listener fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void Ad::removeEventListener(uint64_t id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Ad::send(const char* type) {
  // A listener may add or remove listeners while it is called, so the loop runs over a copy; one
  // removed meanwhile still gets this event.
  auto copy = listeners_;
  for (auto& [id, fn] : copy) fn(type);
}

// The page is laid out at the size it is made for and scaled to the banner's rectangle.
void Ad::show() {
  rt::WebView* v = webView();
  if (!v) return;
  v->setViewPort({double(adX), double(adY), double(url_width), double(url_height)});
  // A page 600 wide in a rectangle 300 wide gets scale 0.5.
  v->setScaleX(url_width > 0 ? double(adW) / url_width : 1);
  v->setScaleY(url_height > 0 ? double(adH) / url_height : 1);
}

void Ad::hide() {
  if (rt::WebView* v = webView()) v->setY(kHiddenY);
}

bool Ad::covered() const {
  // The interstitial covers only banners of kind 0; the two house ads cover every kind.
  return manager_._is_disp_fullScreenHouseAd() || manager_._is_disp_houseAppWall() ||
         (manager_._is_disp_interAdMC() && kind == 0);
}

void Ad::_set_position(rt::DisplayObject* obj) {
  if (!obj) return;
  rt::Point p = MyUtil::getGlobalPoint(*obj);
  setRect(int(p.x), int(p.y), int(obj->width()), int(obj->height()));
}

void Ad::setRect(int x, int y, int w, int h) {
  adX = x, adY = y, adW = w, adH = h;
  if (StartFlg == 1 && compFlg == 1 && loadState == 0)
    show();
  else
    hide();
}

void Ad::_start(rt::DisplayObject* obj) {
  if (obj) _set_position(obj);
  // The initial rectangle at -1000 fails this test, so a start without a place sets no flags and
  // loads nothing.
  if (adX < -200 || adY < -200 || adW < 1 || adH < 1) return;
  StartFlg = 1;
  start_reload_flg = 1;
  // A load still under way (loadState 0, compFlg 0) matches neither branch; loaded() shows the
  // page when it arrives.
  if (loadState == 0 && compFlg == 1) {
    if (suspendedFlag == 0) {
      if (covered()) {
        onAppSuspended();
      } else {
        show();
        send(DISPLAY_OK);
      }
    } else {
      hide();
      send(DISPLAY_NG);
    }
  } else if (loadState == 99 || loadState == 1) {
    _reload();
  }
  // loaded() shows a page only while timerFlg is 1, so a started banner needs the tick.
  if (timerFlg == 0 && reload_sec > 0) startTick();
}

void Ad::_start_no_reload(rt::DisplayObject* obj) {
  _start(obj);
  // Set after _start, which turns reloads back on.
  start_reload_flg = 0;
}

void Ad::_stop() {
  StartFlg = 0;
  suspendedFlag = 0;
  send(DISPLAY_NG);
  hide();
}

void Ad::onAppSuspended() {
  hide();
  send(DISPLAY_NG);
  if (timerFlg == 1) suspendedFlag = 1;
}

void Ad::_onActive() {
  suspendedFlag = 0;
  if (StartFlg == 1 && loadState == 0 && compFlg == 1) {
    show();
    send(DISPLAY_OK);
  } else if (StartFlg == 1 && loadState == 1) {
    _reload();
  }
  // tick() cancelled its own timer while the application was suspended; this starts it again.
  if (tickPaused_ && timerFlg == 0) startTick();
}

bool Ad::load() {
  rt::WebView* v = webView();
  // No server host: nothing is ever requested, nor its address built (offline, a failed slot retries every
  // second, and a waiting screen must not allocate for it).
  if (!v || !manager_.online()) return false;
  adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
  return v->loadURL(adUrl_ram);
}

void Ad::_reload() {
  timerCnt = 0;
  // Has to leave 1 before the load, since loaded() drops a page that finishes while loadState is
  // 1.
  loadState = 0;
  compFlg = 0;
  if (!load()) {
    hide();
    send(DISPLAY_NG);
    loadState = 1;
  }
}

void Ad::_reload_sec_over() {
  if (loadState == 99 || loadState == 1 || timerCnt >= reload_sec) _reload();
}

void Ad::startTick() {
  rt::Runtime& r = rt::Runtime::current();
  if (timer_) r.timers().cancel(timer_);
  timer_ = r.setInterval(1000, [this] { tick(); });
  timerFlg = 1;
  tickPaused_ = false;
}

void Ad::tick() {
  if (main_.appSuspended()) {
    rt::Runtime::current().timers().cancel(timer_);
    timer_ = 0;
    timerFlg = 0;
    tickPaused_ = true;
    return;
  }
  ++timerCnt;
  if (loadState == 1) {
    // The count runs from the last load, not from the failure: a page that fails after 4 seconds
    // is tried again about 6 seconds later.
    if (timerCnt >= reload_sec_ng) _reload();
    return;
  }
  if (timerCnt < reload_sec) return;
  if (StartFlg == 1 && start_reload_flg == 0) return;  // shown without reloads: keeps its page
  if (StartFlg == 0) return;                           // not shown: the next _reload_sec_over renews it
  timerCnt = 0;
  compFlg = 0;
  // Stays on screen while the new page loads.
  if (!load()) {
    hide();
    send(DISPLAY_NG);
    loadState = 1;
  }
}

void Ad::loaded() {
  rt::WebView* v = webView();
  std::string title = v ? v->title() : "";
  if (loadState == 1) {
    hide();
    return;
  }
  // A blank title is ignored once the page was accepted; before that it counts as a failure.
  if (compFlg == 1 && AdManager::isBlankTitle(title)) return;
  if (AdManager::isFailureTitle(title)) {
    failed();
    return;
  }
  manager_.checkOKFlg = 1;
  loadState = 0;
  compFlg = 1;
  timeStamp = rt::Runtime::current().clock().epochSeconds();
  if (StartFlg == 1 && timerFlg == 1 && suspendedFlag == 0) {
    if (covered()) {
      onAppSuspended();
    } else {
      show();
      send(DISPLAY_OK);
    }
  } else {
    hide();
    send(DISPLAY_NG);
  }
}

void Ad::failed() {
  loadState = 1;
  hide();
  send(DISPLAY_NG);
}

void Ad::aboutToOpen(const std::string& to, bool& cancel) {
  rt::WebView* v = webView();
  if (!v) return;
  const std::string& current = v->location();
  // From "p.php?app_id=1&xram=417" base becomes "p.php?app_id=1", which can be compared with
  // adUrl.
  std::string base = current;
  size_t cut = base.find("&xram=");
  if (cut != std::string::npos && cut > 0) base = base.substr(0, cut);
  const std::vector<std::string>& ng = manager_.adNG->get_ng_list();
  // An empty list leaves cancel alone, so the tap opens inside the banner, just as a matching
  // entry does below.
  if (ng.empty()) return;
  for (const std::string& entry : ng) {
    std::string e = MyUtil::trim(entry);
    if (!e.empty() && to.find(e) != std::string::npos) return;
  }
  // Only a move away from the banner's own finished page goes to the browser; the same address,
  // with or without its suffix, stays inside.
  if (base == adUrl && current != to && base != to && compFlg == 1 && current == adUrl_ram) {
    cancel = true;
    send(CLICK);
    rt::Platform::current().openUrl(to);
  }
}

void Ad::_setDisplayHeader() {
  _setOnlyDisplayHeader();
  _reload_sec_over();
}
void Ad::_setOnlyDisplayHeader() {
  int dw = main_.adDisplayWidth(), dh = main_.adDisplayHeight();
  // The 640 by 960 stage sits centred in the display: at 640 by 1136 the header's y is -88 and the
  // footer's is 948.
  setRect(-(dw - 640) / 2, -(dh - 960) / 2, dw, 100);
}
void Ad::_setDisplayFooter() {
  _setOnlyDisplayFooter();
  _reload_sec_over();
}
void Ad::_setOnlyDisplayFooter() {
  int dw = main_.adDisplayWidth(), dh = main_.adDisplayHeight();
  setRect(-(dw - 640) / 2, 960 + (dh - 960) / 2 - 100, dw, 100);
}
void Ad::_setStageHeader() {
  _setOnlyStageHeader();
  _reload_sec_over();
}
void Ad::_setOnlyStageHeader() { setRect(0, 0, main_.adDisplayWidth(), 100); }
void Ad::_setStageFooter() {
  _setOnlyStageFooter();
  _reload_sec_over();
}
void Ad::_setOnlyStageFooter() { setRect(0, 860, main_.adDisplayWidth(), 100); }

}  // namespace qm
