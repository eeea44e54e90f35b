#include "app/AppLifecycle.h"

#include "app/Main.h"
#include "runtime/system/Platform.h"
#include "runtime/system/Runtime.h"

namespace qm {

namespace {
int64_t nowSeconds() { return rt::Runtime::current().clock().epochSeconds(); }
}  // namespace

AppLifecycle::DisplaySize AppLifecycle::adaptDisplay(int screenWidth, int screenHeight, const std::string& osName) {
  DisplaySize d{Main::stageWidth, Main::stageHeight};
  if (osName.find("Windows") != std::string::npos || screenWidth <= 0 || screenHeight <= 0) return d;
  // Compare height/width with 960/640 exactly, in integers.
  long long lhs = 1LL * screenHeight * Main::stageWidth, rhs = 1LL * Main::stageHeight * screenWidth;
  if (lhs < rhs)
    d.width = int(double(screenWidth) / double(screenHeight) * Main::stageHeight);
  else if (lhs > rhs)
    d.height = int(double(screenHeight) / double(screenWidth) * Main::stageWidth);
  return d;
}

void AppLifecycle::startUp(Main& main) {
  rt::Runtime& runtime = rt::Runtime::current();
  rt::Platform& platform = rt::Platform::current();
  main.fps = int(runtime.stage().frameRate());
  platform.setKeepAwake(true);
  rt::DeviceFacts facts = platform.deviceFacts();
  DisplaySize d = adaptDisplay(facts.screenWidth, facts.screenHeight, facts.osName);
  main.displayWidth = d.width;
  main.displayHeight = d.height;
  if (facts.maker.find("iOS") != std::string::npos)
    main.tracking = std::make_unique<Nex8Tracking>(main.appID, main.domain);
}

void AppLifecycle::onAppSuspended(Main& main) {
  main.suspendedFlag = 1;
  main.adManager->_adSuspendAll();
  main.soundMaster->suspendBGM();
  main.soundMaster->suspendSEAll();
  main.sceneController->onAppSuspended();
  main.so->data.set("lastAppData", Value(nowSeconds()));
  main.so->flush();  // a failed save here is not fatal: the next save writes everything again
  // No frame may come after this one (the system may end a suspended game): told now or next start.
  if (main.saveNotices) main.saveNotices->leaving();
  rt::Stage& stage = rt::Runtime::current().stage();
  // A second suspend without a resume between must not save the stopped rate as the one to restore.
  if (stage.frameRate() > 0) main.fps = int(stage.frameRate());
  stage.setFrameRate(0);
}

bool AppLifecycle::awayLong(Main& main, int64_t titleAfterSeconds) {
  int64_t last = main.so->data.intOf("lastAppData");
  // Compared without subtracting the saved time, which a damaged save may hold at any extreme.
  return last != 0 && last <= nowSeconds() - titleAfterSeconds;
}

void AppLifecycle::onResumeAfterMenu(Main& main) { onAppResumed(main, INT64_MAX / 2); }

void AppLifecycle::onAppResumed(Main& main, int64_t titleAfterSeconds) {
  main.suspendedFlag = 0;
  rt::Runtime::current().stage().setFrameRate(main.fps);
  if (awayLong(main, titleAfterSeconds)) {
    // A long absence: back to the title; the saved game is untouched.
    main.adManager->interAdMC->clear();
    main.soundMaster->stopBGM();
    main.soundMaster->stopSEAll();
    main.adManager->_adStopAll();
    main.adManager->fullScreenHouseAdCount = 0;  // the title shows the house full-screen ad again
    main.sceneController->toScene("TitleScene");
    return;
  }
  main.soundMaster->rePlayBGM();
  main.soundMaster->rePlaySEAll();
  main.sceneController->onAppResumed();
  if (main.sceneController->pushCnt > 0) {
    // The return from the system's push-permission dialog, not a resume for advertising.
    main.sceneController->pushCnt = 0;
    return;
  }
  AdManager& ads = *main.adManager;
  if (!ads._is_disp_fullScreenHouseAd() && !ads._is_disp_houseAppWall() && !ads._is_disp_interAdMC())
    ads._adActiveAll();
  if (!ads._is_disp_fullScreenHouseAd() && ads.interAdMC->getResumeOn()) ads._start_interAdMC();
}

void AppLifecycle::_exit(Main& main) {
  main.so->data.set("lastAppData", Value(nowSeconds()));
  main.so->flush();
  if (main.saveNotices) main.saveNotices->leaving();
  rt::Platform::current().requestExit(0);
}

}  // namespace qm
