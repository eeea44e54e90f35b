// What a talk would give, read from the story under the saved state: the branches the speak frame
// would take, the answer a question is worth most with, and the garden door that ends a talk.
#include <gmock/gmock.h>

#include "autoplay/TalkForecast.h"

namespace qm {
namespace {

using json = nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const json kTalk = json::parse(R"([
  {"ID": "T", "Name": "", "Body": "a line"},
  {"ID": "NER", "Need": 5,
   "Have": [{"ID": "I", "Item": 12, "Have": [], "NoHave": [{"ID": "E", "Value": 7}]}],
   "NoHave": [{"ID": "UISR", "Need": 3,
               "0": [{"ID": "RF", "Name": "gotoOutDoor"}, {"ID": "E", "Value": 9}],
               "2": [{"ID": "CRM", "Choices": ["选项",
                       {"Body": "a", "After": [{"ID": "T", "Body": "nothing"}]},
                       {"Body": "b", "After": [{"ID": "UPI", "Item": 14}, {"ID": "T", "Body": "x", "Version": 2}]}]}],
               "NoHave": []}]}
])");

int worth(const TalkYield& y) { return 10 * int(y.items.size()) + int(y.events.size()) + (y.stageChanged ? 1 : 0); }

TEST(TalkForecast, FollowsTheBranchesTheSavedStateChooses) {
  struct Case {
    const char* state;
    std::vector<int> event, held;
    int stageOf3;
    std::vector<int> items, events;
    bool outdoors, stage;
  };
  const Case cases[] = {
      {"event 5, item 12 not yet", {5}, {}, 0, {12}, {7}, false, false},
      {"event 5, item 12 in hand", {5}, {12}, 0, {}, {}, false, false},
      // The garden door ends the talk: the event after it is never reached.
      {"no event, item 3 at stage 0", {}, {3}, 0, {}, {}, true, false},
      {"no event, item 3 at stage 2: the question's better answer", {}, {3}, 2, {14}, {}, false, true},
      {"no event, no item 3", {}, {}, 0, {}, {}, false, false},
  };
  for (const Case& c : cases) {
    HouseState s;
    for (int e : c.event) s.events[size_t(e)] = true;
    for (int n : c.held) s.items[size_t(n)] = true;
    if (c.stageOf3) s.stages[3] = c.stageOf3;
    TalkYield y = TalkForecast(s, worth).of(kTalk);
    EXPECT_EQ(y.items, c.items) << c.state;
    EXPECT_EQ(y.events, c.events) << c.state;
    EXPECT_EQ(y.outdoors, c.outdoors) << c.state;
    EXPECT_EQ(y.stageChanged, c.stage) << c.state;
  }
}

TEST(TalkForecast, AnswersAQuestionOnShowWithTheAnswerWorthMost) {
  const json& question = kTalk[1]["NoHave"][0]["2"][0];
  HouseState s;
  EXPECT_EQ(TalkForecast(s, worth).bestAnswer(question, {}), 2);
  // Item 14 already in hand and its stage already 2: neither answer gives anything.
  s.items[14] = true;
  s.stages[14] = 2;
  EXPECT_EQ(TalkForecast(s, worth).bestAnswer(question, {}), 0);
  // What follows the question counts too.
  std::vector<json> rest = {json::parse(R"({"ID": "E", "Value": 30})")};
  EXPECT_EQ(TalkForecast(s, worth).bestAnswer(question, rest), 1);
  EXPECT_THAT(TalkForecast(s, worth).of(json::array()).items, IsEmpty());
  EXPECT_THAT(TalkForecast(HouseState{}, worth).of(json::parse(R"([{"ID": "E", "Value": 30}])")).events,
              ElementsAre(30));
}

}  // namespace
}  // namespace qm
