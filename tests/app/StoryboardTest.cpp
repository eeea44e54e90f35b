// The storyboard: which sheet a talk's source belongs to, where an entry lies in the story, and,
// over a played opening, which lines it draws and that it draws them whole, as the player read them.
#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "app/Storyboard.h"
#include "scenes/opening/OPScene.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

TEST(Storyboard, NamesTheSheetOfEachKindOfSource) {
  struct Case {
    const char* source;
    const char* sheet;
    int day;
  };
  const Case cases[] = {
      {"/Opening", "opening", 1},
      {"/Tutorial", "day1-morning", 1},
      {"/Research/2/Start", "day2-morning", 2},
      {"/Research/3/NoItem", "day3-map", 3},
      {"/Research/1/Room/3/1/Start", "day1-room-3-1", 1},
      {"/Research/4/Room/2/5/Chara/0", "day4-room-2-5", 4},
      {"/Round/5/Battle", "day5-meeting", 5},
      {"/Round/2/Red/0", "day2-meeting", 2},
      {"/Ending/2", "ending-2", 5},
      // Nothing a writer could place: no sheet, so nothing drawn.
      {"", "", 0},
      {"/Research/x/Start", "", 0},
      {"/Research/1/Room/3", "", 0},
      {"/Items/3", "", 0},
      {"Opening", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Storyboard::sheetOf(c.source), c.sheet) << c.source;
    EXPECT_EQ(Storyboard::dayOf(c.sheet), c.day) << c.source;
  }
  EXPECT_EQ(Storyboard::dayOf("day3-badend-8"), 3);
}

TEST(Storyboard, FindsAnEntryUnderItsSequenceEvenInsideABranch) {
  json story = json::parse(R"({"Round":[0,{"Battle":["label",
      {"ID":"T","Name":"","Body":"一。"},
      {"ID":"CR","Yes":[{"ID":"T","Name":"甲","Body":"对。"}],"No":[{"ID":"T","Name":"乙","Body":"错。"}]}]}],
      "Opening":["x",{"ID":"T","Name":"乙","Body":"错。"}]})");
  struct Case {
    const char* source;
    json entry;
    std::string path;
  };
  const Case cases[] = {
      {"/Round/1/Battle", json::parse(R"({"ID":"T","Name":"","Body":"一。"})"), "/Round/1/Battle/1"},
      {"/Round/1/Battle", json::parse(R"({"ID":"T","Name":"乙","Body":"错。"})"), "/Round/1/Battle/2/No/0"},
      // The same line elsewhere in the story is not this sequence's.
      {"/Opening", json::parse(R"({"ID":"T","Name":"乙","Body":"错。"})"), "/Opening/1"},
      {"/Opening", json::parse(R"({"ID":"T","Name":"甲","Body":"对。"})"), ""},
      // An entry that says where it came from is believed.
      {"/Opening", json::parse(R"({"ID":"T","Body":"别处。","@at":"/Research/2/Start/4"})"), "/Research/2/Start/4"},
      {"/Nowhere/1", json::parse(R"({"ID":"T","Body":"一。"})"), ""},
      {"not a pointer", json::parse(R"({"ID":"T","Body":"一。"})"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Storyboard::entryPath(story, c.source, c.entry), c.path) << c.source;
}

// Lines that only go on draw nothing; a new talk, a new speaker and a new background each draw.
const char* kOpening = R"({"Opening":["开场",
  {"ID":"CBINT","Name":"BgHall"},
  {"ID":"T","Name":"","Body":"一。"},
  {"ID":"T","Name":"","Body":"二。"},
  {"ID":"T","Name":"沈砚秋","Body":"三，这一句要打一会儿字才完。"},
  {"ID":"T","Name":"沈砚秋","Body":"四。"},
  {"ID":"CBI","Name":"BgStairs"},
  {"ID":"T","Name":"沈砚秋","Body":"五。"},
  {"ID":"T","Name":"沈砚秋","Body":"六。"}]})";

