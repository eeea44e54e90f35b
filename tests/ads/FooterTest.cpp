// The footer banner is drawn above the whole game and the stage is never resized for it, so every
// scene that shows it keeps the stage's bottom 100 units free of controls: on a 2:3 window no point
// of a control lies under the footer, where a tap would open the ad instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AdsWorld.h"
#include "rules/Pro.h"
#include "runtime/system/Platform.h"
#include "scenecontrol/SceneController.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"

namespace qm::test {
namespace {

bool shownOnStage(const rt::DisplayObject& o) {
  for (const rt::DisplayObject* p = &o; p; p = p->parent())
    if (!p->visible()) return false;
  return true;
}

// Where a touch on `control` reaches an ad instead: the first such point, or "" when none does. Points
// are probed on a grid over the control's own drawing on the stage. A surface the width of the stage
// (the dialogue frame, a full-screen tap layer) is tapped anywhere: only its middle must be reachable.
std::string adOver(rt::Stage& stage, const rt::DisplayObject& control) {
  rt::Rect b = control.getBounds(nullptr);
  double top = std::max(b.y, 0.0), bottom = std::min(b.y + b.height, double(stage.stageHeight()));
  double left = std::max(b.x, 0.0), right = std::min(b.x + b.width, double(stage.stageWidth()));
  if (bottom <= top || right <= left) return "";
  std::vector<rt::Point> probes;
  if (right - left >= stage.stageWidth() - 40) {
    probes.push_back({(left + right) / 2, (top + bottom) / 2});
  } else {
    constexpr int n = 17;
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) probes.push_back({left + (right - left) * i / n, top + (bottom - top) * j / n});
  }
  auto drawnAt = [&](rt::Point p) {
    if (!control.hitTestPoint(p.x, p.y, true)) return false;
    for (const rt::DisplayObject* o = &control; o; o = o->parent())  // clipped by a scrolling list's mask
      if (const rt::DisplayObject* m = o->mask(); m && !m->hitTestPoint(p.x, p.y, true)) return false;
    return true;
  };
  for (rt::Point p : probes) {
    if (!drawnAt(p)) continue;
    const rt::DisplayObject* t = stage.hitTarget(p);
    if (dynamic_cast<const rt::WebView*>(t))
      return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ") reaches " + t->path();
  }
  return "";
}

// Probes every control of `scene` shown on the stage; answers how many there were.
int expectNoAdOverControls(AdsWorld& w, rt::Sprite& scene) {
  int probed = 0;
  for (auto& rec : w.clicks().myClickArr) {
    rt::DisplayObject* control = rec->obj.get();
    if (!control || !scene.contains(control) || !shownOnStage(*control)) continue;
    ++probed;
    EXPECT_EQ(adOver(w.stage(), *control), "") << control->path();
  }
  return probed;
}

TEST(Footer, EveryControlOfTheScenesThatShowItStaysTappable) {
  struct Case {
    const char* name;
    const char* scene;
    std::function<void(AdsWorld&)> setup;
  } cases[] = {
      {"title", "TitleScene", {}},
      {"opening", "OPScene", {}},
      {"research map", "ResearchScene", {}},
      {"room", "RoomScene",
       [](AdsWorld& w) {
         w.main->session.floor = 1;
         w.main->session.room = 1;
       }},
      {"morning meeting", "RoundScene",
       [](AdsWorld& w) {
         w.main->soManager->setDidStartSpeaks(1, false);
         w.main->session.timeOfDay = TimeStatus::DAY_TIME;
       }},
      {"night meeting", "RoundScene",
       [](AdsWorld& w) {
         w.main->soManager->setDidStartSpeaks(1, true);
         w.main->session.timeOfDay = TimeStatus::NIGHT;
       }},
      {"time change", "ChangeTimeScene", {}},
      {"game over", "GameoverScene", {}},
      {"ending", "ENDScene", {}},
  };
  // A 2:3 screen, and a 9:16 one (640 x 1137): there the bottom-anchored controls move down by
  // ceil(177 / 2) = 89 and the footer, on the display's bottom edge, by 88.
  struct Screen {
    int w, h, footerY;
  } screens[] = {{640, 960, 860}, {1080, 1920, 948}};
  for (const Screen& screen : screens)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(screen.w) + "x" + std::to_string(screen.h));
      rt::DeviceFacts facts;
      facts.screenWidth = screen.w;
      facts.screenHeight = screen.h;
      rt::Platform::current().setFacts(facts);
      struct Restore {
        ~Restore() { rt::Platform::current().setFacts(rt::DeviceFacts{}); }
      } restore;
      AdsWorld w;
      w.untilStarted("TitleScene");
      Ad& footer = *w.main->adManager->footerAd;
      ASSERT_TRUE(w.pumpUntil([&] { return w.ads().adsApproved() && footer.is_complete(); }));
      if (c.setup) c.setup(w);
      if (std::string(c.scene) != "TitleScene") {
        enterByName(*w.main->sceneController, c.scene, w.main->session);
        w.untilStarted(c.scene);
      }
      auto* scene = static_cast<rt::Sprite*>(w.main->sceneController->getStartScene());
      // Look at the scene as it opens and again once its first talk and animations are over (the
      // talk is tapped on through where it shows).
      int probed = 0;
      for (int look = 0; look < 2; ++look) {
        if (look == 1) {
          for (int i = 0; i < 60; ++i) {
            auto* frame = scene->getChildByName("speakFrame");
            if (!frame || !shownOnStage(*frame)) break;
            if (!w.tap(*frame)) break;  // not taking taps now
            w.tick(30);
          }
          w.tick(100);
        } else {
          w.tick(24);
        }
        ASSERT_TRUE(footer.onScreen());
        ASSERT_EQ(footer.webView()->getBounds(nullptr).y, screen.footerY);
        w.shot(std::string("footer_") + c.name + (look ? "_later" : ""));
        probed += expectNoAdOverControls(w, *scene);
      }
      EXPECT_GT(probed, 0);
    }
}

