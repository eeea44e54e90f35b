// The shipped item pictures as the scenes show them: each item a 300 x 300 card that the large
// picture, the found popup (half) and the item bar (a quarter) can hold, told apart from the other
// items of its day at the bar's size; the laptop's screens that a talk steps through; and the
// meeting's magnifying glass, which the round scene opens in a view it places off the stage's corner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../common/GameWorld.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/render/ArtLibrary.h"
#include "runtime/render/Framebuffer.h"
#include "runtime/render/Renderer.h"
#include "scenecontrol/SceneController.h"
#include "scenes/round/RoundScene.h"
#include "store/SharedObjectManager.h"
#include "story/SpeakFrame.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

struct ShippedArt {
  rt::ArtLibrary art{std::string(QM_SOURCE_ASSETS) + "/art"};
  rt::Library library;
  ShippedArt() {
    library.setImageProvider(&art);
    rt::Status s = library.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library");
    EXPECT_TRUE(s.ok()) << s.message();
  }
  // The symbol drawn alone at `scale` on a stage of `size` x `size`, frame `frame`.
  std::vector<uint32_t> draw(const std::string& name, double scale, int size, int frame = 1) {
    rt::Library::Scope scope(library);
    rt::Stage stage(size, size);
    auto clip = library.create<rt::MovieClip>(name);
    EXPECT_TRUE(clip) << name;
    if (!clip) return {};
    clip->setScale(scale);
    clip->gotoAndStop(frame);
    stage.addChild(std::move(clip));
    rt::Framebuffer fb(size, size);
    rt::Renderer().render(stage, fb, {});
    std::vector<uint32_t> px;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) px.push_back(fb.pixel(x, y));
    return px;
  }
  rt::Rect bounds(const std::string& name) {
    rt::Library::Scope scope(library);
    rt::Stage stage(640, 960);
    rt::DisplayObject* o = stage.addChild(library.create<rt::MovieClip>(name));
    return o->getBounds(nullptr);
  }
};

// Mean difference of two drawings over their colour channels, 0 to 255.
double difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  long long sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift : {0, 8, 16}) sum += std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255));
  return double(sum) / double(a.size() * 3);
}

// The pictures of one day's item grid and bar: item 11 in both its versions.
std::vector<std::string> dayItems(int day) {
  std::vector<std::string> names;
  for (int n = 10 * (day - 1) + 1; n <= 10 * day; ++n) {
    if (n == 11) {
      names.push_back("ItemL11_1");
      names.push_back("ItemL11_2");
    } else {
      names.push_back("ItemL" + std::to_string(n));
    }
  }
  return names;
}

TEST(ItemArt, EveryItemIsACardOfItsOwnThatTheItemBarTellsFromTheRestOfItsDay) {
  ShippedArt shipped;
  // Two items of a day whose quarter-size drawings differ by less than this would look alike in the
  // bar: the card they share alone leaves them at 0; the most alike pair drawn today differs by 10.
  const double kApart = 6;
  for (int day = 1; day <= 6; ++day) {
    std::vector<std::string> names = dayItems(day);
    std::vector<std::vector<uint32_t>> drawn;
    for (const std::string& name : names) {
      rt::Rect b = shipped.bounds(name);
      EXPECT_EQ(b.x, 0) << name;
      EXPECT_EQ(b.y, 0) << name;
      EXPECT_EQ(b.width, 300) << name << ": the large picture and the bar's slots hold 300 x 300";
      EXPECT_EQ(b.height, 300) << name;
      drawn.push_back(shipped.draw(name, 0.25, 75));
    }
    for (size_t i = 0; i < names.size(); ++i)
      for (size_t j = i + 1; j < names.size(); ++j) {
        double apart = difference(drawn[i], drawn[j]);
        if (names[i] == "ItemL11_1" && names[j] == "ItemL11_2") {
          // One item in two versions, never side by side: the change must show.
          EXPECT_GT(apart, 2) << "item 11's versions look the same";
          continue;
        }
        EXPECT_GT(apart, kApart) << names[i] << " and " << names[j] << " look alike at a quarter";
      }
  }
}

TEST(ItemArt, TheLaptopsScreensChangeAtEveryStepOfTheTalk) {
  ShippedArt shipped;
  rt::Library::Scope scope(shipped.library);
  auto pc = shipped.library.create<rt::MovieClip>("ItemL_NotePC");
  ASSERT_TRUE(pc);
  ASSERT_EQ(pc->totalFrames(), 4) << "the desktop, the letter's two pages, the letter deleted";
  for (int k = 2; k <= 4; ++k)
    EXPECT_GT(difference(shipped.draw("ItemL_NotePC", 0.5, 150, k - 1), shipped.draw("ItemL_NotePC", 0.5, 150, k)), 2)
        << "frame " << k << " shows what frame " << k - 1 << " showed";
}

TEST(ItemArt, TheGlassCoversTheMeetingAboveTheDialogueFrame) {
  GameWorld w{{}, QM_BUILD_ASSETS};
  rt::ArtLibrary art{std::string(QM_SOURCE_ASSETS) + "/art"};
  w.library.setImageProvider(&art);
  // The morning talk of day 2 opens with the glass.
  auto story = std::make_shared<json>(*w.story);
  json& start = (*story)["Round"][2]["Start"];
  start.insert(start.begin() + 1, json{{"ID", "RF"}, {"Name", "showGlassItemView"}});
  w.main->pro->firstStoryObject = story;
  w.main->soManager->setDayCount(2);
  w.main->soManager->setDidStartSpeaks(2, false);
  w.main->session.timeOfDay = TimeStatus::DAY_TIME;
  w.main->sceneController->toScene(MeetingRequest{});
  w.untilStarted("RoundScene");
  auto& round = *static_cast<RoundScene*>(w.main->sceneController->getStartScene());
  bool tapped = false;
  for (int i = 0; i < 200 && !tapped; ++i, w.tick()) tapped = w.tap(round.child("startDayAnime"));
  ASSERT_TRUE(tapped) << "the day's title never took a tap";
  // The view is the scene's newest child; its holder's picture is the glass.
  rt::DisplayObject* glass = nullptr;
  for (int i = 0; i < 200 && !glass; ++i) {
    w.tick();
    auto* view = dynamic_cast<rt::Sprite*>(round.getChildAt(round.numChildren() - 1));
    if (view) glass = view->findPath("getItemAria.getItemImage.image");
  }
  ASSERT_TRUE(glass) << "no glass view was added";
  w.tick(20);  // its open run ends at frame 15
  rt::Rect b = glass->getBounds(nullptr);
  rt::Rect frame = round.speakFrame().getBounds(nullptr);
  EXPECT_LE(b.x, 0);
  EXPECT_GE(b.x + b.width, 640) << "the glass spans the stage";
  EXPECT_LE(b.y, 0) << "and reaches its top";
  EXPECT_LE(b.y + b.height, frame.y) << "the talk under it stays readable";
}

}  // namespace
}  // namespace qm::test
