// Banners, the NG list, the interstitial and the house ads against the development server.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdsWorld.h"
#include "runtime/display/MovieClip.h"
#include "runtime/render/ArtLibrary.h"
#include "runtime/render/Framebuffer.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/Platform.h"
#include "scenes/room/RoomScene.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "story/SpeakFrame.h"
#include "story/TextWrite.h"

namespace qm::test {
namespace {

constexpr const char* kFooter = "/ad/rilo/rilo_fotter.php";
constexpr const char* kRect = "/ad/rilo/rilo_600_500.php";

rt::Sprite* area(AdsWorld& w, double x, double y, double width, double height) {
  auto* a = w.main->addChild(std::make_unique<rt::Sprite>());
  a->graphics().beginFill(0x000000, 0);
  a->graphics().drawRect(0, 0, width, height);
  a->setPosition(x, y);
  return a;
}

TEST(Banner, NotFoundStaysHiddenAndIsRetriedTenSecondsLater) {
  AdsWorld w([](dev::DevServer& s) {
    s.setNotFound(kFooter, true);
    s.setNotFound(kRect, true);  // the interstitial's page: no ad anywhere loads
  });
  w.untilStarted("TitleScene");
  Ad& f = *w.main->adManager->footerAd;
  std::vector<std::string> events;
  f.addEventListener([&](const std::string& e) { events.push_back(e); });
  ASSERT_TRUE(w.pumpUntil([&] { return f.loadState == 1; }));
  EXPECT_FALSE(f.onScreen());
  EXPECT_FALSE(w.ads().adsApproved());
  EXPECT_EQ(events.back(), Ad::DISPLAY_NG);
  ASSERT_TRUE(w.settle());
  size_t asked = w.server.countPath(kFooter);

  w.server.setNotFound(kFooter, false);
  // The one-second count runs from the last load: the retry comes at 10.
  ASSERT_LT(f.timerCnt, 5);
  w.seconds(9 - f.timerCnt);
  EXPECT_EQ(w.server.countPath(kFooter), asked);
  EXPECT_EQ(f.loadState, 1);
  EXPECT_FALSE(f.onScreen());
  // The retry is asked for within the next second (the page then takes a few frames to come).
  double before = w.clock.nowMs();
  ASSERT_TRUE(w.pumpUntil([&] { return f.loadState == 0; }));
  EXPECT_LE(w.clock.nowMs() - before, 1050);
  ASSERT_TRUE(w.pumpUntil([&] { return f.is_complete(); }));
  EXPECT_EQ(w.server.countPath(kFooter), asked + 1);
  EXPECT_TRUE(f.onScreen());
  EXPECT_TRUE(w.ads().adsApproved());
  EXPECT_EQ(events.back(), Ad::DISPLAY_OK);
}

TEST(Banner, StartedBeforeItsLoadShowsWhenTheLoadCompletes) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  Ad& r = *w.main->adManager->ad_rectan_510;
  EXPECT_EQ(r.loadState, 99);  // placed banners load on their first show
  int shown = 0;
  r.addEventListener([&](const std::string& e) { shown += e == Ad::DISPLAY_OK; });
  r._start(area(w, 65, 300, 510, 425));
  EXPECT_EQ(r.StartFlg, 1);
  EXPECT_FALSE(r.onScreen());
  EXPECT_EQ(shown, 0);
  ASSERT_TRUE(w.pumpUntil([&] { return r.is_complete(); }));
  EXPECT_TRUE(r.onScreen());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(r.webView()->x(), 65);
  EXPECT_EQ(r.webView()->y(), 300);
  // Drawn above the whole game, and gone when stopped.
  ASSERT_TRUE(w.settle());
  auto pixel = [&] {
    rt::Framebuffer fb(640, 960);
    rt::Renderer().render(w.stage(), fb, rt::Matrix{});
    return fb.pixel(320, 512);
  };
  uint32_t shownPixel = pixel();
  r._stop();
  EXPECT_NE(pixel(), shownPixel);
  r._start();
  EXPECT_EQ(pixel(), shownPixel);
  std::vector<std::string> log = w.server.log();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) {
                            return l.rfind("GET /ad/rilo/rilo_600_500.php?app_id=101&width=510&v_no=1.0.0&xram=", 0) ==
                                   0;
                          }),
            1);

  // A rectangle that was never placed ignores a start without an area.
  Ad& unplaced = *w.main->adManager->ad_rectan_600;
  unplaced._start();
  EXPECT_EQ(unplaced.StartFlg, 0);
  EXPECT_EQ(unplaced.loadState, 99);
}

