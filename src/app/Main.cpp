#include "app/Main.h"

#include "app/MainShori.h"
#include "runtime/audio/OpenAudio.h"
#include "runtime/display/Errors.h"
#include "runtime/system/Runtime.h"
#include "scenecontrol/PlaceholderScene.h"
#include "scenes/gameover/GameoverScene.h"
#include "scenes/opening/OPScene.h"
#include "scenes/round/RoundScene.h"
#include "scenes/research/ResearchScene.h"
#include "scenes/room/RoomScene.h"
#include "scenes/timechange/ChangeTimeScene.h"
#include "scenes/title/TitleScene.h"

namespace qm {

Main* Main::instance_ = nullptr;

const char* const Main::kSceneTypes[8] = {"TitleScene", "GameoverScene",   "RoundScene", "ResearchScene",
                                          "RoomScene",  "ChangeTimeScene", "OPScene",    "ENDScene"};

Main::Main(const MainSettings& settings) {
  domain = settings.domain;
  push_domain = settings.push_domain;
  setName("main");
  // The store opens (and repairs a damaged save) before anything else runs.
  so = &MyFileObject::getLocal(appPrefix);
  push_app_id = "qp-" + appPrefix;
  if (instance_) return;
  instance_ = this;

  MainShori::_constract(*this);

  rt::Stage& stage = rt::Runtime::current().stage();
  activateId_ = stage.addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) {
    if (chudanFlg != 0) MainShori::_active(*this);
  });
  deactivateId_ = stage.addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) { MainShori::_chudan(*this); });
  exitingId_ = stage.addEventListener(rt::Event::EXITING, [this](rt::Event&) { MainShori::_exit(*this); });

  sceneController = std::make_unique<SceneController>(*this, fps, nullptr, so);
  sceneController->set_fps_ok_per(80);
  sceneController->set_fps_ok_sec(1);
  // Scenes whose screens are still to come stand in as placeholders that show their name.
  for (const char* type : kSceneTypes) {
    std::string name = type;
    if (name == TitleScene::kTypeName) {
      sceneController->registScence<TitleScene>();
    } else if (name == OPScene::kTypeName) {
      sceneController->registScence<OPScene>();
    } else if (name == GameoverScene::kTypeName) {
      sceneController->registScence<GameoverScene>();
    } else if (name == ChangeTimeScene::kTypeName) {
      sceneController->registScence<ChangeTimeScene>();
    } else if (name == RoundScene::kTypeName) {
      sceneController->registScence<RoundScene>();
    } else if (name == ResearchScene::kTypeName) {
      sceneController->registScence<ResearchScene>();
    } else if (name == RoomScene::kTypeName) {
      sceneController->registScence<RoomScene>();
    } else {
      sceneController->registScence({name, [name] { return std::make_unique<PlaceholderScene>(name); }});
    }
  }

  myClickManager = std::make_unique<MyClickManager>(-0.3);

  soManager = std::make_unique<SharedObjectManager>(*so);
  pro = std::make_unique<Pro>(settings.story, soManager.get());

  audio = rt::openAudio(rt::Runtime::current(), rt::AudioSettings{settings.assetsDir, settings.silentAudio});
  soundMaster = std::make_unique<SoundMaster>(*audio, int(so->data.intOf("soundNg")));

  if (so->data.intOf("ini") == 0) {
    so->data.set("ini", Value(1));
    so->data.set("op", Value(0));
    so->data.set("ed", Value(0));
    so->data.set("review", Value(0));
    so->data.set("soundNg", Value(0));
    soManager->_ini();
    so->flush();
  }

  keyboard = std::make_unique<KeyboardShortcuts>(rt::Runtime::current().stage(), *sceneController);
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
  }
  saveNotices.reset();
  keyboard.reset();
  releaseServices();
  instance_ = nullptr;
}

GameServices& game() {
  Main* main = Main::getInstance();
  if (!main) throw rt::ProgrammingError("game(): no root is running (build Main before any scene or view)");
  return *main;
}

}  // namespace qm
