#include "app/Main.h"

#include "app/AppLifecycle.h"
#include "runtime/audio/OpenAudio.h"
#include "runtime/display/Errors.h"
#include "runtime/speech/OpenSpeech.h"
#include "runtime/system/FileRead.h"
#include "runtime/system/Platform.h"
#include "runtime/system/Runtime.h"
#include "scenetable/SceneTable.h"
#include "store/ReadLines.h"
#include "store/ReaderSettings.h"

namespace qm {

Main* Main::instance_ = nullptr;

Main::Main(const MainSettings& settings) {
  domain = settings.domain;
  push_domain = settings.push_domain;
  setName("main");
  // The store opens (and repairs a damaged save) before anything else runs.
  so = &MyFileObject::getLocal(appPrefix);
  push_app_id = "qp-" + appPrefix;
  if (instance_) return;
  myDB = std::make_unique<MyDB>();
  if (!settings.assetsDir.empty()) {
    // The push registration reads the environment from the shipped descriptor.
    rt::ReadResult xml = rt::readRegularFile(settings.assetsDir + "/app.xml", 64 * 1024, "application descriptor");
    if (xml.state == rt::ReadResult::State::Read) rt::Platform::current().setApplicationDescriptor(xml.bytes);
  }
  instance_ = this;

  AppLifecycle::startUp(*this);

  rt::Stage& stage = rt::Runtime::current().stage();
  activateId_ = stage.addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) {
    holdOnceShown_ = false;
    if (suspendedFlag == 0) return;
    // Under a menu that holds the game still, the game resumes when the menu closes, not beneath it;
    // a long absence still returns to the title at once, the menus closed.
    if (keyboard && keyboard->menuHoldsGame()) {
      if (!AppLifecycle::awayLong(*this)) {
        resumeAfterMenu_ = true;
        return;
      }
      keyboard->closeMenus();
    }
    AppLifecycle::onAppResumed(*this);
  });
  deactivateId_ = stage.addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) {
    AppLifecycle::onAppSuspended(*this);
    // A window that opens without the focus would stand still on the cover before the first scene:
    // its frames go on until the scene has started, and only then does the game hold still.
    if (!firstSceneStarted()) {
      holdOnceShown_ = true;
      rt::Runtime::current().stage().setFrameRate(fps);
    }
  });
  firstSceneWatch_ = stage.addFrameListener([this] {
    if (!firstSceneStarted()) return;
    rt::Runtime::current().stage().removeFrameListener(firstSceneWatch_);
    firstSceneWatch_ = 0;
    if (!holdOnceShown_ || suspendedFlag == 0) return;
    holdOnceShown_ = false;
    // What the suspend stilled before the scene existed: its music, and the scene itself.
    soundMaster->suspendBGM();
    soundMaster->suspendSEAll();
    sceneController->onAppSuspended();
    rt::Runtime::current().stage().setFrameRate(0);
  });
  exitingId_ = stage.addEventListener(rt::Event::EXITING, [this](rt::Event&) { AppLifecycle::_exit(*this); });

  // The click registry first: the interstitial registers its close button with it.
  myClickManager = std::make_unique<MyClickManager>(-0.3);

  adManager =
      std::make_unique<AdManager>(*this, domain, appID, appPrefix, vNo, &MyFileObject::getLocal("ng_ad_string"));
  adManager->useFullScreenHouseAd();
  adManager->useHouseAppWall("JishaHikei", "JishaCloseBtn", "JishaTitle");
  adManager->useInterAdMC();
  InterAdMC& inter = *adManager->interAdMC;
  inter.setSceneChangeDispCnt(6);
  inter.setSceneChangeDispSec(120);
  inter.setIdleDispSec(60);
  // Read before the first-run keys are written: a first launch counts as 0.
  bool opSeen = so->data.intOf("op") == 1;
  inter.setSceneChangeOn(false);
  inter.setIdleOn(opSeen);
  inter.setResumeOn(opSeen);
  adManager->footerAd = adManager->addFooter();
  adManager->ad_rectan_600 = adManager->addRectangle(600);
  adManager->ad_rectan_510 = adManager->addRectangle(510);
  adManager->ad_rectan_420 = adManager->addRectangle(420);
  adManager->ad_icon = adManager->addIcon(100, "00FF00");
  adManager->ad_feed_420 = adManager->addInFeed(420, 100, "342713", "ffffff");
  adManager->ad_feed_470 = adManager->addInFeed(470, 100, "000000", "ffffff");
  adManager->ad_wide = adManager->addNativeWide(160, "000000", "FFFFFF");

  sceneController = std::make_unique<SceneController>(*this, fps, adManager.get(), so);
  sceneController->pushRegistration = [this] {
    push = std::make_unique<GtPushIOS>(push_app_id, push_client_id, push_domain);
    push->_register();
    ++adManager->fullScreenHouseAdCount;  // the title does not also show the house full-screen ad this time
  };
  sceneController->set_fps_ok_per(80);
  sceneController->set_fps_ok_sec(1);
  for (const SceneRow& row : sceneTable()) sceneController->registerScene(row.type);

  myTW = std::make_unique<MyTweet>(domain, appName, appPrefix);

  soManager = std::make_unique<SharedObjectManager>(*so);
  pro = std::make_unique<Pro>(settings.story, soManager.get());

  audio = rt::openAudio(rt::Runtime::current(), rt::AudioSettings{settings.assetsDir, settings.silentAudio});
  soundMaster = std::make_unique<SoundMaster>(*audio, int(so->data.intOf("soundNg")));
  readerSettings = std::make_unique<ReaderSettings>(*so);
  readLines = std::make_unique<ReadLines>(*so);
  soundMaster->setMusicVolume(readerSettings->musicVolume() / 100.0);
  soundMaster->setEffectsVolume(readerSettings->effectsVolume() / 100.0);
  volumeWatch_ = readerSettings->subscribe([this](ReaderSettings::Setting s) {
    if (s == ReaderSettings::Setting::MusicVolume) soundMaster->setMusicVolume(readerSettings->musicVolume() / 100.0);
    if (s == ReaderSettings::Setting::EffectsVolume)
      soundMaster->setEffectsVolume(readerSettings->effectsVolume() / 100.0);
  });

  if (so->data.intOf("ini") == 0) {
    so->data.set("ini", Value(1));
    so->data.set("op", Value(0));
    so->data.set("ed", Value(0));
    so->data.set("review", Value(0));
    so->data.set("soundNg", Value(0));
    soManager->_ini();
    so->flush();
  }

  if (so->data.intOf("install") == 0) {
    bool iOS = rt::Platform::current().deviceFacts().maker.find("iOS") != std::string::npos;
    myDB->_install(domain, appPrefix, *so, iOS ? 1 : 2);
  }

  // Full screen is one state: the player's key changes the setting, the settings page the window.
  rt::Platform& platform = rt::Platform::current();
  platform.onFullScreenChange = [this](bool on) { readerSettings->setFullScreen(on); };
  fullScreenWatch_ = readerSettings->subscribe([this](ReaderSettings::Setting s) {
    if (s == ReaderSettings::Setting::FullScreen) rt::Platform::current().setFullScreen(readerSettings->fullScreen());
  });
  // A window opened full screen by the command line says so on the page too.
  if (platform.fullScreen() && !readerSettings->fullScreen()) readerSettings->setFullScreen(true);

  keyboard = std::make_unique<KeyboardShortcuts>(rt::Runtime::current().stage(), *sceneController, adManager.get(),
                                                 myClickManager.get(),
                                                 rt::openSpeech(*audio, rt::Runtime::current(), settings.silentAudio));
  keyboard->onMenusClosed = [this] {
    if (!resumeAfterMenu_ || suspendedFlag == 0) return;
    resumeAfterMenu_ = false;
    AppLifecycle::onResumeAfterMenu(*this);
  };
  pilot = std::make_unique<TalkPilot>(rt::Runtime::current().stage(), *sceneController, *readerSettings);
  saveNotices = std::make_unique<SaveTroubleNotices>(*so, *this, *myClickManager, rt::Runtime::current().stage());

  sceneController->onetime_set_fps_ok_per(60);
  sceneController->onetime_set_fps_ok_sec(0.1);
  sceneController->toScene("TitleScene");
}