TEST(Interstitial, HidesOrdinaryBannersButNotItsOwnPagesUntilClosed) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  Ad& f = *w.main->adManager->footerAd;
  InterAdMC& in = *w.ads().interAdMC;
  ASSERT_TRUE(w.pumpUntil([&] { return f.is_complete() && in.ad1->is_complete(); }));
  ASSERT_TRUE(f.onScreen());
  ASSERT_TRUE(w.ads()._start_interAdMC());
  EXPECT_TRUE(w.ads()._is_disp_interAdMC());
  EXPECT_FALSE(f.onScreen());
  EXPECT_TRUE(in.ad->onScreen());
  EXPECT_EQ(in.layout().currentFrame(), 1);
  EXPECT_GE(in.lastChara, 1);
  EXPECT_LE(in.lastChara, 6);

  Ad& r = *w.main->adManager->ad_rectan_510;
  r._start(area(w, 65, 300, 510, 425));
  ASSERT_TRUE(w.pumpUntil([&] { return r.is_complete(); }));
  EXPECT_FALSE(r.onScreen());

  ASSERT_TRUE(w.tap(*in.close_btn_dd));
  EXPECT_FALSE(w.ads()._is_disp_interAdMC());
  EXPECT_FALSE(in.layout().visible());
  EXPECT_TRUE(f.onScreen());
  EXPECT_TRUE(r.onScreen());
}

// A banner placed over an area marker is drawn exactly over the area the marker draws, for every
// marker of the shipped layouts (built plain, without their classes, inside a parent that is itself
// moved, so that the marker's place on the stage is not just its own position).
TEST(Banner, IsDrawnOverTheAreaItsMarkerDraws) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  rt::Library plain;
  rt::Status s = plain.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library");
  ASSERT_TRUE(s.ok()) << s.message();
  struct Case {
    const char* symbol;
    const char* marker;
  } cases[] = {
      {"ChangeTimeScene", "ad"}, {"GameoverAnime", "ad"},   {"ResearchScene", "adWide"}, {"FinishResearchView", "ad"},
      {"GoRoundView", "ad"},     {"GetKeyView", "ad"},      {"ProcessView", "ad"},       {"UseItemView", "ad"},
      {"RoundResultView", "ad"}, {"InterAdMC", "ad_dummy"},
  };
  Ad& banner = *w.main->adManager->ad_rectan_510;
  auto* holder = w.main->addChild(std::make_unique<rt::Sprite>());
  holder->setPosition(320, 7);  // popups stand at the stage's middle
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    std::unique_ptr<rt::DisplayObject> built;
    {
      rt::Library::Scope use(plain);
      built = plain.instantiate(c.symbol);
    }
    auto* layout = static_cast<rt::Sprite*>(holder->addChild(std::move(built)));
    rt::DisplayObject& marker = layout->child(c.marker);
    banner._start(&marker);
    ASSERT_TRUE(w.pumpUntil([&] { return banner.is_complete(); }));
    ASSERT_TRUE(banner.onScreen());
    rt::Rect area = marker.getBounds(nullptr), drawn = banner.webView()->getBounds(nullptr);
    ASSERT_FALSE(area.isEmpty());
    EXPECT_NEAR(drawn.x, area.x, 0.5);
    EXPECT_NEAR(drawn.y, area.y, 0.5);
    EXPECT_NEAR(drawn.width, area.width, 0.5);
    EXPECT_NEAR(drawn.height, area.height, 0.5);
    banner._stop();
    holder->takeChild(layout).reset();
  }
}

