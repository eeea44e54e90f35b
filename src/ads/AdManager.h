// The advertising layer's owner: it creates the banner placements on the maker's server, the NG
// list, the full-screen house ad, the house-ad wall and the interstitial, and keeps them apart:
// while one overlay covers the screen the banners are hidden, and each opening closes the other
// two. It is also what the scene controller asks at a scene change (SceneChangeAds). With no
// server host (`domain` empty) it requests nothing and every ad stays hidden.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/AD_NG.h"
#include "ads/Ad.h"
#include "ads/FullScreenHouseAd.h"
#include "ads/HouseAppWall.h"
#include "ads/InterAdMC.h"
#include "scenecontrol/SceneChangeAds.h"
#include "util/MyUtil.h"

namespace qm {

class AdHost;
class MyFileObject;

class AdManager : public SceneChangeAds {
 public:
  // `ngStore` keeps the NG list (null: in memory only).
  AdManager(AdHost& main, std::string domain, int appID, std::string appPrefix, std::string vNo,
            MyFileObject* ngStore = nullptr);
  ~AdManager() override;

  const std::string domain;
  const int appID;
  const std::string appPrefix, vNo;
  bool online() const { return !domain.empty(); }
  // The site's root address, over https when the settings say so ("" offline).
  std::string server() const { return online() ? MyUtil::siteAddress(domain) : ""; }
  // A page title that means the page failed: empty or only white space, or containing "404", "Not"
  // or "ページが".
  static bool isFailureTitle(const std::string& title);
  // Empty, or white space only: no title at all.
  static bool isBlankTitle(const std::string& title);

  std::vector<std::unique_ptr<Ad>> adArr;
  int reload_sec = 60;
  std::unique_ptr<AD_NG> adNG;
  int checkOKFlg = 0;
  std::unique_ptr<FullScreenHouseAd> fullScreenHouseAd;
  std::unique_ptr<HouseAppWall> houseAppWall;
  std::unique_ptr<InterAdMC> interAdMC;
  int fullScreenHouseAdCount = 0;

  // The game's banner slots, made once by the root and owned here (offline they simply never show):
  // the footer, which keeps its own place, and the slots screens start over an area marker.
  Ad* footerAd = nullptr;
  Ad* ad_rectan_600 = nullptr;
  Ad* ad_rectan_510 = nullptr;
  Ad* ad_rectan_420 = nullptr;
  Ad* ad_icon = nullptr;
  Ad* ad_feed_420 = nullptr;
  Ad* ad_feed_470 = nullptr;
  Ad* ad_wide = nullptr;

  Ad* addFooter();
  Ad* addHeader();
  Ad* addRectangle(int width = 600);
  Ad* addInFeed(int all_width = 420, int icon_width = 100, const std::string& bgcolor = "FFFFFF",
                const std::string& textcolor = "000000");
  Ad* addNativeWide(int width = 150, const std::string& bgcolor = "000000", const std::string& textcolor = "FFFFFF");
  Ad* addIcon(int width = 100, const std::string& bgcolor = "000000");

  bool adsApproved() const { return checkOKFlg == 1; }
  void _adSuspendAll();
  void _adActiveAll();
  void _adStopAll();

  void useFullScreenHouseAd(double backdropAlpha = 0.6);
  void useHouseAppWall(const std::string& backdrop, const std::string& close_btn, const std::string& title);
  void useInterAdMC();

  void _start_fullScreenHouseAd();
  void _start_houseAppWall();
  bool _start_interAdMC();
  void _stop_fullScreenHouseAd();
  void _stop_houseAppWall();
  void _stop_interAdMC();
  bool _is_disp_fullScreenHouseAd() const { return fullScreenHouseAd && fullScreenHouseAd->isShown(); }
  bool _is_disp_houseAppWall() const { return houseAppWall && houseAppWall->isShown(); }
  bool _is_disp_interAdMC() const { return interAdMC && interAdMC->dispFlg == 1; }
  // The close button of the ad shown over the game (interstitial, house-ad wall or page), or null.
  rt::DisplayObject* overlayCloseButton() const;

  // SceneChangeAds (the scene controller's view of the interstitial).
  bool sceneChangeOn() const override { return interAdMC && interAdMC->getSceneChangeOn(); }
  void countSceneChange() override {
    if (interAdMC) interAdMC->interAdCntAdd();
  }
  void stopShowingAds() override;
  bool interstitialShowing() const override { return _is_disp_interAdMC(); }
  void raiseInterstitial() override;
  double& lastCMTime() override;
  double dispSec() const override { return interAdMC ? interAdMC->dispSec : 0; }
  int sceneChangeCount() const override { return interAdMC ? interAdMC->sceneChangeCount : 0; }
  int sceneChangeCountMax() const override { return interAdMC ? interAdMC->sceneChangeCountMax : 0; }
  void adReload() override {
    if (interAdMC) interAdMC->ad_reload();
  }
  bool startInterstitial() override { return _start_interAdMC(); }

 private:
  Ad* add(const std::string& file, const std::string& query, int w, int h);
  std::string adPath(const std::string& file) const;

  AdHost& main_;
  double noInterstitialTime_ = 0;
};

}  // namespace qm
