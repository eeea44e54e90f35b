// How curious answers a meeting: each answer of a question once, the time-out too, from the answer
// its seed names; while a question asked earlier tonight has answers left, it climbs to lose the
// night so that the question is asked again; and a wrong item once before the right ones.
#include <gmock/gmock.h>

#include "autoplay/AnswerPicker.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using Mode = AutoplaySettings::Mode;

// A timed question whose answers move the meter by `values` (answer 1 first, the time-out last).
json question(const std::string& body, const std::vector<int>& values) {
  json choices = json::array({"label"});
  for (int v : values) choices.push_back({{"Body", "a"}, {"Value", v}, {"After", json::array()}});
  return {{"ID", "CR"}, {"Body", body}, {"EndNo", 1}, {"Choices", choices}};
}

std::vector<int> answersOverNights(uint32_t seed, const json& q, int nights) {
  std::mt19937 rng(seed);
  AnswerPicker p(Mode::Curious, rng);
  p.setSeed(seed);
  std::vector<int> given;
  for (int n = 0; n < nights; ++n) {
    p.nightStarted();
    given.push_back(p.meetingAnswer(q, 30, 0));
  }
  return given;
}

TEST(CuriousAnswers, EachAnswerOnceFromTheSeedsThenTheLowest) {
  json q = question("Where were you?", {-10, 20, 15, 5});
  struct Case {
    uint32_t seed;
    std::vector<int> given;  // answers on five nights in a row: by value, highest first, from the seed's
  } cases[] = {
      {1, {2, 3, 4, 1, 1}},
      {2, {3, 4, 1, 2, 1}},
      {4, {1, 2, 3, 4, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(answersOverNights(c.seed, q, 5), c.given) << "seed " << c.seed;
}

TEST(CuriousAnswers, AnAnswerThatLosesTheNightComesAfterTheOthers) {
  // At 80, the +30 answer would reach 100: it is given once the others have been.
  json q = question("Why?", {-10, 30, 5});
  std::mt19937 rng(1);
  AnswerPicker p(Mode::Curious, rng);
  std::vector<int> given;
  for (int n = 0; n < 4; ++n) {
    p.nightStarted();
    given.push_back(p.meetingAnswer(q, 80, 0));
  }
  EXPECT_EQ(given, (std::vector<int>{3, 1, 2, 1}));
}

TEST(CuriousAnswers, ClimbsWhileAQuestionAskedEarlierTonightHasAnswersLeft) {
  json first = question("First?", {-10, 20}), second = question("Second?", {-5, 25});
  std::mt19937 rng(1);
  AnswerPicker p(Mode::Curious, rng);
  // Night 1: both questions take a new answer (the highest).
  p.nightStarted();
  EXPECT_EQ(p.meetingAnswer(first, 30, 0), 2);
  EXPECT_EQ(p.meetingAnswer(second, 50, 0), 2);
  // Night 2: each has one answer left, and takes it.
  p.nightStarted();
  EXPECT_EQ(p.meetingAnswer(first, 30, 0), 1);
  EXPECT_EQ(p.meetingAnswer(second, 20, 0), 1);
  // Night 3: nothing is left; the lowest answers win the night.
  p.nightStarted();
  EXPECT_EQ(p.meetingAnswer(first, 30, 0), 1);
  EXPECT_EQ(p.meetingAnswer(second, 20, 0), 1);
  // A new first question with an answer left after tonight's: the second climbs to lose the night.
  json third = question("Third?", {-10, 20, 10});
  p.nightStarted();
  EXPECT_EQ(p.meetingAnswer(third, 30, 0), 2);
  EXPECT_EQ(p.meetingAnswer(second, 50, 0), 2);
}

TEST(CuriousAnswers, AWrongItemOnceThenEachRightOne) {
  json q = {{"ID", "UI"}, {"Body", "Show me."}, {"Good", -10},        {"Bad", 15},
            {"EndNo", 1}, {"3", json::array()}, {"5", json::array()}, {"Excepting", json::array()}};
  std::mt19937 rng(1);
  AnswerPicker p(Mode::Curious, rng);
  std::vector<int> held = {1, 3, 5}, given;
  for (int n = 0; n < 4; ++n) {
    p.nightStarted();
    given.push_back(p.meetingItem(q, held, 30, 0));
  }
  EXPECT_EQ(given, (std::vector<int>{1, 3, 5, 3}));
}

}  // namespace
}  // namespace qm::test