// Taps in a loaded banner: with an NG list, a target holding one of its entries opens inside and
// any other target goes to the browser with "CLICK"; with an empty list every tap opens inside.
TEST(Banner, NgListDecidesWhereATapOpens) {
  struct Case {
    const char* ngList;
    bool toBrowser;
  } cases[] = {
      {"", false},
      {"landing/fotter\r\nsomething-else", false},
      {"  landing/fotter  ", false},  // trimmed
      {"landing/600_500\r\n\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ngList);
    AdsWorld w([&](dev::DevServer& s) { s.setNgList(c.ngList); });
    w.untilStarted("TitleScene");
    Ad& f = *w.main->adManager->footerAd;
    ASSERT_TRUE(w.pumpUntil([&] { return f.is_complete() && w.ads().adNG->done(); }));
    ASSERT_TRUE(w.settle());
    int clicks = 0;
    f.addEventListener([&](const std::string& e) { clicks += e == Ad::CLICK; });
    std::string page = f.webView()->location();
    rt::Platform::current().openUrl("http://untouched.invalid/");
    ASSERT_TRUE(f.webView()->clickAt(320, 50));
    ASSERT_TRUE(w.settle());
    std::string landing = "http://" + w.server.host() + "/landing/fotter";
    if (c.toBrowser) {
      EXPECT_EQ(clicks, 1);
      EXPECT_EQ(rt::Platform::current().lastOpenedUrl(), landing);
      EXPECT_EQ(f.webView()->location(), page);
    } else {
      EXPECT_EQ(clicks, 0);
      EXPECT_EQ(rt::Platform::current().lastOpenedUrl(), "http://untouched.invalid/");
      EXPECT_EQ(f.webView()->location(), landing);
    }
  }
}

struct IdleWorld : AdsWorld {
  IdleWorld() {
    untilStarted("TitleScene");
    in().setIdleOn(true);  // as once the opening has been seen
    EXPECT_TRUE(pumpUntil([&] { return ads().adsApproved() && in().ad1->is_complete(); }));
    EXPECT_TRUE(settle());
    in().clear();
  }
  InterAdMC& in() { return *ads().interAdMC; }
  int bgmPaused() { return main->soundMaster->mySoundManager.bgm("title")->suspendedFlag; }
};

TEST(Interstitial, SixtySecondsWithoutATouchShowTheIdleOneAndPauseTheMusic) {
  IdleWorld w;
  ASSERT_EQ(w.main->soundMaster->mySoundManager.nowBGM, "title");
  w.in().adChangeCntNow = w.in().adChangeCntMax + 1;  // the pages last changed over a minute ago
  ASSERT_EQ(w.in().ad2->loadState, 99);
  w.tick(57 * 24 - 1);
  EXPECT_EQ(w.in().ad2->loadState, 99);
  w.tick();
  // Three seconds ahead the page that loaded less recently (the second, never loaded) is renewed,
  // and the next change waits 90 seconds.
  EXPECT_EQ(w.in().ad2->loadState, 0);
  EXPECT_EQ(w.in().adChangeCntNow, 0);
  EXPECT_EQ(w.in().adChangeCntMax, 90 * 24);
  w.tick(3 * 24 - 1);
  EXPECT_FALSE(w.ads()._is_disp_interAdMC());
  w.tick();
  ASSERT_TRUE(w.ads()._is_disp_interAdMC());
  EXPECT_EQ(w.in().idleShowing, 1);
  EXPECT_EQ(w.in().layout().currentFrame(), 2);
  EXPECT_EQ(w.bgmPaused(), 1);
  ASSERT_TRUE(w.tap(*w.in().close_btn_dd));
  EXPECT_FALSE(w.ads()._is_disp_interAdMC());
  EXPECT_EQ(w.bgmPaused(), 0);
}

TEST(Interstitial, ATouchAtSecondFiftyNineStartsTheMinuteAgain) {
  IdleWorld w;
  w.tick(59 * 24);
  w.stage().pointerMove(10, 10);
  w.tick(60 * 24 - 1);
  EXPECT_FALSE(w.ads()._is_disp_interAdMC());
  w.tick();
  EXPECT_TRUE(w.ads()._is_disp_interAdMC());
}

TEST(Interstitial, WithNeitherPageLoadedAnIdleAttemptShowsNothingAndCountsAgain) {
  AdsWorld w([](dev::DevServer& s) { s.setNotFound(kRect, true); });
  w.untilStarted("TitleScene");
  InterAdMC& in = *w.ads().interAdMC;
  in.setIdleOn(true);
  ASSERT_TRUE(w.pumpUntil([&] { return w.ads().adsApproved() && in.ad1->loadState == 1; }));
  in.clear();
  w.tick(60 * 24);
  EXPECT_FALSE(w.ads()._is_disp_interAdMC());
  EXPECT_EQ(in.idleFrames, 0);
}

TEST(Interstitial, TheMoreRecentlyLoadedPageIsShown) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  InterAdMC& in = *w.ads().interAdMC;
  in.ad2->_reload();
  ASSERT_TRUE(w.pumpUntil([&] { return in.ad1->is_complete() && in.ad2->is_complete(); }));
  struct Case {
    int64_t t1, t2;
    Ad* expected;
  } cases[] = {{100, 200, in.ad2.get()}, {300, 200, in.ad1.get()}, {200, 200, in.ad2.get()}};
  for (const Case& c : cases) {
    in.ad1->timeStamp = c.t1;
    in.ad2->timeStamp = c.t2;
    ASSERT_TRUE(w.ads()._start_interAdMC());
    EXPECT_EQ(in.ad, c.expected) << c.t1 << " " << c.t2;
    EXPECT_TRUE(c.expected->onScreen());
    in.onClose();
  }
}