// The popups of the map and the rooms, which open over the footer: the notebook on each of its tabs,
// the settings and the conversation log.
TEST(Footer, ThePopupsOfTheMapAndTheRoomsStayTappable) {
  struct Case {
    const char* scene;
    std::vector<const char*> taps;
  } cases[] = {
      {"ResearchScene", {"noteButton"}},
      {"ResearchScene", {"noteButton", "notePop.noteView.memberTabButton"}},
      {"ResearchScene", {"noteButton", "notePop.noteView.storyTabButton"}},
      {"ResearchScene", {"headerMC.settingButton"}},
      {"ResearchScene", {"headerMC.speakLogButton"}},
      {"RoomScene", {"noteButton", "notePop.noteView.storyTabButton"}},
      {"RoomScene", {"headerMC.settingButton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.taps.back());
    AdsWorld w;
    w.untilStarted("TitleScene");
    Ad& footer = *w.main->adManager->footerAd;
    ASSERT_TRUE(w.pumpUntil([&] { return w.ads().adsApproved() && footer.is_complete(); }));
    w.main->soManager->setDidStartSpeaks(1, true);  // no opening talk on the map
    w.main->session.floor = 1;
    w.main->session.room = 1;
    enterByName(*w.main->sceneController, c.scene, w.main->session);
    w.untilStarted(c.scene);
    w.tick(60);
    auto* scene = static_cast<rt::Sprite*>(w.main->sceneController->getStartScene());
    for (const char* t : c.taps) {
      ASSERT_TRUE(w.tap(scene->child(t))) << t;
      w.tick(40);  // the popup has opened
    }
    ASSERT_TRUE(footer.onScreen());
    w.shot(std::string("footer_") + c.scene + "_" + std::to_string(c.taps.size()) + "_" + c.taps.back());
    EXPECT_GT(expectNoAdOverControls(w, *scene), 1);
  }
}

}  // namespace
}  // namespace qm::test
