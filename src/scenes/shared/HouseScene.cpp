#include "scenes/shared/HouseScene.h"

#include "ads/AdManager.h"
#include "game/Services.h"
#include "scenes/shared/Header.h"
#include "sound/SoundMaster.h"
#include "story/LogView.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "views/NoteView.h"
#include "views/SettingView.h"

namespace qm {

HouseScene::HouseScene(std::string typeName, const std::string& symbol, const char* music)
    : IFScene(std::move(typeName), symbol), music_(music) {
  logView_ = &child<LogView>("logPop.logView");
  noteView_ = &child<NoteView>("notePop.noteView");
  header_ = &child<Header>("headerMC");
}

void HouseScene::tickSharedViews() {
  logView_->play_loop();
  noteView_->play_loop();
}

void HouseScene::wireHeaderButtons(bool settingsClick) {
  MyClickManager& clicks = *game().myClickManager;
  clicks.addEventListener(&child("headerMC.myAppButton"),
                          [](rt::PointerEvent&) { game().adManager->_start_houseAppWall(); });
  clicks.addEventListener(&child("headerMC.settingButton"), [this, settingsClick](rt::PointerEvent&) {
    if (settingsClick) game().soundMaster->playSE("click");
    popupView_->pushNewView(&child<rt::MovieClip>("settingPop"));
    child<SettingView>("settingPop").showSettingView();
  });
  clicks.addEventListener(&child("headerMC.speakLogButton"), [this](rt::PointerEvent&) {
    game().soundMaster->playSE("click");
    popupView_->pushNewView(&child<rt::MovieClip>("logPop"));
    child<LogView>("logPop.logView").showLogView();
  });
}

void HouseScene::_remove() {
  game().adManager->_adStopAll();
  game().soundMaster->stopBGM();
  unsubscribePlayLoop();
  game().myClickManager->removeEventListenerAll(this);
  popupView_->_remove();
  logView_->_remove();
}

void HouseScene::onParked() {
  game().adManager->_adStopAll();
  game().soundMaster->stopBGM();
}

void HouseScene::onReturned() {
  game().adManager->footerAd->_start();
  game().soundMaster->playBGM(music_);
}

}  // namespace qm