TEST(HouseAds, TheWallClosesTheInterstitialAndKeepsBannersHiddenUntilItCloses) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  Ad& f = *w.main->adManager->footerAd;
  InterAdMC& in = *w.ads().interAdMC;
  ASSERT_TRUE(w.pumpUntil([&] { return f.is_complete() && in.ad1->is_complete(); }));
  ASSERT_TRUE(w.ads()._start_interAdMC());
  w.ads()._start_houseAppWall();
  EXPECT_FALSE(w.ads()._is_disp_interAdMC());
  EXPECT_TRUE(w.ads()._is_disp_houseAppWall());
  EXPECT_FALSE(f.onScreen());
  HouseAppWall& wall = *w.ads().houseAppWall;
  ASSERT_TRUE(w.pumpUntil([&] { return wall.stat == 2; }));
  EXPECT_TRUE(wall.page->onScreen());
  EXPECT_EQ(wall.page->webView()->title(), "Quillmere app wall");
  EXPECT_FALSE(f.onScreen());
  ASSERT_TRUE(w.tap(wall.layer->child<rt::DisplayObject>("close_btn")));
  EXPECT_FALSE(w.ads()._is_disp_houseAppWall());
  EXPECT_FALSE(wall.page->onScreen());
  EXPECT_TRUE(f.onScreen());
}

TEST(HouseAds, AFullScreenAdStillLoadingAfterThreeSecondsIsGivenUp) {
  AdsWorld w([](dev::DevServer& s) { s.setStall("/app_cm/300x250_disp_ver2.php", true); });
  w.untilStarted("TitleScene");
  Ad& f = *w.main->adManager->footerAd;
  ASSERT_TRUE(w.pumpUntil([&] { return f.is_complete(); }));
  FullScreenHouseAd& z = *w.ads().fullScreenHouseAd;
  w.ads()._start_fullScreenHouseAd();
  EXPECT_TRUE(w.ads()._is_disp_fullScreenHouseAd());
  EXPECT_TRUE(z.layer->child<rt::DisplayObject>("loading").visible());
  EXPECT_FALSE(f.onScreen());
  w.seconds(2.9);
  EXPECT_FALSE(f.onScreen());
  w.seconds(0.2);
  EXPECT_FALSE(w.ads()._is_disp_fullScreenHouseAd());
  EXPECT_EQ(z.layer->x(), -3000);
  EXPECT_EQ(z.stat, 0);  // a later start tries again
  EXPECT_TRUE(f.onScreen());
  w.server.setStall("/app_cm/300x250_disp_ver2.php", false);
}

// A page that loaded before the ad was started shows at once and stays until the player closes it:
// the 3-second time-out is only for a page still on its way.
TEST(HouseAds, AFullScreenAdWhosePageHadLoadedStaysUntilClosed) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  Ad& f = *w.main->adManager->footerAd;
  FullScreenHouseAd& z = *w.ads().fullScreenHouseAd;
  ASSERT_TRUE(w.pumpUntil([&] { return f.is_complete() && z.page->compFlg == 1; }));
  ASSERT_EQ(z.stat, 0);  // loaded, never shown
  w.ads()._start_fullScreenHouseAd();
  EXPECT_EQ(z.stat, 2);
  EXPECT_TRUE(z.page->onScreen());
  w.seconds(30);
  EXPECT_TRUE(w.ads()._is_disp_fullScreenHouseAd());
  EXPECT_TRUE(z.page->onScreen());
  EXPECT_EQ(z.layer->x(), 0);
  EXPECT_FALSE(f.onScreen());
  ASSERT_TRUE(w.tap(z.layer->child<rt::DisplayObject>("haikei.close_btn")));
  EXPECT_FALSE(w.ads()._is_disp_fullScreenHouseAd());
  EXPECT_TRUE(f.onScreen());
}

