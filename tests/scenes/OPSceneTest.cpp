#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "runtime/display/TextField.h"
#include "runtime/input/InputScript.h"
#include "runtime/system/DebugLog.h"
#include "scenes/opening/OPScene.h"
#include "story/StoryFile.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

// The opening of a small story: a background change at once, a fade, the fall, and the end.
const char* kStory = R"({"Opening":["开场",
  {"ID":"CBINT","Name":"BgHall"},
  {"ID":"T","Name":"","Body":"第一句。"},
  {"ID":"CBI","Name":"BgStairs"},
  {"ID":"T","Name":"","Body":"楼梯。"},
  {"ID":"RF","Name":"startVictimFall"},
  {"ID":"T","Name":"白若溪","Body":"啊。"}]})";

struct OPTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  SceneController& sc() { return *w.main->sceneController; }
  OPScene& op() { return *static_cast<OPScene*>(sc().getStartScene()); }
  void SetUp() override { useStory(kStory); }
  void useStory(const char* text) { w.useStorySections(text, "op.json"); }
  void untilStarted(const std::string& type) { w.untilStarted(type); }
  void open() {
    sc().toScene("OPScene");
    untilStarted("OPScene");
    w.tick(20);  // the background clip shows the frame at its 10th frame
  }
  SpeakFrame& frame() { return op().child<SpeakFrame>("speakFrame"); }
  void tapFrame() {
    frame().speakTextWrite->textAllWrite();
    ASSERT_TRUE(w.tap(frame().tapTarget()));
  }
};

TEST_F(OPTest, PlaysThroughFadesAndTheFallThenBeginsTheFirstDay) {
  open();
  EXPECT_FALSE(op().child("skipButton").visible()) << "first play: no skip";
  EXPECT_EQ(frame().nameString, "") << "CBINT changed the background and the next line showed at once";
  EXPECT_NE(op().backgroundImage.get(), nullptr);
  tapFrame();  // CBI: the long fade
  EXPECT_FALSE(frame().visible());
  w.tick(80);
  EXPECT_TRUE(frame().visible());
  tapFrame();  // RF startVictimFall
  EXPECT_FALSE(frame().visible());
  w.tick(13);
  auto* fall = dynamic_cast<rt::MovieClip*>(
      static_cast<rt::Sprite*>(op().backgroundImage.get())->getChildByName("fallingVictim"));
  ASSERT_NE(fall, nullptr);
  EXPECT_EQ(fall->currentFrame(), 15);
  EXPECT_EQ(w.main->soundMaster->mySoundManager.se("fall")->playFlg, 1) << "the fall sounds at frame 15";
  EXPECT_EQ(op().child<rt::MovieClip>("backAnime").currentLabel(), "QuakeBackgroundOp");
  EXPECT_FALSE(frame().visible()) << "the dialogue waits for frame 36";
  w.tick(21);
  EXPECT_TRUE(frame().visible());
  EXPECT_EQ(frame().nameString, "白若溪");
  w.tick(8);  // past the tap lockout of a new line
  tapFrame();
  EXPECT_EQ(w.main->so->data.intOf("op"), 1);
  untilStarted("RoundScene");
}

// A background emptied by a change to no picture leaves nothing to fall from: the scene must not
// reach into the picture it threw away, and says why the fall did not play.
TEST_F(OPTest, AFallAfterTheBackgroundWasEmptiedIsReportedAndTheDialogueGoesOn) {
  useStory(R"({"Opening":["开场",
    {"ID":"CBINT","Name":"BgStairs"},
    {"ID":"T","Name":"","Body":"楼梯。"},
    {"ID":"CBINT","Name":""},
    {"ID":"T","Name":"","Body":"一片黑。"},
    {"ID":"RF","Name":"startVictimFall"},
    {"ID":"T","Name":"白若溪","Body":"啊。"}]})");
  std::vector<std::string> log;
  rt::DebugLog::Sink old = rt::DebugLog::setSink([&](std::string_view line) { log.emplace_back(line); });
  open();
  ASSERT_NE(op().backgroundImage.get(), nullptr);
  tapFrame();  // the empty background, and the next line at once
  EXPECT_EQ(op().backgroundImage.get(), nullptr) << "the old picture is gone with its holder's contents";
  w.tick(8);
  tapFrame();  // RF startVictimFall
  rt::DebugLog::setSink(old);
  EXPECT_TRUE(frame().visible());
  EXPECT_EQ(frame().nameString, "白若溪") << "no fall to wait for";
  EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("startVictimFall")));
}

