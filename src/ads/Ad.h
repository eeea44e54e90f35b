// One banner placement: a web view that loads the placement's page, shows over the area a scene
// gives it, reloads every reload_sec seconds while shown, retries 10 s after a failure, hides
// under the house ads and the interstitial, and sends taps that leave its page to the browser
// unless the NG list lets them open inside. Without a server host every load is refused: the
// banner stays hidden and nothing is requested.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/system/TimerQueue.h"
#include "ui/AdBanner.h"

namespace rt {
class DisplayObject;
class Sprite;
class WebView;
}  // namespace rt

namespace qm {

class AdHost;
class AdManager;

class Ad : public AdBanner {
 public:
  // Event names sent to listeners.
  static constexpr const char* DISPLAY_OK = "DISPLAY_OK";
  static constexpr const char* DISPLAY_NG = "DISPLAY_NG";
  static constexpr const char* CLICK = "CLICK";

  // Refuses a reload interval under 30 seconds ("AD ERROR:…").
  Ad(AdHost& main, rt::Sprite& target_stage, AdManager& adManager, std::string url, int reload_sec, int url_width,
     int url_height);
  ~Ad() override;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  std::string adUrl, adUrl_ram;
  int adX = -1000, adY = -1000, adW = 0, adH = 0;
  int url_width, url_height;
  int reload_sec;
  int reload_sec_ng = 10;
  int loadState = 99;
  int compFlg = 0;
  int StartFlg = 0;
  int suspendedFlag = 0;
  int timerCnt = 0;
  int timerFlg = 0;
  int start_reload_flg = 1;
  int64_t timeStamp = 0;
  int kind = 0;

  void _start(rt::DisplayObject* obj = nullptr) override;
  void _start_no_reload(rt::DisplayObject* obj = nullptr);
  void _stop() override;
  void onAppSuspended();
  void _onActive();
  void _reload();
  void _reload_sec_over();
  bool is_complete() const { return loadState == 0 && compFlg == 1; }
  bool is_start() const { return StartFlg == 1 && loadState == 0 && compFlg == 1; }

  void _set_position(rt::DisplayObject* obj);
  void setRect(int x, int y, int w, int h);
  void _setDisplayHeader();
  void _setOnlyDisplayHeader();
  void _setDisplayFooter();
  void _setOnlyDisplayFooter();
  void _setStageHeader();
  void _setOnlyStageHeader();
  void _setStageFooter();
  void _setOnlyStageFooter();

  using Listener = std::function<void(const std::string& type)>;
  uint64_t addEventListener(Listener fn);
  void removeEventListener(uint64_t id);

  // Null once the stage that held it is gone.
  rt::WebView* webView() const;
  bool onScreen() const;

 private:
  void show();
  void hide();
  void send(const char* type);
  bool covered() const;
  void startTick();
  void tick();
  void loaded();
  void failed();
  void aboutToOpen(const std::string& url, bool& cancel);
  bool load();  // a fresh suffix; false when refused

  AdHost& main_;
  AdManager& manager_;
  rt::WeakRef<rt::DisplayObject> view_;  // owned by the stage's tree
  rt::TimerId timer_ = 0;
  bool tickPaused_ = false;
  std::vector<std::pair<uint64_t, Listener>> listeners_;
  uint64_t nextListener_ = 1;
};

}  // namespace qm