TEST(HouseAds, FailureTitlesCountAsFailures) {
  for (const char* t :
       {"", " ", "\t\r\n ", "\xE3\x80\x80", " \xC2\xA0 ", "404 Not Found", "Not Found", "ページが見つかりません"})
    EXPECT_TRUE(AdManager::isFailureTitle(t)) << t;
  for (const char* t : {"Quillmere ad fotter", "Our games", "note", " x ", "\xE3\x80\x80广告"})
    EXPECT_FALSE(AdManager::isFailureTitle(t)) << t;
}

TEST(HouseAds, AFullScreenAdThatFailedRestoresTheBannersAtOnce) {
  AdsWorld w([](dev::DevServer& s) { s.setNotFound("/app_cm/300x250_disp_ver2.php", true); });
  w.untilStarted("TitleScene");
  Ad& f = *w.main->adManager->footerAd;
  FullScreenHouseAd& z = *w.ads().fullScreenHouseAd;
  ASSERT_TRUE(w.pumpUntil([&] { return f.is_complete() && z.stat == 9; }));
  w.ads()._start_fullScreenHouseAd();
  EXPECT_FALSE(w.ads()._is_disp_fullScreenHouseAd());
  EXPECT_TRUE(f.onScreen());
}

TEST(Banner, AReloadIntervalUnderThirtySecondsIsRefused) {
  AdsWorld w;
  try {
    Ad bad(*w.main, w.stage(), w.ads(), "http://x/ad", 29, 10, 10);
    FAIL() << "accepted";
  } catch (const rt::ProgrammingError& e) {
    EXPECT_STREQ(e.what(), "AD ERROR: the reload interval must be at least 30 seconds");
  }
  Ad ok(*w.main, w.stage(), w.ads(), "http://x/ad", 30, 10, 10);
  EXPECT_EQ(ok.reload_sec, 30);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// Suspend hides every banner; a resume brings them back and, with its mode on, tries the
// interstitial; a long absence stops the banners and arms the title's house ad again.
TEST(Lifecycle, SuspendAndResumeDriveTheAds) {
  struct Case {
    double awaySeconds;
    bool resumeMode;
    int pushCnt;  // 1: this is the return from the push-permission dialog
    bool footerBack, interstitial, title;
  } cases[] = {
      {10, false, 0, true, false, false},
      {10, true, 0, false, true, false},  // the interstitial covers the banners
      {10, true, 1, false, false, false},
      {900, true, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.awaySeconds);
    AdsWorld w;
    w.untilStarted("TitleScene");
    Ad& f = *w.main->adManager->footerAd;
    InterAdMC& in = *w.ads().interAdMC;
    ASSERT_TRUE(w.pumpUntil([&] { return f.is_complete() && in.ad1->is_complete(); }));
    in.setResumeOn(c.resumeMode);
    w.main->sceneController->pushCnt = c.pushCnt;
    w.ads().fullScreenHouseAdCount = 5;
    w.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
    EXPECT_FALSE(f.onScreen());
    w.clock.advanceWallSeconds(c.awaySeconds);
    w.stage().dispatchLifecycle(rt::Event::ACTIVATE);
    EXPECT_EQ(f.onScreen(), c.footerBack);
    EXPECT_EQ(w.ads()._is_disp_interAdMC(), c.interstitial);
    EXPECT_EQ(w.ads().fullScreenHouseAdCount == 0, c.title);
    if (c.title) {
      EXPECT_EQ(f.StartFlg, 0);
    }
  }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// With the scene-change mode on (the game keeps it off), the scene controller's check shows the
// interstitial at the change that reaches the count, and a change before it shows nothing.
TEST(Interstitial, SceneChangesReachingTheCountShowOne) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  InterAdMC& in = *w.ads().interAdMC;
  ASSERT_TRUE(w.pumpUntil([&] { return in.ad1->is_complete(); }));
  in.setSceneChangeOn(true);
  in.setSceneChangeDispCnt(2);
  in.setSceneChangeDispSec(120);
  w.main->sceneController->toScene("TitleScene");
  w.untilStarted("TitleScene");
  EXPECT_EQ(in.sceneChangeCount, 1);
  EXPECT_FALSE(w.ads()._is_disp_interAdMC());
  w.main->sceneController->toScene("TitleScene");
  ASSERT_TRUE(w.pumpUntil([&] { return w.ads()._is_disp_interAdMC(); }, 5));
  EXPECT_EQ(in.sceneChangeCount, 0);  // a showing starts the count again
  // Above the cover and the new scene.
  EXPECT_EQ(w.main->children().back(), &in.layout());
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST(Interstitial, ASceneChangeAfterTheTimeShowsOne) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  InterAdMC& in = *w.ads().interAdMC;
  ASSERT_TRUE(w.pumpUntil([&] { return in.ad1->is_complete(); }));
  in.setSceneChangeOn(true);
  in.clear();  // the clock starts now, as after a showing
  in.setSceneChangeDispCnt(100);
  in.setSceneChangeDispSec(30);
  w.seconds(25);
  w.main->sceneController->toScene("TitleScene");
  w.untilStarted("TitleScene");
  EXPECT_FALSE(w.ads()._is_disp_interAdMC());
  w.seconds(6);
  w.main->sceneController->toScene("TitleScene");
  ASSERT_TRUE(w.pumpUntil([&] { return w.ads()._is_disp_interAdMC(); }, 5));
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// The research map once ads have passed the check: the footer shows, the wide ad is placed over
// its area (the day's opening talk pauses it), and both stop when the map goes.
TEST(Scenes, TheResearchMapShowsItsAdsAndStopsThemWhenItGoes) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  ASSERT_TRUE(w.pumpUntil([&] { return w.ads().adsApproved(); }));
  w.main->sceneController->toScene("ResearchScene");
  w.untilStarted("ResearchScene");
  Ad& wide = *w.main->adManager->ad_wide;
  Ad& footer = *w.main->adManager->footerAd;
  ASSERT_TRUE(w.pumpUntil([&] { return wide.is_complete() && footer.is_complete(); }));
  EXPECT_TRUE(footer.onScreen());
  // Drawn over the area its marker draws, on its backing, once shown again where it was placed (as
  // the popup stack does when the day's opening talk is over).
  EXPECT_EQ(wide.StartFlg, 0);
  wide._start();
  ASSERT_TRUE(wide.onScreen());
  rt::DisplayObject& area = w.main->sceneController->getStartScene()->child("adWide");
  rt::Rect marked = area.getBounds(nullptr), drawn = wide.webView()->getBounds(nullptr);
  EXPECT_NEAR(drawn.x, marked.x, 0.5);
  EXPECT_NEAR(drawn.y, marked.y, 0.5);
  EXPECT_NEAR(drawn.width, marked.width, 0.5);
  EXPECT_NEAR(drawn.height, marked.height, 0.5);
  rt::Rect backing = w.main->sceneController->getStartScene()->child("adWideBack").getBounds(nullptr);
  EXPECT_NEAR(drawn.y, backing.y, 0.5);
  EXPECT_NEAR(drawn.height, backing.height, 0.5);
  w.main->sceneController->toScene("TitleScene");
  ASSERT_TRUE(w.pumpUntil([&] { return w.main->sceneController->getStartClass() != "ResearchScene"; }));
  EXPECT_EQ(wide.StartFlg, 0);
  EXPECT_FALSE(wide.onScreen());
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// The item-found popup with ads allowed: once it is open the rectangle ad is drawn over the popup's
// own ad area, inside the stage, and closing the popup stops it and the in-feed ad.
TEST(Scenes, TheItemFoundPopupShowsItsAdOverItsAreaAndStopsItOnClosing) {
  AdsWorld w;
  rt::ArtLibrary art{std::string(QM_SOURCE_ASSETS) + "/art"};
  w.library.setImageProvider(&art);  // the spot is hit where its picture is drawn
  w.untilStarted("TitleScene");
  ASSERT_TRUE(w.pumpUntil([&] { return w.ads().adsApproved(); }));
  SharedObjectManager& so = *w.main->soManager;
  so.setDayCount(1);
  so.setRoomStatus(0);
  so.setLockStatus(0);
  so.setDidStartSpeaks(1, true);
  w.main->session.floor = 3;
  w.main->session.room = 1;
  w.main->sceneController->toScene(RoomRequest{3, 1});
  w.untilStarted("RoomScene");
  w.tick(20);
  auto& room = *static_cast<RoomScene*>(w.main->sceneController->getStartScene());
  rt::Point p = room.backImage().child("item1").localToGlobal({40, 0});
  w.stage().pointerDown(p.x, p.y);
  w.stage().pointerUp(p.x, p.y);
  auto& pop = room.child<rt::MovieClip>("getKeyPop");
  for (int i = 0; i < 12 && !pop.visible(); ++i) {
    w.tick(8);
    room.speakFrame().speakTextWrite->textAllWrite();
    if (!w.tap(room.speakFrame().tapTarget())) w.tick(20);
  }
  ASSERT_TRUE(pop.visible());
  Ad& rect = *w.main->adManager->ad_rectan_420;
  ASSERT_TRUE(w.pumpUntil([&] { return rect.onScreen(); }));
  auto& view = room.child<rt::MovieClip>("getKeyPop.getKeyView");
  EXPECT_EQ(view.currentFrame(), 1) << "the layout with the ad area";
  rt::Rect marked = view.child("ad").getBounds(nullptr), drawn = rect.webView()->getBounds(nullptr);
  EXPECT_NEAR(drawn.x, marked.x, 0.5);
  EXPECT_NEAR(drawn.y, marked.y, 0.5);
  EXPECT_NEAR(drawn.width, marked.width, 0.5);
  EXPECT_NEAR(drawn.height, marked.height, 0.5);
  EXPECT_GE(drawn.x, 0);
  EXPECT_LE(drawn.x + drawn.width, 640);
  w.shot("item_found_ad");
  Ad& feed = *w.main->adManager->ad_feed_420;
  feed.StartFlg = 1;  // as if a view had shown it: closing stops it too
  ASSERT_TRUE(w.tap(view.child("closeButton")));
  EXPECT_EQ(rect.StartFlg, 0);
  EXPECT_FALSE(rect.onScreen());
  EXPECT_EQ(feed.StartFlg, 0);
}

// Esc is a tap on the close button of whichever overlay shows; with none, the scene has it.
TEST(Keys, EscapeClosesTheOverlayOnScreen) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  InterAdMC& in = *w.ads().interAdMC;
  ASSERT_TRUE(w.pumpUntil([&] { return in.ad1->is_complete() && w.ads().fullScreenHouseAd->page->compFlg == 1; }));
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<bool()> shown;
  } cases[] = {
      {"interstitial", [&] { w.ads()._start_interAdMC(); }, [&] { return w.ads()._is_disp_interAdMC(); }},
      {"wall", [&] { w.ads()._start_houseAppWall(); }, [&] { return w.ads()._is_disp_houseAppWall(); }},
      {"full-screen", [&] { w.ads()._start_fullScreenHouseAd(); },
       [&] { return w.ads()._is_disp_fullScreenHouseAd(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    ASSERT_TRUE(c.shown());
    w.tick();
    w.stage().keyDown("Escape");
    EXPECT_FALSE(c.shown());
  }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// With the rectangle ad and the footer on show, the way into the next morning is still uncovered.
TEST(Scenes, TheNightsNextButtonStaysClearOfItsAds) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  ASSERT_TRUE(w.pumpUntil([&] { return w.ads().adsApproved(); }));
  w.main->sceneController->toScene("ChangeTimeScene");
  w.untilStarted("ChangeTimeScene");
  Ad& rect = *w.main->adManager->ad_rectan_510;
  Ad& footer = *w.main->adManager->footerAd;
  ASSERT_TRUE(w.pumpUntil([&] { return rect.is_complete() && footer.is_complete(); }));
  w.tick(80);  // the night has passed: the button shows
  rt::DisplayObject& next = w.main->sceneController->getStartScene()->child("nextButton");
  ASSERT_TRUE(next.visible());
  EXPECT_TRUE(rect.onScreen() && footer.onScreen());
  w.shot("night_morning_ads");
  rt::Point p;
  std::string why;
  EXPECT_TRUE(w.stage().findTapPoint(next, p, why)) << why;
}

}  // namespace
}  // namespace qm::test