TEST(Storyboard, DrawsEachChangeOfTheOpeningOnceItsLineIsWhole) {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  w.useStorySections(kOpening, "op.json");
  const json& story = *w.main->pro->firstStoryObject;
  Storyboard board(story, 0);
  board.setStage(&w.stage());
  SceneController& sc = *w.main->sceneController;
  sc.toScene("OPScene");
  w.untilStarted("OPScene");
  rt::Renderer renderer;
  renderer.setBackground(Storyboard::kSheetColor);
  rt::Framebuffer now(Storyboard::kThumbWidth, Storyboard::kThumbHeight);
  const double scale = double(Storyboard::kThumbWidth) / w.stage().stageWidth();
  int sinceTap = 0;
  for (int i = 0; i < 2000 && sc.getStartClass() == "OPScene"; ++i) {
    size_t before = board.frames("opening").size();
    w.tick();
    // What the player sees now, to hold a frame drawn in this pause against.
    now.fill(Storyboard::kSheetColor);
    renderer.render(w.stage(), now, rt::Matrix{scale, 0, 0, scale, 0, 0});
    board.betweenFrames();
    SpeakFrame& f = static_cast<OPScene*>(sc.getStartScene())->child<SpeakFrame>("speakFrame");
    const auto& drawn = board.frames("opening");
    if (drawn.size() > before) {
      EXPECT_FALSE(f.speakTextWrite->isStart()) << drawn.back().caption << ": drawn while still typed out";
      const rt::Framebuffer& pic = drawn.back().picture;
      ASSERT_EQ(pic.width(), now.width());
      ASSERT_EQ(pic.height(), now.height());
      int differ = 0;
      for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) differ += pic.pixel(x, y) != now.pixel(x, y);
      EXPECT_EQ(differ, 0) << drawn.back().caption;
    }
    // Taps as a player who reads each line to its end.
    if (++sinceTap > 12 && f.visible() && !f.speakTextWrite->isStart() && w.tap(f.tapTarget())) sinceTap = 0;
  }
  ASSERT_NE(sc.getStartClass(), "OPScene") << "the opening never ended";
  std::vector<std::string> captions;
  for (const auto& f : board.frames("opening")) captions.push_back(f.caption);
  EXPECT_THAT(captions, ::testing::ElementsAre("/Opening/2\n一。", "/Opening/4\n沈砚秋：三，这一句要打一会儿字才完。",
                                               "/Opening/7\n沈砚秋：五。"));
  EXPECT_EQ(board.frameCount(), 3u);
}

// A line still being typed when its scene goes is not drawn later over the next scene, and the talk
// that is gone is never asked about it again.
TEST(Storyboard, ALineWhoseSceneGoesBeforeItIsWholeIsNotDrawn) {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  w.useStorySections(kOpening, "op.json");
  Storyboard board(*w.main->pro->firstStoryObject, 0);
  board.setStage(&w.stage());
  SceneController& sc = *w.main->sceneController;
  sc.toScene("OPScene");
  w.untilStarted("OPScene");
  SpeakFrame& f = static_cast<OPScene*>(sc.getStartScene())->child<SpeakFrame>("speakFrame");
  for (int i = 0; i < 200 && board.frameCount() == 0; ++i, w.tick()) board.betweenFrames();
  ASSERT_EQ(board.frameCount(), 1u) << "the first line was never drawn";
  // On to the new speaker's long line, which waits to be drawn while it is typed.
  for (int i = 0; i < 100 && f.nameString != "沈砚秋"; ++i, w.tick())
    if (i % 13 == 12) w.tap(f.tapTarget());
  ASSERT_TRUE(f.nameString == "沈砚秋" && f.speakTextWrite->isStart()) << "the third line is not being typed";
  sc.toScene("TitleScene");
  for (int i = 0; i < 300 && sc.getStartClass() != "TitleScene"; ++i, w.tick()) board.betweenFrames();
  ASSERT_EQ(sc.getStartClass(), "TitleScene");
  for (int i = 0; i < 30; ++i, w.tick()) board.betweenFrames();
  EXPECT_EQ(board.frameCount(), 1u);
}

}  // namespace
}  // namespace qm::test
