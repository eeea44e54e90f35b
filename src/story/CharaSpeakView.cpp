/*
 * Keeps one portrait object per character and emotion and lends them to two slots, chara1 and
 * chara2. startShowView takes the background and the first speaker; startChangeChara puts a new
 * speaker into the slot not in use and swaps the two position numbers. From then on play_loop
 * moves the background one step per call until the slide count runs out. The portraits belong to
 * charaLists_, so a slot must give them up before the lists are destroyed.
 */
#include "story/CharaSpeakView.h"

#include "rules/Pro.h"
#include "runtime/library/Library.h"

namespace qm {

const std::vector<rt::NeededChild>& CharaSpeakView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"chara1", rt::NeededChild::Clip},
      {"chara2", rt::NeededChild::Clip},
  };
  return needs;
}

CharaSpeakView::CharaSpeakView() : MovieClip("CharaSpeakView") {
  for (int c = 1; c <= 6; ++c) portrait(c, 1);
}

CharaSpeakView::~CharaSpeakView() {
  // The slots show portraits they do not own; take them off before the lists go.
  for (int s = 1; s <= 2; ++s) slot(s).removeChildren();
}

const rt::OperationTable& CharaSpeakView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishChangeChara", &CharaSpeakView::finishChangeChara);
    t.add("finishShowView", &CharaSpeakView::finishShowView);
    t.add("finishCloseView", &CharaSpeakView::finishCloseView);
    return t;
  }();
  return table;
}

rt::Sprite& CharaSpeakView::slot(int n) { return child<rt::Sprite>(n == 1 ? "chara1" : "chara2"); }

// The first request for an emotion builds its whole list; later ones look it up. Index 0 stays
// null so that character numbers index directly. Character 6 with emotion 3 gives null, because
// that list has size 6 and its last index is 5.
rt::DisplayObject* CharaSpeakView::portrait(int charaNo, int emoNo) {
  int count = emoNo == 1 ? 6 : 5;
  auto& list = charaLists_[emoNo];
  if (list.empty()) {
    list.resize(size_t(count) + 1);
    for (int c = 1; c <= count; ++c) {
      std::string name = "Chara_" + Pro::NAME_KEY[c] + (emoNo == 1 ? "" : std::to_string(emoNo));
      list[c] = rt::Library::current().instantiate(name);
      list[c]->setScale(PORTRAIT_SCALE);
    }
  }
  if (charaNo < 1 || charaNo >= int(list.size())) return nullptr;
  return list[charaNo].get();
}

void CharaSpeakView::place(int s, int charaNo, int emoNo) {
  rt::DisplayObject* p = portrait(charaNo, emoNo);
  if (!p) p = portrait(charaNo, 1);  // the victim has only her calm portrait
  rt::Sprite& target = slot(s);
  // Walks a copy of the child list, because taking a child off changes the list itself.
  for (rt::DisplayObject* c : std::vector<rt::DisplayObject*>(target.children()))
    if (c != p) target.takeChild(c);
  if (p) target.addChild(p);
}

rt::DisplayObject* CharaSpeakView::charaImage(int s) const {
  auto& sl = const_cast<CharaSpeakView*>(this)->slot(s);
  return sl.numChildren() ? sl.getChildAt(sl.numChildren() - 1) : nullptr;
}

// A number outside 1 to 6 still replaces the background pointer, but shows nothing and drops fn,
// so the caller gets no callback from it.
void CharaSpeakView::startShowView(int charaNo, rt::DisplayObject* back, std::function<void()> fn, int emoNo, int) {
  parentBack = back;
  if (charaNo < 1 || charaNo > 6) return;
  isShow = true;
  finishFunction = std::move(fn);
  currentCharaNo = charaNo;
  lastEmoNo = emoNo;
  place(currentPosNo, charaNo, emoNo);
  gotoAndStop(currentPosNo == 1 ? 2 : 7);
}

void CharaSpeakView::finishShowView() {
  if (finishFunction) finishFunction();
}

void CharaSpeakView::finishCloseView() { gotoAndStop(2); }

void CharaSpeakView::setCharaImage(int charaNo, int emoNo, int) {
  if (charaNo < 1 || charaNo > 6) return;
  if (currentPosNo == 2) gotoAndStop(7);
  currentCharaNo = charaNo;
  lastEmoNo = emoNo;
  place(currentPosNo, charaNo, emoNo);
}

void CharaSpeakView::startChangeChara(int charaNo, int emoNo, int) {
  if (charaNo == currentCharaNo && emoNo == lastEmoNo) return;
  if (charaNo < 1 || charaNo > 6) return;
  // The same speaker with another emotion is swapped in place, with no slide and no pan.
  if (charaNo == currentCharaNo) {
    setCharaImage(charaNo, emoNo);
    return;
  }
  currentCharaNo = charaNo;
  lastEmoNo = emoNo;
  place(nextPosNo, charaNo, emoNo);
  gotoAndPlay("showPos" + std::to_string(nextPosNo));
  std::swap(currentPosNo, nextPosNo);
  isAnimation = true;
  slideLeft_ = SLIDE_FRAMES;
}

// An empty slot, a portrait without a "mouth" clip and a frame number beyond the clip's range are
// all passed over silently.
void CharaSpeakView::setCharaMouth(int mouthNo) {
  rt::DisplayObject* p = charaImage(currentPosNo);
  auto* s = dynamic_cast<rt::Sprite*>(p);
  if (!s) return;
  auto* mouth = dynamic_cast<rt::MovieClip*>(s->getChildByName("mouth"));
  if (mouth && mouthNo >= 1 && mouthNo <= mouth->totalFrames()) mouth->gotoAndStop(mouthNo);
}

void CharaSpeakView::resetPositionAndChara() {
  gotoAndStop(2);
  currentPosNo = 1;
  nextPosNo = 2;
  // 0 matches no valid character, so the next startChangeChara with 1 to 6 takes the sliding path.
  currentCharaNo = 0;
  isAnimation = false;
  slideLeft_ = 0;
}

// The background pans for exactly five frames per change of position, so a change there and back
// leaves it where it started whatever the clip's own timing.
void CharaSpeakView::play_loop() {
  if (!isAnimation) return;
  // currentPosNo was swapped when the slide began, so it names the slot being entered: going to
  // slot 2 moves the background by -20 five times, -100 in all, and going back to slot 1 adds the
  // 100 again.
  if (parentBack) parentBack->setX(parentBack->x() + (currentPosNo == 1 ? SLIDE_STEP : -SLIDE_STEP));
  if (--slideLeft_ <= 0) isAnimation = false;
}

}  // namespace qm
