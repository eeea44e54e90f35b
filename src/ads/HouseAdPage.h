// The page view of a house ad (the full-screen ad and the app wall): a web view with the banners'
// load flags, a fresh "&xram=" suffix on every load, the house ads' own failure titles and tap
// rule, and two paths its owner gives it (shown, failed). Without a server host loads are refused
// and count as failures.
#pragma once

#include <functional>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {
class Sprite;
class WebView;
}  // namespace rt

namespace qm {

class AdManager;

class HouseAdPage {
 public:
  HouseAdPage(AdManager& manager, rt::Sprite& stage, std::string url);
  ~HouseAdPage();
  HouseAdPage(const HouseAdPage&) = delete;
  HouseAdPage& operator=(const HouseAdPage&) = delete;

  std::string adUrl, adUrl_ram;
  int loadState = 99, compFlg = 0, StartFlg = 0;
  int adX = -1000, adY = -1000, adW = 0, adH = 0;
  // Addresses containing this fragment open inside the page (the partner network); empty: none.
  std::string partnerHost;

  std::function<void()> onShown;   // the page went on screen at the owner's request
  std::function<void()> onFailed;  // an error page, a web-view error or a refused load

  void setRect(int x, int y, int w, int h);
  // Loads with a fresh suffix; a refused load is a failure at once.
  void load();
  bool loading() const;
  // StartFlg := 1; shows at once when loaded (then onShown), else when the load completes.
  void requestShow();
  // StartFlg := 0, hidden; `stopLoad` also stops a load in progress.
  void hidePage(bool stopLoad = false);
  rt::WebView* webView() const;
  bool onScreen() const;

 private:
  void show();
  void loaded();
  void failed();
  void aboutToOpen(const std::string& to, bool& cancel);

  AdManager& manager_;
  rt::WeakRef<rt::DisplayObject> view_;
};

}  // namespace qm
