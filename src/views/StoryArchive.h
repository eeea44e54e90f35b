// The notebook's story tab: a scrolling archive of what the player has reached — the opening, both
// endings, the fifteen bad ends with their titles once reached, the start talk of every day reached
// and the best result of every day won, with its score stamp. Each reached entry replays its scene
// over the current one, which waits and is returned to at the replay's end.
#pragma once

#include <memory>
#include <vector>

#include "runtime/library/NeededChild.h"
#include "ui/Base_pop.h"
#include "ui/MyScroll.h"

namespace qm {

class MyClickManager;
class Pro;
class SceneController;
class SharedObjectManager;
class SoundMaster;

class StoryArchive : public Base_pop {
 public:
  static constexpr int BADEND_COUNT = 15;

  // What the archive uses of the game's services (the symbol library builds it with them).
  struct Services {
    MyClickManager& clicks;
    SoundMaster& sound;
    SharedObjectManager& store;  // the day and the endings seen
    const Pro& rules;            // the story's titles
    SceneController& scenes;     // the replays open over the scene on show
  };
  explicit StoryArchive(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  ~StoryArchive() override;

  // Bad end k (1 to 15) is bad end number badendNumber(k) (1 to 3) of day badendDay(k).
  static int badendDay(int k) { return (k - 1) / 3 + 1; }
  static int badendNumber(int k) { return k % 3 == 0 ? 3 : k % 3; }

  void _ini();
  void setStoryArchive();
  void play_loop() override;
  void onOpeningButton();
  void onEndingButton(int key);
  void onBadEndButton(int key);
  void onEpButton(int key);
  void _remove() override;

  std::unique_ptr<MyScroll> scrollView;
  double container_def_Y = 0;

 private:
  Services services_;
  rt::Sprite& container() { return child<rt::Sprite>("container"); }
};

}  // namespace qm
