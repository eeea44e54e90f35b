// The real game on the shipped story, started straight into a day's meeting: what the tests of the
// reader's controls share (the keys, the pilot, self-voicing).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../common/GameWorld.h"
#include "rules/Pro.h"
#include "scenecontrol/SceneRequests.h"
#include "scenes/round/RoundScene.h"
#include "store/SharedObjectManager.h"
#include "story/ChoiceView.h"
#include "story/SpeakFrame.h"

namespace qm::test {

struct MeetingFixture : ::testing::Test {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  SceneController& sc() { return *w.main->sceneController; }
  RoundScene& round() { return *static_cast<RoundScene*>(sc().getStartScene()); }
  SpeakFrame& frame() { return round().speakFrame(); }
  ChoiceView& choices() { return round().child<ChoiceView>("choiceView"); }

  void start(int day, bool night) {
    SharedObjectManager& so = *w.main->soManager;
    so.setDayCount(day);
    so.setDidStartSpeaks(day, night);
    w.main->session.timeOfDay = night ? TimeStatus::NIGHT : TimeStatus::DAY_TIME;
    sc().toScene(MeetingRequest{});
    w.untilStarted("RoundScene");
  }
  // Whether a player's tap could reach it now.
  bool reachable(rt::DisplayObject& obj) {
    rt::Point p;
    std::string why;
    return w.stage().findTapPoint(obj, p, why);
  }
  void until(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) w.tick();
    ASSERT_TRUE(done()) << "the state was never reached";
  }
};

}  // namespace qm::test