// The shipped opening as a player meets it: every tap brings a new line (none lands on a screen that
// cannot change), and the group never stands in front of the fall.
TEST_F(OPTest, TheShippedOpeningMovesOnAtEveryTapAndNothingHidesTheFall) {
  std::shared_ptr<const json> story;
  ASSERT_TRUE(StoryFile::load(std::string(QM_SOURCE_ASSETS) + "/TextFile/FirstDay.json", story).ok());
  w.main->pro->firstStoryObject = story;
  open();
  auto& body = frame().child<rt::TextField>("bodyText");
  int fallFrames = 0, coveredFrames = 0;
  auto watchTheFall = [&] {
    auto* bg = dynamic_cast<rt::Sprite*>(op().backgroundImage.get());
    auto* fall = bg ? dynamic_cast<rt::MovieClip*>(bg->getChildByName("fallingVictim")) : nullptr;
    if (!fall || fall->currentFrame() < 2 || fall->currentFrame() >= 36) return;
    ++fallFrames;
    if (op().child("allCharacter").visible()) ++coveredFrames;
  };
  for (int tap = 1; w.main->so->data.intOf("op") == 0; ++tap) {
    ASSERT_LT(tap, 80) << "the opening does not end";
    frame().speakTextWrite->textAllWrite();
    std::string before = body.text();
    ASSERT_TRUE(w.tap(frame().tapTarget())) << "tap " << tap;
    if (w.main->so->data.intOf("op") != 0) break;  // the last line was left: the scene is going
    for (int i = 0; i < 300 && !frame().visible(); ++i) w.tick(), watchTheFall();
    w.tick(8);  // past the tap lockout of the new line
    frame().speakTextWrite->textAllWrite();
    EXPECT_NE(body.text(), before) << "tap " << tap << " changed nothing the player can see";
  }
  EXPECT_GT(fallFrames, 20) << "the opening plays the victim's fall";
  EXPECT_EQ(coveredFrames, 0) << "frames of the fall behind the group";
}

TEST_F(OPTest, SkippingLeavesTheOpeningUnseenAndAReplayReturnsToTheArchive) {
  w.main->so->data.set("op", Value(0));
  sc().toScene("ResearchScene");
  untilStarted("ResearchScene");
  w.main->so->data.set("op", Value(1));
  sc().addScene("OPScene");
  untilStarted("OPScene");
  w.tick(20);
  EXPECT_TRUE(op().child("skipButton").visible());
  w.main->so->data.set("op", Value(0));
  ASSERT_TRUE(w.tap(op().child("skipButton")));
  untilStarted("ResearchScene");
  EXPECT_EQ(w.main->so->data.intOf("op"), 0) << "skipping does not mark the opening as seen";
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST_F(OPTest, SpaceAndEnterAdvanceTheDialogueLikeATap) {
  open();
  frame().speakTextWrite->textAllWrite();
  w.stage().keyDown("Space");
  EXPECT_FALSE(frame().visible()) << "the tap took the step to the background fade";
  w.stage().keyDown("Enter");  // the frame is hidden: nothing to tap
  w.tick(80);
  EXPECT_TRUE(frame().visible());
  EXPECT_EQ(frame().nameString, "");
}

}  // namespace
}  // namespace qm::test
