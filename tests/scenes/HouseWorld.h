// The research map and the rooms on the fixture story: a running root with the generated sounds, the
// story loaded, and the saved day, progress rows and items set before a scene is entered. Taps go
// through the pointer path, as a player's do.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "../common/GameWorld.h"
#include "rules/Pro.h"
#include "runtime/render/ArtLibrary.h"
#include "runtime/render/Framebuffer.h"
#include "runtime/render/Renderer.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "story/SpeakFrame.h"
#include "story/StoryFile.h"
#include "ui/PopupView.h"

namespace qm::test {

struct HouseWorld {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  rt::ArtLibrary art{std::string(QM_SOURCE_ASSETS) + "/art"};
  nlohmann::json story;

  HouseWorld() {
    w.library.setImageProvider(&art);  // pictures drawn, so hit tests meet their opaque pixels
    std::shared_ptr<const nlohmann::json> s;
    rt::Status st = StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", s);
    EXPECT_TRUE(st.ok()) << st.message();
    story = *s;
    useStory();
  }
  // Puts `story` (changed by a test, or as loaded) in play.
  void useStory() { w.main->pro->firstStoryObject = std::make_shared<const nlohmann::json>(story); }

  SceneController& sc() { return *w.main->sceneController; }
  SharedObjectManager& so() { return *w.main->soManager; }
  Pro& pro() { return *w.main->pro; }
  SessionState& session() { return w.main->session; }
  // The day and both progress rows; the day's opening talk marked as played unless asked for.
  void setDay(int day, int row, bool openingPlayed = true) {
    so().setDayCount(day);
    so().setRoomStatus(row);
    so().setLockStatus(row);
    so().setDidStartSpeaks(day, openingPlayed);
  }
  void hold(std::initializer_list<int> items) {
    for (int n : items) so().setItemInItemList(n, true);
  }
  template <class Scene>
  Scene& enter(const std::string& type) {
    enterByName(sc(), type, w.main->session);
    w.untilStarted(type);
    w.tick(20);  // the scene-change cover has cleared
    return *static_cast<Scene*>(sc().getStartScene());
  }
  bool tap(rt::DisplayObject& o) { return w.tap(o); }
  // Waits out the new line's tap lockout, completes the typing and taps the speak frame once.
  void next(SpeakFrame& f) {
    w.tick(8);
    f.speakTextWrite->textAllWrite();
    ASSERT_TRUE(w.tap(f.tapTarget()));
  }
  bool playing(const std::string& name) { return w.main->soundMaster->mySoundManager.se(name)->playFlg == 1; }
  void shot(const std::string& name) { w.shot(name); }
};

}  // namespace qm::test
