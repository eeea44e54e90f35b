// Which item the autoplay shows at a meeting's item question: what the question accepts, not merely
// the lowest item with a reply, since an item that gives the player away has a reply of its own.
#include <gmock/gmock.h>

#include <random>

#include "autoplay/AnswerPicker.h"

namespace qm {
namespace {

using json = nlohmann::json;
using Mode = AutoplaySettings::Mode;

// Items 3 and 5 give the player away (every answer of the timed question in their reply climbs);
// item 7 is right; item 9 is right only at one stage of item 4, which the picker cannot see; item 2
// has no reply at all.
const json kQuestion = json::parse(R"({
  "ID": "UI", "EndNo": 1, "Good": -15, "Bad": 20,
  "3": [{"ID": "T", "Body": "the wool"},
        {"ID": "CR", "EndNo": 2, "Choices": ["c", {"Body": "a", "Value": 40, "After": []},
                                                  {"Body": "b", "Value": 45, "After": []},
                                                  {"Body": "c", "Value": 40, "After": []}, {"Value": 40}]}],
  "5": [{"ID": "NER", "Need": 12,
         "Have": [{"ID": "CR", "Choices": ["c", {"Body": "a", "Value": 100, "After": []}, {"Value": 100}]}],
         "NoHave": [{"ID": "CR", "Choices": ["c", {"Body": "a", "Value": 30, "After": []}, {"Value": 30}]}]}],
  "7": [{"ID": "T", "Body": "right"},
        {"ID": "CR", "Choices": ["c", {"Body": "a", "Value": -15, "After": []},
                                      {"Body": "b", "Value": 25, "After": []}, {"Value": 20}]},
        {"ID": "CR", "Choices": ["c", {"Body": "a", "Value": 100, "After": []}, {"Value": 100}]}],
  "9": [{"ID": "UISR", "Need": 4,
         "0": [{"ID": "CR", "Choices": ["c", {"Body": "a", "Value": 100, "After": []}, {"Value": 100}]}],
         "2": [{"ID": "T", "Body": "clean"}],
         "NoHave": [{"ID": "CR", "Choices": ["c", {"Body": "a", "Value": 100, "After": []}, {"Value": 100}]}]}],
  "Excepting": [{"ID": "T", "Body": "no"}]
})");

TEST(AnswerPicker, AcceptsOnlyRepliesThatForceNoRise) {
  struct Case {
    int item;
    bool accepted;
  } cases[] = {
      {2, false},  // no reply
      {3, false},  // every answer climbs
      {5, false},  // climbs on every branch
      {7, true},   // its first question has a way down; what follows it is the night going on
      {9, true},   // right at one stage
  };
  for (const Case& c : cases) EXPECT_EQ(AnswerPicker::accepts(kQuestion, c.item), c.accepted) << "item " << c.item;
}

TEST(AnswerPicker, BestShowsTheAcceptedItemOverALowerBetrayingOne) {
  struct Case {
    std::vector<int> held;
    int shown;
  } cases[] = {
      {{2, 3, 5, 7, 9}, 7},  // the betraying 3 and 5 come first in number
      {{3, 9}, 9},
      {{2, 3, 5}, 3},  // nothing accepted: a betraying item answers, where a wrong one would ask again
      {{2}, 2},
  };
  std::mt19937 rng(1);
  for (const Case& c : cases) {
    AnswerPicker best(Mode::Best, rng);
    EXPECT_EQ(best.meetingItem(kQuestion, c.held, 50, 0), c.shown) << c.held.size() << " held";
    AnswerPicker winning(Mode::Worst, rng);
    EXPECT_EQ(winning.meetingItem(kQuestion, c.held, 50, AnswerPicker::kWin), c.shown);
  }
}

TEST(AnswerPicker, WorstAndTargetsStillShowWrongItemsWhereTheyDid) {
  std::mt19937 rng(1);
  const std::vector<int> held = {2, 3, 7};
  EXPECT_EQ(AnswerPicker(Mode::Worst, rng).meetingItem(kQuestion, held, 50, 0), 2);
  // Losing on this question's end number climbs with the wrong item; on another, too, while it stays
  // under 100; past that the accepted item keeps the night going.
  EXPECT_EQ(AnswerPicker(Mode::Best, rng).meetingItem(kQuestion, held, 90, 1), 2);
  EXPECT_EQ(AnswerPicker(Mode::Best, rng).meetingItem(kQuestion, held, 50, 3), 2);
  EXPECT_EQ(AnswerPicker(Mode::Best, rng).meetingItem(kQuestion, held, 85, 3), 7);
}

}  // namespace
}  // namespace qm
