/*
 * Builds each banner's address from the application's settings, keeps the banners in adArr and
 * hides them under the house ads. The add methods make a slot: header and footer load their page
 * at once, the others wait for a start. The use methods create an overlay, and the start and stop
 * methods do nothing for one that was not created. Each Ad also looks back here for the NG list,
 * the online state and whether an overlay covers it.
 */
#include "ads/AdManager.h"

#include <string_view>

#include "ads/AdHost.h"
#include "runtime/display/MovieClip.h"
#include "runtime/library/Library.h"

namespace qm {

AdManager::AdManager(AdHost& main, std::string domain_, int appID_, std::string appPrefix_, std::string vNo_,
                     MyFileObject* ngStore)
    : domain(std::move(domain_)), appID(appID_), appPrefix(std::move(appPrefix_)), vNo(std::move(vNo_)), main_(main) {
  // Uses the member domain, since domain_ has already been moved from.
  adNG = std::make_unique<AD_NG>(domain, ngStore);
}

AdManager::~AdManager() = default;

bool AdManager::isBlankTitle(const std::string& title) {
  // ASCII white space, the no-break space (U+00A0) and the ideographic space (U+3000).
  static constexpr std::string_view kSpaces[] = {" ", "\t", "\n", "\r", "\f", "\v", "\xC2\xA0", "\xE3\x80\x80"};
  std::string_view rest = title;
  // Each pass strips one leading space, compared as a whole UTF-8 sequence: a no-break space takes
  // 2 bytes, an ideographic one 3. The first other character ends the loop with false.
  while (!rest.empty()) {
    const std::string_view* space = nullptr;
    for (const std::string_view& s : kSpaces)
      if (rest.starts_with(s)) space = &s;
    if (!space) return false;
    rest.remove_prefix(space->size());
  }
  return true;
}

bool AdManager::isFailureTitle(const std::string& title) {
  // Matching is by substring and case-sensitive, so a title with "Notes" in it also counts as a
  // failure.
  return isBlankTitle(title) || title.find("404") != std::string::npos || title.find("Not") != std::string::npos ||
         title.find("ページが") != std::string::npos;
}

std::string AdManager::adPath(const std::string& file) const {
  // With appPrefix "abc" and file "_icon.php" the path ends in "/ad/abc/abc_icon.php".
  return server() + "/ad/" + appPrefix + "/" + appPrefix + file;
}

Ad* AdManager::add(const std::string& file, const std::string& query, int w, int h) {
  // The address needs a query because Ad appends "&xram=" to it. reload_sec is copied now, so a
  // later change reaches only slots made afterwards, and a value under 30 makes the Ad constructor
  // throw.
  adArr.push_back(
      std::make_unique<Ad>(main_, main_.adViewStage(), *this, adPath(file) + "?" + query, reload_sec, w, h));
  return adArr.back().get();
}

Ad* AdManager::addFooter() {
  Ad* a = add("_fotter.php", "app_id=" + std::to_string(appID) + "&v_no=" + vNo, main_.adDisplayWidth(), 100);
  // StartFlg is still 0, so this only records the place, and the page then loads hidden until a
  // start.
  a->_setOnlyDisplayFooter();
  a->_reload();
  return a;
}

Ad* AdManager::addHeader() {
  Ad* a = add("_header.php", "app_id=" + std::to_string(appID) + "&v_no=" + vNo, main_.adDisplayWidth(), 100);
  a->_setOnlyDisplayHeader();
  a->_reload();
  return a;
}

Ad* AdManager::addRectangle(int width) {
  // Multiplying before the integer division keeps the ratio: a width of 420 gives a height of 350.
  return add("_600_500.php", "app_id=" + std::to_string(appID) + "&width=" + std::to_string(width) + "&v_no=" + vNo,
             width, 500 * width / 600);
}

Ad* AdManager::addInFeed(int all_width, int icon_width, const std::string& bgcolor, const std::string& textcolor) {
  return add("_feed.php",
             "app_id=" + std::to_string(appID) + "&icon_width=" + std::to_string(icon_width) + "&all_width=" +
                 std::to_string(all_width) + "&bgcolor=" + bgcolor + "&textcolor=" + textcolor + "&v_no=" + vNo,
             all_width, icon_width);
}

Ad* AdManager::addNativeWide(int width, const std::string& bgcolor, const std::string& textcolor) {
  // A width of 150 gives a height of 90.
  return add("_300_180.php",
             "app_id=" + std::to_string(appID) + "&width=" + std::to_string(width) + "&bgcolor=" + bgcolor +
                 "&textcolor=" + textcolor + "&v_no=" + vNo,
             width, 90 * width / 150);
}

Ad* AdManager::addIcon(int width, const std::string& bgcolor) {
  return add("_icon.php",
             "app_id=" + std::to_string(appID) + "&width=" + std::to_string(width) + "&bgcolor=" + bgcolor +
                 "&icon_no=1&v_no=" + vNo,
             width, width);
}

void AdManager::_adSuspendAll() {
  for (auto& a : adArr) a->onAppSuspended();
}
void AdManager::_adActiveAll() {
  for (auto& a : adArr) a->_onActive();
}
// Stopping clears StartFlg, so _adActiveAll does not bring these banners back as it can after
// _adSuspendAll.
void AdManager::_adStopAll() {
  for (auto& a : adArr) a->_stop();
}

void AdManager::useFullScreenHouseAd(double backdropAlpha) {
  fullScreenHouseAd = std::make_unique<FullScreenHouseAd>(
      main_, *this, server() + "/app_cm/300x250_disp_ver2.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo,
      backdropAlpha);
}

void AdManager::useHouseAppWall(const std::string& backdrop, const std::string& close_btn, const std::string& title) {
  houseAppWall = std::make_unique<HouseAppWall>(main_, *this, backdrop, close_btn, title);
}

void AdManager::useInterAdMC() {
  auto clip = rt::Library::current().create<rt::MovieClip>("InterAdMC");
  rt::MovieClip* layout = main_.adLayerRoot().addChild(std::move(clip));
  layout->setName("interAdMC");
  layout->setVisible(false);
  // Everything but the touch blocker moves down with the display's extra height.
  int shift = (main_.adDisplayHeight() - 960 + 1) / 2;
  // A display 1136 high gives a shift of 88; the added 1 rounds an odd extra up, so 961 gives 1.
  for (const char* name : {"charaImage", "ad_dummy", "waku", "interTextBack", "close_btn", "hintText"}) {
    auto& c = layout->child<rt::DisplayObject>(name);
    c.setY(c.y() + shift);
  }
  interAdMC = std::make_unique<InterAdMC>(main_, *this, *layout,
                                          server() + "/ad/" + appPrefix + "/" + appPrefix +
                                              "_600_500.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo);
}

void AdManager::_start_fullScreenHouseAd() {
  if (!fullScreenHouseAd) return;
  // Counts attempts, including a start that gives up at once.
  ++fullScreenHouseAdCount;
  fullScreenHouseAd->_start();
  _stop_interAdMC();
  _stop_houseAppWall();
  // The start may already have given up (no page can show) and restored the banners.
  if (_is_disp_fullScreenHouseAd()) _adSuspendAll();
}

void AdManager::_start_houseAppWall() {
  // Without a server the wall could only ever show its loading indicator.
  if (!houseAppWall || !online()) return;
  houseAppWall->_start();
  _stop_interAdMC();
  _stop_fullScreenHouseAd();
  // Done last, so the banners end hidden whatever the two closings did to them.
  _adSuspendAll();
}

bool AdManager::_start_interAdMC() {
  if (!interAdMC) return false;
  return interAdMC->_start();
}

void AdManager::_stop_fullScreenHouseAd() {
  if (_is_disp_fullScreenHouseAd()) fullScreenHouseAd->close();
}
void AdManager::_stop_houseAppWall() {
  if (_is_disp_houseAppWall()) houseAppWall->close();
}
void AdManager::_stop_interAdMC() {
  if (_is_disp_interAdMC()) interAdMC->_stop();
}

void AdManager::stopShowingAds() {
  _stop_fullScreenHouseAd();
  _stop_houseAppWall();
  _stop_interAdMC();
}

void AdManager::raiseInterstitial() {
  if (interAdMC) main_.adLayerRoot().addChild(&interAdMC->layout());
}

// Callers can read and write the time even without an interstitial; it is then kept in the
// manager. The reference must not be held across useInterAdMC, which replaces the object behind
// it.
double& AdManager::lastCMTime() { return interAdMC ? interAdMC->lastCMTime : noInterstitialTime_; }

rt::DisplayObject* AdManager::overlayCloseButton() const {
  if (_is_disp_interAdMC()) return interAdMC->close_btn_dd;
  if (_is_disp_houseAppWall()) return &houseAppWall->layer->child("close_btn");
  if (_is_disp_fullScreenHouseAd()) return &fullScreenHouseAd->layer->child("haikei.close_btn");
  return nullptr;
}

}  // namespace qm
