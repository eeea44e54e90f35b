/*
 * Shows what the player has reached and replays it on a tap. _ini() registers one handler per
 * button and stores a number on it as its key; setStoryArchive() builds a new scroller and sets
 * each entry's frame, text and clickability from the store. A tap reads the key back and turns it
 * into a scene request for SceneController. play_loop() drives the scroller, which exists only
 * between setStoryArchive() and _remove().
 */
#include "views/StoryArchive.h"

#include "rules/Pro.h"
#include "runtime/display/TextField.h"
#include "runtime/system/DebugLog.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"
#include "views/NumberedChildren.h"

namespace qm {

namespace {
std::string n(int i) { return std::to_string(i); }
// Gives the fallback when the entry is absent or not a number, so a short result array still
// yields a figure.
int intAt(const Array& a, uint32_t i, int fallback) {
  const Value* v = a.at(i);
  return v && v->isNumber() ? int(v->asInt()) : fallback;
}
}  // namespace

const std::vector<rt::NeededChild>& StoryArchive::neededChildren() {
  static const std::vector<rt::NeededChild> needs = [] {
    std::vector<rt::NeededChild> v = {
        {"container", rt::NeededChild::Clip},
        {"storyMask"},
        {"sideBar"},
        {"sideCurcle"},
        {"container.openingButton"},
        {"container.endingButton1", rt::NeededChild::Clip},
        {"container.endingButton2", rt::NeededChild::Clip},
    };
    for (int k = 1; k <= BADEND_COUNT; ++k) {
      v.push_back({numberedChild("container.badendButton", k), rt::NeededChild::Clip});
      v.push_back({numberedChild("container.badendButton", k, ".titleText"), rt::NeededChild::Text});
    }
    // Day rows run from 1 to MAX_DAYS - 1; the last day has none. The other day loops keep the
    // same bound.
    for (int d = 1; d < Pro::MAX_DAYS; ++d) {
      v.push_back({numberedChild("container.epilogueButton", d)});
      v.push_back({numberedChild("container.suceedPer", d), rt::NeededChild::Text});
      v.push_back({numberedChild("container.suspicionPer", d), rt::NeededChild::Text});
      v.push_back({numberedChild("container.scoreStamp", d), rt::NeededChild::Clip});
    }
    return v;
  }();
  return needs;
}

StoryArchive::StoryArchive(const Services& services) : Base_pop("StoryAria"), services_(services) {
  // Taken before any scrolling has moved the container, so that setStoryArchive() can return it to
  // its starting place.
  container_def_Y = container().y();
  setVisible(true);  // the notebook's tabs show and hide it
}

StoryArchive::~StoryArchive() = default;

void StoryArchive::_ini() {
  MyClickManager& clicks = services_.clicks;
  auto& c = container();
  clicks.addEventListener(&c.child("openingButton"), [this](rt::PointerEvent&) { onOpeningButton(); });
  for (int e = 1; e <= 2; ++e) {
    auto* b = &c.child<rt::MovieClip>("endingButton" + n(e));
    // The key is set on the button, so the button and not a child such as its title must be what
    // the tap lands on.
    b->setMouseChildren(false);
    clicks.addEventListener(b, [this, &clicks](rt::PointerEvent& ev) { onEndingButton(clicks.getKey(ev)); });
    clicks.setKey(b, e);
  }
  for (int k = 1; k <= BADEND_COUNT; ++k) {
    auto* b = &c.child<rt::MovieClip>("badendButton" + n(k));
    b->setMouseChildren(false);
    clicks.addEventListener(b, [this, &clicks](rt::PointerEvent& ev) { onBadEndButton(clicks.getKey(ev)); });
    clicks.setKey(b, k);
  }
  int today = services_.store.getDayCount();
  for (int d = 1; d < Pro::MAX_DAYS; ++d) {
    auto* b = &c.child("epilogueButton" + n(d));
    clicks.addEventListener(b, [this, &clicks](rt::PointerEvent& ev) { onEpButton(clicks.getKey(ev)); });
    clicks.setKey(b, d);
    // With a day count of 3, the talks of days 1 to 3 can be tapped, and from day 4 on they are
    // transparent and take no click. Alpha is used here because the scroller controls visibility.
    if (d > today) {
      b->setAlpha(0);
      clicks.setClickFlg(b, false);
    }
  }
}

void StoryArchive::setStoryArchive() {
  MyClickManager& clicks = services_.clicks;
  SharedObjectManager& so = services_.store;
  auto& c = container();
  // The old scroller lets go of the container before the container is moved back and given to a
  // new one.
  if (scrollView) scrollView->_remove();
  c.setY(container_def_Y);
  c.setMask(&child("storyMask"));
  scrollView = std::make_unique<MyScroll>(&c);
  scrollView->toUseDepthMeter(clicks, &child("sideCurcle"), &child("sideBar"));
  scrollView->_start();

  for (int e = 1; e <= 2; ++e) {
    auto& b = c.child<rt::MovieClip>("endingButton" + n(e));
    bool reached = so.getGettingEnd(e);
    b.gotoAndStop(reached ? 2 : 1);
    clicks.setClickFlg(&b, reached);
  }
  const auto& story = services_.rules.firstStoryObject;
  for (int k = 1; k <= BADEND_COUNT; ++k) {
    auto& b = c.child<rt::MovieClip>("badendButton" + n(k));
    bool reached = so.getGettingBadend(k);
    b.gotoAndStop(reached ? 2 : 1);
    clicks.setClickFlg(&b, reached);
    std::string title;
    // Bad end 5 is day (5 - 1) / 3 + 1 = 2 and number 5 % 3 = 2, so its title is at
    // /Round/2/End/2/Name.
    nlohmann::json::json_pointer name("/Round/" + n(badendDay(k)) + "/End/" + n(badendNumber(k)) + "/Name");
    // contains() comes before the lookup and is_string() before get(), which throws on another
    // type. A story without the title thus leaves the text empty and writes a log line.
    if (reached && story && story->contains(name) && (*story)[name].is_string()) {
      title = (*story)[name].get<std::string>();
    } else if (reached) {
      rt::DebugLog::write("archive: bad end " + n(k) + " has no title in the story (" + name.to_string() + ")");
    }
    // Set for unreached ends too, which clears whatever text the field held.
    b.child<rt::TextField>("titleText").setText(title);
  }
  for (int d = 1; d < Pro::MAX_DAYS; ++d) {
    auto& succeed = c.child<rt::TextField>("suceedPer" + n(d));
    auto& suspicion = c.child<rt::TextField>("suspicionPer" + n(d));
    auto& stamp = c.child<rt::MovieClip>("scoreStamp" + n(d));
    if (so.getClearDay(d)) {
      Array result = so.getResultInfo(d);
      // A missing figure counts as the worst result: 0 for the first, 100 for the second.
      int s = intAt(result, 0, 0), p = intAt(result, 1, 100);
      succeed.setText(n(s) + "%");
      suspicion.setText(n(p) + "%");
      // A won day shows its stamp (by alpha: the scroller's hiding pass owns the rows' visibility).
      stamp.gotoAndStop(Pro::getScoreStamp(s, p));
      stamp.setAlpha(1);
    } else {
      succeed.setText("---%");
      suspicion.setText("---%");
      stamp.setAlpha(0);
    }
  }
}

void StoryArchive::play_loop() {
  // There is no scroller before the first setStoryArchive() or after _remove().
  if (scrollView) scrollView->play_loop();
}

void StoryArchive::onOpeningButton() {
  services_.sound.playSE("click");
  services_.scenes.addScene("OPScene");
  services_.sound.stopBGM();
}

void StoryArchive::onEndingButton(int key) { services_.scenes.addScene(EndingRequest::endingNo(key)); }

void StoryArchive::onBadEndButton(int key) {
  // Key 15 gives day 14 / 3 + 1 = 5 and, since 15 divides by 3, number 3.
  services_.scenes.addScene(EndingRequest::badEndOf(badendDay(key), badendNumber(key)));
}

void StoryArchive::onEpButton(int key) { services_.scenes.addScene(MeetingRequest::replayOf(key)); }

// The scroller is stopped and destroyed before the base class removes the view whose container it
// works on.
void StoryArchive::_remove() {
  if (scrollView) scrollView->_remove();
  scrollView.reset();
  Base_pop::_remove();
}

}  // namespace qm
