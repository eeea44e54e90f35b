#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "StoryWorld.h"
#include "story/StoryFile.h"
#include "story/StoryLint.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

json fixture() {
  std::shared_ptr<const json> story;
  rt::Status s = StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", story);
  EXPECT_TRUE(s.ok()) << s.message();
  return story ? *story : json();
}

struct LintTest : ::testing::Test {
  StoryWorld w;
  StoryLintContext ctx;
  void SetUp() override {
    ctx.library = &w.library;
    ctx.operations = StoryLintContext::gameOperations();
    for (const auto& [name, s] : w.main->soundMaster->mySoundManager.mySoundBGMArr) ctx.bgmNames.insert(name);
    for (const auto& [name, s] : w.main->soundMaster->mySoundManager.mySoundSEArr) ctx.seNames.insert(name);
  }
};

TEST_F(LintTest, TheCompleteFixtureIsClean) {
  auto messages = StoryLint::check(fixture(), ctx);
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
}

TEST_F(LintTest, BrokenStoriesArePointedAtPrecisely) {
  struct Case {
    const char* path;  // JSON pointer to change
    json value;        // new value (null removes the key)
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"/Research/1/Room/1/2/Name", nullptr, "/Research/1/Room/1/2: missing text \"Name\""},
      {"/Research/3/Room/2", json::array({"房间"}), "/Research/3/Room/2: expected 4 rooms"},
      {"/Round/2/Battle/1/Choices/4", nullptr, "/Round/2/Battle/1/Choices: a meeting question needs"},
      {"/Round/2/Battle/1/EndNo", 4, "/Round/2/Battle/1: \"EndNo\" must be 1, 2 or 3"},
      {"/Round/1/Start/3/Name", "禁止", "/Round/1/Start/3/Name: \"禁止\" is not one of the characters' names"},
      {"/Round/1/Start/2/Name", "nosuchmusic", "/Round/1/Start/2/Name: no music named \"nosuchmusic\""},
      {"/Opening/7/SE", "boom", "/Opening/7/SE: no sound effect named \"boom\""},
      {"/Opening/11/Name", "dance", "/Opening/11/Name: the opening scene offers no operation \"dance\""},
      {"/Opening/2/Name", "BgNowhere", "/Opening/2/Name: no picture \"BgNowhere\""},
      {"/Items/11_1", nullptr, "item 11 has no \"Items\" entry \"11_1\""},
      {"/Items/1/DetailText", nullptr, "/Items/1: missing text \"DetailText\""},
      {"/Research/1/Room/1/2/Chara/0/1/NoHave", nullptr, "/Research/1/Room/1/2/Chara/0/1: missing branch \"NoHave\""},
      {"/Research/1/Room/1/2/Chara/0/0/Emotion", 7, "/Chara/0/0/Emotion: emotions run from 1 to 5"},
      {"/Round/4/End/2/Value", nullptr, "/Round/4/End/2: missing number \"Value\""},
      {"/Ending", json::array({"结局", json::array()}), "/Ending: expected 2 endings"},
      {"/Tutorial/1/ID", "TX", "/Tutorial/1/ID: unknown command code \"TX\""},
  };
  for (const Case& c : cases) {
    json story = fixture();
    json::json_pointer p(c.path);
    json& parent = story[p.parent_pointer()];
    if (!c.value.is_null())
      story[p] = c.value;
    else if (parent.is_array())
      parent.erase(std::stoul(p.back()));
    else
      parent.erase(p.back());
    auto messages = StoryLint::check(story, ctx);
    ASSERT_FALSE(messages.empty()) << c.path;
    bool found = false;
    for (const auto& m : messages) found = found || m.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.path << " gave " << ::testing::PrintToString(messages);
  }
}

TEST_F(LintTest, AnEntryAfterABranchIsReported) {
  json story = fixture();
  story["Tutorial"].push_back({{"ID", "NER"}, {"Need", 1}, {"Have", json::array()}, {"NoHave", json::array()}});
  story["Tutorial"].push_back({{"ID", "T"}, {"Name", ""}, {"Body", "never"}});
  auto messages = StoryLint::check(story, ctx);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0], HasSubstr("/Tutorial/2: a branching entry (\"NER\") must be the last"));
}

TEST(StoryFile, UnreadableOrInvalidStoriesNameTheFileAndThePlace) {
  std::shared_ptr<const json> out;
  rt::Status missing = StoryFile::load("/no/such/story.json", out);
  EXPECT_THAT(missing.message(), HasSubstr("/no/such/story.json: the story file cannot be read"));
  rt::Status bad = StoryFile::parse("{\n  \"Research\": [\n    \"日\",,\n", "story.json", out);
  EXPECT_THAT(bad.message(), HasSubstr("story.json:3:9: the story is not valid JSON"));
  rt::Status notObject = StoryFile::parse("[1, 2]", "story.json", out);
  EXPECT_THAT(notObject.message(), HasSubstr("the story must be a JSON object"));
}

}  // namespace
}  // namespace qm::test
