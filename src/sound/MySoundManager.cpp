/*
 * Each public call resolves a name to a MySound record and forwards to it. The maps own the
 * records, while seList_ and bgmList_ hold plain pointers to the same objects for the calls that
 * touch a whole group. nowBGM names the one current track, so the BGM calls without a name
 * argument act on that record. Envelopes and fades move only when tick() runs.
 */
#include "sound/MySoundManager.h"

#include "runtime/system/Runtime.h"

namespace qm {

MySoundManager::MySoundManager(rt::Audio& music, rt::Audio& effects) : musicAudio_(music), effectsAudio_(effects) {
  if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) {
    runtime_ = runtime;
    frameListener_ = runtime->stage().addFrameListener([this] { tick(); });
  }
}

MySoundManager::~MySoundManager() {
  // runtime_ is only dereferenced while it is still the current runtime, because the pointer may
  // outlive the object it names.
  if (runtime_ && rt::Runtime::currentOrNull() == runtime_) runtime_->stage().removeFrameListener(frameListener_);
}

MySound* MySoundManager::find(const std::map<std::string, std::unique_ptr<MySound>>& registry,
                              const std::string& name) {
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second.get();
}

MySound* MySoundManager::se(const std::string& name) const { return find(mySoundSEArr, name); }
MySound* MySoundManager::bgm(const std::string& name) const { return find(mySoundBGMArr, name); }

void MySoundManager::addSE(const std::string& name, const std::string& soundClass, int startTime, int loops,
                           double volume, bool immediately) {
  // Tested before the record is built, so a duplicate neither loads an asset nor adds a second
  // entry to seList_.
  if (name.empty() || mySoundSEArr.count(name)) return;
  auto record = std::make_unique<MySound>(effectsAudio_, soundClass, startTime, loops, volume);
  if (immediately) record->load();
  // Moving the unique_ptr into the map leaves the record at its address, so this pointer holds for
  // as long as the map keeps the entry.
  seList_.push_back(record.get());
  mySoundSEArr[name] = std::move(record);
}

void MySoundManager::addBGM(const std::string& name, const std::string& soundClass, int startTime, int loops,
                            double volume, bool immediately) {
  if (name.empty() || mySoundBGMArr.count(name)) return;
  auto record = std::make_unique<MySound>(musicAudio_, soundClass, startTime, loops, volume);
  if (immediately) record->load();
  // The end of a fade-out ends the current BGM, exactly as stopBGM() does.
  record->onFadeEnd = [this] { stopBGM(); };
  bgmList_.push_back(record.get());
  mySoundBGMArr[name] = std::move(record);
}

void MySoundManager::startVolSE(const std::string& name, double volume) {
  if (MySound* s = se(name)) s->_start_vol(volume);
}
void MySoundManager::insertVolSE(const std::string& name, int millisecond, double volume) {
  if (MySound* s = se(name)) s->_insert_vol(millisecond, volume);
}
void MySoundManager::endVolSE(const std::string& name, double volume) {
  if (MySound* s = se(name)) s->_end_vol(volume);
}
void MySoundManager::startVolBGM(const std::string& name, double volume) {
  if (MySound* s = bgm(name)) s->_start_vol(volume);
}
void MySoundManager::insertVolBGM(const std::string& name, int millisecond, double volume) {
  if (MySound* s = bgm(name)) s->_insert_vol(millisecond, volume);
}
void MySoundManager::endVolBGM(const std::string& name, double volume) {
  if (MySound* s = bgm(name)) s->_end_vol(volume);
}

void MySoundManager::playBGM(const std::string& name) {
  // The current BGM goes on from where it is, also when suspended or fading out.
  if (name == nowBGM) return;
  // Looked up before anything stops, so an unknown name leaves the current track playing.
  MySound* next = bgm(name);
  if (!next) return;
  // Must come before nowBGM changes, since stopBGM() stops whichever track that name selects.
  stopBGM();
  nowBGM = name;
  next->_play();
}

void MySoundManager::stopBGM() {
  MySound* current = bgm(nowBGM);
  if (!current) return;
  current->_stop();
  nowBGM = "";
}

void MySoundManager::stopFadeBGM(int msec) {
  // The track stays current while it fades: 1000 ms gives 10 steps, and the last one reaches
  // stopBGM() through onFadeEnd.
  if (MySound* current = bgm(nowBGM)) current->_stop_fade(msec);
}

void MySoundManager::suspendBGM() {
  if (MySound* current = bgm(nowBGM)) current->onAppSuspended();
}

void MySoundManager::rePlayBGM() {
  if (MySound* current = bgm(nowBGM)) current->_rePlay();
}

// Idle records are flagged too, so a track started later begins silent.
void MySoundManager::volOffBGM() {
  for (MySound* s : bgmList_) s->setMuted(true);
}
void MySoundManager::volOnBGM() {
  for (MySound* s : bgmList_) s->setMuted(false);
}

void MySoundManager::playSE(const std::string& name) {
  if (MySound* s = se(name)) s->_play();
}

void MySoundManager::stopSE(const std::string& name) {
  if (MySound* s = se(name)) s->_stop();
}

void MySoundManager::stopSEAll() {
  for (MySound* s : seList_) s->_stop();
}

void MySoundManager::suspendSEAll() {
  // Idle effects are skipped because onAppSuspended() marks any record as suspended, and
  // rePlaySEAll() would then start sounds that were not playing.
  for (MySound* s : seList_)
    if (s->playFlg == 1) s->onAppSuspended();
}

void MySoundManager::rePlaySEAll() {
  for (MySound* s : seList_) s->_rePlay();
}

void MySoundManager::volOffSE() {
  for (MySound* s : seList_) s->setMuted(true);
}
void MySoundManager::volOnSE() {
  for (MySound* s : seList_) s->setMuted(false);
}

void MySoundManager::tick() {
  // A flat envelope has loopFlg 0 and needs no steps. A fade ending here calls stopBGM(), which
  // leaves bgmList_ unchanged.
  for (MySound* s : bgmList_)
    if (s->playFlg && ((s->envelopeOn && s->loopFlg) || s->fadeFlg)) s->_loop();
  for (MySound* s : seList_)
    if (s->playFlg && s->envelopeOn && s->loopFlg) s->_loop();
}

}  // namespace qm
