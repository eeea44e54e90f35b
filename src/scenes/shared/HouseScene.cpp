/*
 * Looks up the shared views once at construction, ticks them on request and opens the settings and
 * the log as popups from the header's listeners. The derived scene sets popupView_, which starts
 * as null and is dereferenced both by those listeners and by _remove. Parking keeps the listeners
 * and the views, so coming back needs no wiring.
 */
#include "scenes/shared/HouseScene.h"

#include "ads/AdManager.h"
#include "scenes/shared/Header.h"
#include "sound/SoundMaster.h"
#include "story/LogView.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "views/NoteView.h"
#include "views/SettingView.h"

namespace qm {

// `music` is kept as a pointer, not copied, so the string has to outlive the scene; a literal
// does.
HouseScene::HouseScene(const Services& services, std::string typeName, const std::string& symbol, const char* music)
    : IFScene(std::move(typeName), symbol), services_(services), music_(music) {
  logView_ = &child<LogView>("logPop.logView");
  noteView_ = &child<NoteView>("notePop.noteView");
  header_ = &child<Header>("headerMC");
}

void HouseScene::tickSharedViews() {
  logView_->play_loop();
  noteView_->play_loop();
}

void HouseScene::wireHeaderButtons(bool settingsClick) {
  MyClickManager& clicks = services_.clicks;
  clicks.addEventListener(&child("headerMC.myAppButton"),
                          [this](rt::PointerEvent&) { services_.ads._start_houseAppWall(); });
  clicks.addEventListener(&child("headerMC.settingButton"), [this, settingsClick](rt::PointerEvent&) {
    if (settingsClick) services_.sound.playSE("click");
    popupView_->pushNewView(&child<rt::MovieClip>("settingPop"));
    child<SettingView>("settingPop").showSettingView();
  });
  clicks.addEventListener(&child("headerMC.speakLogButton"), [this](rt::PointerEvent&) {
    services_.sound.playSE("click");
    popupView_->pushNewView(&child<rt::MovieClip>("logPop"));
    child<LogView>("logPop.logView").showLogView();
  });
}

// The header's listeners capture `this`, so they have to be gone before the scene is destroyed.
void HouseScene::_remove() {
  services_.ads._adStopAll();
  services_.sound.stopBGM();
  unsubscribePlayLoop();
  services_.clicks.removeEventListenerAll(this);
  popupView_->_remove();
  logView_->_remove();
}

void HouseScene::onParked() {
  services_.ads._adStopAll();
  services_.sound.stopBGM();
}

void HouseScene::onReturned() {
  services_.ads.footerAd->_start();
  services_.sound.playBGM(music_);
}

}  // namespace qm