Main::~Main() {
  if (instance_ != this) return;
  if (rt::Runtime* r = rt::Runtime::currentOrNull()) {
    r->stage().removeEventListener(activateId_);
    r->stage().removeEventListener(deactivateId_);
    r->stage().removeEventListener(exitingId_);
    if (firstSceneWatch_) r->stage().removeFrameListener(firstSceneWatch_);
  }
  rt::Platform::current().onFullScreenChange = nullptr;
  saveNotices.reset();
  pilot.reset();
  keyboard.reset();
  releaseServices();
  if (rt::DisplayObject* layer = webLayer_.get(); layer && layer->parent()) layer->parent()->takeChild(layer).reset();
  instance_ = nullptr;
}

bool Main::firstSceneStarted() const {
  return firstSceneWatch_ == 0 ||
         (sceneController && !sceneController->getStartClass().empty() && !sceneController->changing());
}

rt::Sprite& Main::adViewStage() {
  // Web views draw above the whole game: a layer of the stage's own, after the root.
  if (auto* layer = static_cast<rt::Sprite*>(webLayer_.get())) return *layer;
  auto layer = std::make_unique<rt::Sprite>();
  layer->setName("webViews");
  webLayer_ = rt::Runtime::current().stage().addChild(std::move(layer))->weak();
  return *static_cast<rt::Sprite*>(webLayer_.get());
}

void Main::onStageChanged(rt::Stage* stage) {
  // A layer made before the root joined the stage would lie under it. Adding it again moves it to
  // the end: [webViews, main] becomes [main, webViews].
  if (stage && webLayer_.get() && webLayer_.get()->parent() == stage) stage->addChild(webLayer_.get());
}

void Main::call_fullScreenHouseAd_ng() {
  if (adManager) adManager->_adActiveAll();
}
void Main::call_fullScreenHouseAd_stop(int) {
  if (adManager) adManager->_adActiveAll();
}
void Main::call_houseAppWall_stop(int) {
  if (adManager) adManager->_adActiveAll();
}
void Main::adPauseMusic() {
  if (soundMaster) soundMaster->suspendBGM();
}
void Main::adResumeMusic() {
  if (soundMaster) soundMaster->rePlayBGM();
}
std::string Main::adInterText(int n) const {
  return pro && n >= 0 && n < int(pro->interText.size()) ? pro->interText[size_t(n)] : std::string();
}

GameServices& game() {
  Main* main = Main::getInstance();
  if (!main) throw rt::ProgrammingError("game(): no root is running (build Main before any scene or view)");
  return *main;
}

}  // namespace qm
