// With no server host the game is a complete offline game: no socket, no request, no ad. And a
// hostile server changes nothing of the game and holds no frame.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>

#include "AdsWorld.h"
#include "runtime/system/DebugLog.h"
#include "store/MyFileObject.h"

namespace qm::test {
namespace {

// Sockets this process holds open, from its descriptor table.
int openSockets() {
  int n = 0;
  DIR* d = opendir("/proc/self/fd");
  if (!d) return -1;
  while (dirent* e = readdir(d)) {
    char target[256] = {};
    std::string link = std::string("/proc/self/fd/") + e->d_name;
    ssize_t len = readlink(link.c_str(), target, sizeof target - 1);
    if (len > 0 && std::string(target, size_t(len)).rfind("socket:", 0) == 0) ++n;
  }
  closedir(d);
  return n;
}

TEST(Offline, NoDomainMeansNoSocketNoRequestAndNoAd) {
  int socketsBefore = openSockets();
  uint64_t opened = rt::httpSocketsOpened();
  GameWorld w;
  w.untilStarted("TitleScene");
  AdManager& ads = *w.main->adManager;
  // Everything a run does with ads: banners started and renewed, the house ads and the
  // interstitial asked for, a minute idle, a suspend and a resume, a share.
  ads.interAdMC->setIdleOn(true);
  w.main->adManager->ad_rectan_510->_start(w.main);
  w.main->adManager->ad_rectan_510->_reload_sec_over();
  ads._start_fullScreenHouseAd();
  ads._start_houseAppWall();
  EXPECT_FALSE(ads._start_interAdMC());
  w.tick(24 * 70);
  w.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
  w.stage().dispatchLifecycle(rt::Event::ACTIVATE);
  w.tick(24 * 20);

  EXPECT_EQ(rt::httpSocketsOpened(), opened);
  EXPECT_FALSE(w.runtime.hasHttp());  // the web client was never even made
  EXPECT_EQ(openSockets(), socketsBefore);
  EXPECT_FALSE(ads.adsApproved());
  EXPECT_FALSE(ads._is_disp_fullScreenHouseAd() || ads._is_disp_houseAppWall() || ads._is_disp_interAdMC());
  for (auto& ad : ads.adArr) EXPECT_FALSE(ad->onScreen()) << ad->adUrl;
  EXPECT_EQ(w.main->so->data.intOf("install"), 0);
}

// In every hostile mode the game runs on: no frame waits for the network, nothing shows, and the
// saved game is as it was.
TEST(Hostile, AHostileServerChangesNothingAndHoldsNoFrame) {
  const dev::Mode modes[] = {dev::Mode::Down,           dev::Mode::Trickle,      dev::Mode::Endless,
                             dev::Mode::Huge,           dev::Mode::RedirectLoop, dev::Mode::RedirectFile,
                             dev::Mode::RedirectOffHost};
  double longestFrameMs = 0;
  for (dev::Mode mode : modes) {
    SCOPED_TRACE(int(mode));
    AdsWorld w([&](dev::DevServer& s) { s.setMode(mode); });
    w.untilStarted("TitleScene");
    std::string before = w.main->so->toJson();
    auto start = std::chrono::steady_clock::now();
    // About 1.5 s of real time, 15 s of game time.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500)) {
      auto t0 = std::chrono::steady_clock::now();
      w.tick();
      longestFrameMs = std::max(
          longestFrameMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (w.clock.nowMs() < 15000) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    AdManager& ads = *w.main->adManager;
    EXPECT_FALSE(ads.adsApproved());
    for (auto& ad : ads.adArr) EXPECT_FALSE(ad->onScreen()) << ad->adUrl;
    EXPECT_EQ(w.main->so->toJson(), before);
    EXPECT_EQ(w.main->sceneController->getStartClass(), "TitleScene");
    w.server.setMode(dev::Mode::Normal);
  }
  std::printf("longest frame against a hostile server: %.2f ms\n", longestFrameMs);
  // A frame that waited on a socket would take the trickle's 200 ms.
  EXPECT_LT(longestFrameMs, 150.0);
}

// Every page the server gives is nested 100,000 deep: each is refused before the parser, no banner
// or house ad ever shows, and no frame waits for the refusals.
TEST(Hostile, PagesPastTheWebViewsLimitsNeverShowAndHoldNoFrame) {
  AdsWorld w([](dev::DevServer& s) { s.setMode(dev::Mode::DeepPage); });
  std::vector<std::string> logged;
  rt::DebugLog::Sink previous = rt::DebugLog::setSink([&](std::string_view l) { logged.emplace_back(l); });
  w.untilStarted("TitleScene");
  double longestFrameMs = 0;
  auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2500)) {
    auto t0 = std::chrono::steady_clock::now();
    w.tick();
    longestFrameMs = std::max(longestFrameMs,
                              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  rt::DebugLog::setSink(previous);
  AdManager& ads = *w.main->adManager;
  EXPECT_FALSE(ads.adsApproved());
  for (auto& ad : ads.adArr) EXPECT_FALSE(ad->onScreen()) << ad->adUrl;
  EXPECT_FALSE(ads._is_disp_fullScreenHouseAd() || ads._is_disp_houseAppWall() || ads._is_disp_interAdMC());
  size_t refused = 0;
  for (const std::string& l : logged) refused += l.find("page refused: page nested over") != std::string::npos;
  EXPECT_GE(refused, 2u) << "the footer and the full-screen house ad at least";
  EXPECT_LT(longestFrameMs, 150.0);
}

}  // namespace
}  // namespace qm::test
