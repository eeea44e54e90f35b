/*
 * Feeds the story checker one faulty story at a time and compares its messages with the expected
 * text and place. Most tests take a fresh copy of one complete story, change a single spot in
 * memory and run StoryLint::check against the names a live StoryWorld offers. The untouched story
 * must give no message, so whatever appears after a change can be put down to that change, and
 * several tests count messages on that ground. Broken files from disk have to pass StoryFile::load
 * first, and the final test covers what that loader itself refuses.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "StoryWorld.h"
#include "app/GameClasses.h"
#include "story/StoryFile.h"
#include "story/StoryLint.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

// Loads the file anew on each call and returns a copy, so a test can edit its story without
// touching another's. A failed load is recorded but does not stop the caller, which then goes on
// with a null value.
json fixture() {
  std::shared_ptr<const json> story;
  rt::Status s = StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/complete.json", story);
  EXPECT_TRUE(s.ok()) << s.message();
  return story ? *story : json();
}

// The context holds a pointer into the world, so the world must outlive it. Declaring w first
// ensures that, since members are destroyed in reverse order.
struct LintTest : ::testing::Test {
  StoryWorld w;
  StoryLintContext ctx;
  void SetUp() override {
    ctx.library = &w.library;
    ctx.operations = storyOperations();
    // Only the keys matter here: the checker looks up names and plays nothing.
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
  // The reported place is not always the changed one. A removed key is reported at its parent, and
  // removing "/Items/11_1" is reported by item number, without a path.
  const std::vector<Case> cases = {
      {"/Research/1/Room/1/2/Name", nullptr, "/Research/1/Room/1/2: missing text \"Name\""},
      {"/Research/3/Room/2", json::array({"房间"}), "/Research/3/Room/2: expected 4 rooms"},
      {"/Round/2/Battle/2/Choices/4", nullptr, "/Round/2/Battle/2/Choices: a meeting question needs"},
      {"/Round/2/Battle/2/EndNo", 4, "/Round/2/Battle/2: \"EndNo\" must be 1, 2 or 3"},
      {"/Round/1/Start/3/Name", "禁止", "/Round/1/Start/3/Name: \"禁止\" is not one of the characters' names"},
      {"/Round/1/Start/2/Name", "nosuchmusic", "/Round/1/Start/2/Name: no music named \"nosuchmusic\""},
      {"/Opening/7/SE", "boom", "/Opening/7/SE: no sound effect named \"boom\""},
      {"/Opening/11/Name", "dance", "/Opening/11/Name: the opening scene offers no operation \"dance\""},
      {"/Opening/2/Name", "BgNowhere", "/Opening/2/Name: no picture \"BgNowhere\""},
      {"/Opening/6/ID", "CCINT", "/Opening/6/ID: no scene shows a \"CCINT\" picture"},
      {"/Items/11_1", nullptr, "item 11 has no \"Items\" entry \"11_1\""},
      {"/Items/1/DetailText", nullptr, "/Items/1: missing text \"DetailText\""},
      {"/Items/77", json{{"Name", "无图"}, {"DetailText", "没有画。"}}, "/Items/77: no picture \"ItemL77\""},
      {"/Items/11_9", json{{"Name", "无图"}, {"DetailText", "没有画。"}}, "/Items/11_9: no picture \"ItemL11_9\""},
      {"/Research/1/Room/1/2/Chara/0/1/NoHave", nullptr, "/Research/1/Room/1/2/Chara/0/1: missing branch \"NoHave\""},
      {"/Research/1/Room/1/2/Chara/0/0/Emotion", 7, "/Chara/0/0/Emotion: emotions run from 1 to 5"},
      {"/Round/4/End/2/Value", nullptr, "/Round/4/End/2: missing number \"Value\""},
      {"/Ending", json::array({"结局", json::array()}), "/Ending: expected 2 endings"},
      {"/Tutorial/1/ID", "TX", "/Tutorial/1/ID: unknown command code \"TX\""},
  };
  for (const Case& c : cases) {
    json story = fixture();
    json::json_pointer p(c.path);
    // Removal goes through the container, which erases by index or by key. For
    // "/Round/2/Battle/2/Choices/4" the last part "4" is text and must become the number 4; for an
    // object such as "/Items/1" the part "DetailText" serves as it is. Assignment needs no such
    // split and also creates a key that did not exist, as with "/Items/77".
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
    // One match is enough, because a single change may upset more than one rule.
    for (const auto& m : messages) found = found || m.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.path << " gave " << ::testing::PrintToString(messages);
  }
}

TEST_F(LintTest, AnEntryAfterABranchIsReported) {
  json story = fixture();
  story["Tutorial"].push_back({{"ID", "NER"}, {"Need", 1}, {"Have", json::array()}, {"NoHave", json::array()}});
  story["Tutorial"].push_back({{"ID", "T"}, {"Name", ""}, {"Body", "never"}});
  // Two entries were just added, so the branch sits second from the end: with 5 elements before,
  // they take indexes 5 and 6, the size is 7, and 7 - 2 gives 5.
  const std::string branch = "/Tutorial/" + std::to_string(story["Tutorial"].size() - 2);
  auto messages = StoryLint::check(story, ctx);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0], HasSubstr(branch + ": a branching entry (\"NER\") must be the last"));
}

// Matches part of a message, so an expected text may leave out the start of a path or the end of a
// sentence. An empty list gives false.
bool has(const std::vector<std::string>& messages, const std::string& part) {
  return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.find(part) != m.npos; });
}

TEST_F(LintTest, BrokenFilesOfWrongTypesAreMessagesNotAborts) {
  struct Case {
    const char* file;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"ui_reply_key_overflow.json", {"/Opening/1/99999999999: replies are keyed by item numbers from 1 to 98"}},
      {"upi_item_as_text.json", {"/Opening/1: missing item number \"Item\""}},
      {"wrong_types.json",
       {"/Research: expected a list of days", "/Tutorial: expected a sequence", "/Round/1: expected a meeting object",
        "/Opening/1: missing command code \"ID\"", "/Opening/2: a shown entry needs the text \"Name\"",
        "/Opening/2: a shown entry needs the text \"Body\"", "/Opening/3: missing item number \"Item\"",
        "/Opening/3/Have: expected a sequence", "/Opening/3/NoHave: expected a sequence",
        "/Ending: expected a list of endings", "/Items: expected an object keyed by item number"}},
  };
  for (const Case& c : cases) {
    std::shared_ptr<const json> story;
    // Must stop the test on failure, since story is dereferenced just below. It also shows that
    // wrong types pass the loader and are left to the checker.
    ASSERT_TRUE(StoryFile::load(std::string(QM_TEST_FIXTURES) + "/story/broken/" + c.file, story).ok()) << c.file;
    auto messages = StoryLint::check(*story, ctx);
    // The expected messages could all be there even if the checker gave up later, so its early
    // stop is ruled out separately.
    EXPECT_FALSE(has(messages, "the checker stopped early")) << c.file << ": " << ::testing::PrintToString(messages);
    for (const std::string& e : c.expected)
      EXPECT_TRUE(has(messages, e)) << c.file << " lacks \"" << e << "\" in " << ::testing::PrintToString(messages);
  }
}

TEST_F(LintTest, BadEndPicturesAreChecked) {
  json story = fixture();
  story["Round"][2]["End"][1]["Value"] = 77;
  auto messages = StoryLint::check(story, ctx);
  ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
  EXPECT_THAT(messages[0], HasSubstr("/Round/2/End/1/Value: no picture \"BadendImage77\""));
}

// A room question is read as the buttons read it: a label, then one to three answers.
TEST_F(LintTest, RoomQuestionsTakeOneToThreeAnswers) {
  const json answer = {{"Body", "是"}, {"After", json::array()}};
  struct Case {
    json choices;
    const char* expected;  // null: clean
  };
  // The label counts as an element, so arrays of 2 to 4 pass while 1 and 5 fail. The last case has
  // a valid length, but its answer lacks "After" and so does not count as offered.
  const std::vector<Case> cases = {
      {json::array({"选项", answer, answer}), nullptr},
      {json::array({"选项", answer}), nullptr},
      {json::array({"选项", answer, answer, answer}), nullptr},
      {json::array({"选项"}), "a question needs a label and one to three answers"},
      {json::array({"选项", answer, answer, answer, answer}), "a question needs a label and one to three answers"},
      {json::array({"选项", {{"Body", "不"}}}), "no answer is offered"},
  };
  for (const Case& c : cases) {
    json story = fixture();
    json& question = story["Research"][1]["Room"][1][2]["Chara"][0];
    // Replaces the whole talk with one question, leaving the rest of the story clean, so the valid
    // cases can demand no message at all.
    question = json::array({{{"ID", "CRM"}, {"Name", ""}, {"Body", "怎么办？"}, {"Choices", c.choices}}});
    auto messages = StoryLint::check(story, ctx);
    if (!c.expected)
      EXPECT_TRUE(messages.empty()) << c.choices.dump() << ": " << ::testing::PrintToString(messages);
    else
      EXPECT_TRUE(has(messages, c.expected)) << c.choices.dump() << ": " << ::testing::PrintToString(messages);
  }
}

TEST_F(LintTest, DeepNestingIsBoundedWithOneMessage) {
  json inner = json::array();
  // Builds from the inside out: each pass wraps the previous sequence as the "Have" of a new
  // entry. Moving it matters, as a copy would duplicate every level built so far on each of the
  // 10000 passes.
  for (int i = 0; i < 10000; ++i) {
    json entry = json::object();
    entry["ID"] = "NER";
    entry["Need"] = 1;
    entry["NoHave"] = json::array();
    entry["Have"] = std::move(inner);
    inner = json::array();
    inner.push_back(std::move(entry));
  }
  json story = fixture();
  story["Tutorial"] = json::array({"教程", std::move(inner[0])});
  auto messages = StoryLint::check(story, ctx);
  ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
  EXPECT_THAT(messages[0], HasSubstr("sequences nested more than 64 deep"));
  int branches = 0;
  // Each "/Have" in the reported path is one step down. "/NoHave" does not match because of the
  // slash, and ++at moves past the last match so that the search advances. The Tutorial sequence
  // is itself the first level, so 64 steps lead to the 65th.
  for (size_t at = 0; (at = messages[0].find("/Have", at)) != std::string::npos; ++at) ++branches;
  EXPECT_EQ(branches, StoryLint::MAX_NESTING) << "it points at the first sequence past the bound";
}

TEST_F(LintTest, TextsOverTheCapAreReported) {
  struct Case {
    const char* path;
    size_t bytes;
    bool reported;
  };
  // The cap is inclusive: a text of exactly MAX_TEXT_BYTES passes and one byte more is reported.
  // The later rows show that item and ending texts are held to it too.
  const std::vector<Case> cases = {
      {"/Opening/7/Body", StoryLint::MAX_TEXT_BYTES, false},
      {"/Opening/7/Body", StoryLint::MAX_TEXT_BYTES + 1, true},
      {"/Opening/7/Body", size_t(1) << 20, true},
      {"/Items/1/DetailText", size_t(1) << 20, true},
      {"/Round/4/End/2/Body", size_t(1) << 20, true},
  };
  for (const Case& c : cases) {
    json story = fixture();
    // Set in memory because StoryFile::parse would refuse a 1 MiB text before the checker saw it.
    // The letter takes one byte, so length and byte count agree.
    story[json::json_pointer(c.path)] = std::string(c.bytes, 'a');
    auto messages = StoryLint::check(story, ctx);
    std::string expected = std::string(c.path) + ": a text of " + std::to_string(c.bytes) + " bytes is over the cap";
    EXPECT_EQ(has(messages, expected), c.reported) << c.path << " " << c.bytes;
    EXPECT_EQ(messages.size(), c.reported ? 1u : 0u) << ::testing::PrintToString(messages).substr(0, 400);
  }
}

TEST(StoryFile, UnreadableOrInvalidStoriesNameTheFileAndThePlace) {
  std::shared_ptr<const json> out;
  rt::Status missing = StoryFile::load("/no/such/story.json", out);
  EXPECT_THAT(missing.message(), HasSubstr("/no/such/story.json: the story file cannot be read"));
  // The column counts characters, not bytes: after four spaces, the quoted one-character text
  // fills columns 5 to 7, the first comma is 8 and the stray one 9. Counted in bytes it would be
  // 11.
  rt::Status bad = StoryFile::parse("{\n  \"Research\": [\n    \"日\",,\n", "story.json", out);
  EXPECT_THAT(bad.message(), HasSubstr("story.json:3:9: the story is not valid JSON"));
  // Valid JSON is not enough, since the top level has to be an object.
  rt::Status notObject = StoryFile::parse("[1, 2]", "story.json", out);
  EXPECT_THAT(notObject.message(), HasSubstr("the story must be a JSON object"));
}

}  // namespace
}  // namespace qm::test
