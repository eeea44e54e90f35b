/*
 * Feeds small stories to the speaker check and compares its messages with the expected ones. The
 * check follows, entry by entry, which portrait is on screen and reports lines whose speaker does
 * not fit it, naming the line's path, the speaker and the portrait. Every case goes through one
 * loop, which matches the messages in order: the start of each against the path, then every piece
 * as a substring. A second test covers the story's own switch that decides whether such findings
 * count as errors.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "story/SpeakerLint.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

// Each case: a story's sections, and for each message the check must give, the pieces it must hold
// ("path|speaker|portrait"); the message starts with the path.
TEST(SpeakerLint, FollowsEachScenesPortraitsAndNamesTheLineTheSpeakerAndThePortrait) {
  // One row per situation. Messages are matched by position, so a story with several findings must
  // list them in the order the check reports them.
  struct Case {
    const char* what;
    // Holds just the sections the case needs; the check has to accept a story in which the others
    // are absent.
    const char* story;
    // An empty list means the check must stay silent. Otherwise the text before the first bar is
    // the path, and the remaining pieces may stand anywhere in the message, so the wording between
    // them is free to change.
    std::vector<std::string> expected;
  };
  // Index 0 of a section is a label, so paths count from 1: in the second case the picture is
  // entry 1, its owner speaks at 2, and another member at 3 gives the message for /Opening/3. In
  // the opening the picture changes through its own entries and a background change removes it. In
  // meetings, rooms and endings it follows the member who speaks, while the player's lines leave
  // it in place. One line can be reported twice, as in the last case, where it can be reached with
  // two different faces showing.
  const std::vector<Case> cases = {
      {"the opening: the speaker's own picture, and narration, are clean",
       R"({"Opening": ["label", {"ID": "CCI", "Name": "Chara_Red3"}, {"ID": "T", "Name": "沈砚秋", "Body": "嗯"},
                       {"ID": "T", "Name": "", "Body": "雨"}]})",
       {}},
      {"the opening: a member over another member's picture",
       R"({"Opening": ["label", {"ID": "CCI", "Name": "Chara_Blue2"}, {"ID": "T", "Name": "顾清澜", "Body": "嗯"},
                       {"ID": "T", "Name": "陆明远", "Body": "嗯"}]})",
       {"/Opening/3|陆明远|顾清澜's portrait (Chara_Blue2, from /Opening/1)"}},
      {"the opening: the player over a member's picture",
       R"({"Opening": ["label", {"ID": "CCI", "Name": "Chara_Pink"}, {"ID": "T", "Name": "温墨（我）", "Body": "嗯"}]})",
       {"/Opening/2|温墨（我）|唐小棠's portrait"}},
      {"the opening: a member before any picture, and after a background change took it away",
       R"({"Opening": ["label", {"ID": "T", "Name": "沈砚秋", "Body": "嗯"}, {"ID": "CCI", "Name": "Chara_Red"},
                       {"ID": "T", "Name": "沈砚秋", "Body": "嗯"}, {"ID": "CBI", "Name": "BgHall"},
                       {"ID": "T", "Name": "沈砚秋", "Body": "嗯"}]})",
       {"/Opening/1|沈砚秋|no portrait", "/Opening/5|沈砚秋|no portrait"}},
      {"the opening: once the whole group stands there, anyone may speak",
       R"({"Opening": ["label", {"ID": "CCI", "Name": "Chara_Red"}, {"ID": "RF", "Name": "startAllCharacterImage"},
                       {"ID": "T", "Name": "叶知夏", "Body": "嗯"}, {"ID": "T", "Name": "温墨（我）", "Body": "嗯"}]})",
       {}},
      {"a meeting: the portrait follows members; the player speaks over the last one, inside an answer too",
       R"({"Round": ["日", {"Start": [{"ID": "T", "Name": "沈砚秋", "Body": "嗯"}, {"ID": "T", "Name": "顾清澜", "Body": "嗯"},
                                      {"ID": "T", "Name": "温墨（我）", "Body": "嗯"}],
                            "Battle": [{"ID": "T", "Name": "？？？", "Body": "嗯"}, {"ID": "T", "Name": "陆明远", "Body": "嗯"},
                                       {"ID": "CR", "EndNo": 1, "Choices": ["选项",
                                         {"Body": "是", "Value": 0, "After": [{"ID": "T", "Name": "温墨（我）", "Body": "是"}]}]}]}]})",
       {"/Round/1/Start/2|温墨（我）|顾清澜's portrait (Chara_Blue, from /Round/1/Start/1)",
        "/Round/1/Battle/2/Choices/1/After/0|温墨（我）|陆明远's portrait"}},
      {"a room talk: the portrait follows members, a portrait that left leaves nothing, branches go on from the line "
       "before",
       R"({"Research": ["日", {"Room": ["层", ["房间", {"Chara": [
            [{"ID": "T", "Name": "叶知夏", "Body": "嗯"}, {"ID": "T", "Name": "叶知夏", "Body": "再见"},
             {"ID": "T", "Name": "温墨", "Body": "嗯", "Effect": "VisibleCharacter"}, {"ID": "T", "Name": "温墨", "Body": "嗯"}],
            [{"ID": "T", "Name": "唐小棠", "Body": "嗯"},
             {"ID": "NER", "Need": 1, "Have": [{"ID": "T", "Name": "？？？", "Body": "嗯"}],
                                     "NoHave": [{"ID": "T", "Name": "唐小棠", "Body": "嗯"}]}]]}]]}]})",
       {"/Research/1/Room/1/1/Chara/1/1/Have/0|？？？|唐小棠's portrait"}},
      {"a meeting and a room: a member whose own line sends their face away speaks with it going; on the line "
       "after, the face goes as the player speaks; a question sends it away once asked",
       R"({"Round": ["日", {"Battle": [{"ID": "T", "Name": "唐小棠", "Body": "嗯", "Effect": "VisibleCharacter"},
                                       {"ID": "T", "Name": "叶知夏", "Body": "嗯"},
                                       {"ID": "T", "Name": "温墨（我）", "Body": "嗯", "Effect": "VisibleCharacter"},
                                       {"ID": "T", "Name": "温墨（我）", "Body": "嗯"}, {"ID": "T", "Name": "沈砚秋", "Body": "嗯"},
                                       {"ID": "CR", "Name": "沈砚秋", "Body": "问", "Effect": "VisibleCharacter", "EndNo": 1,
                                        "Choices": ["选项", {"Body": "是", "Value": 0,
                                                    "After": [{"ID": "T", "Name": "温墨（我）", "Body": "是"}]}]}]}],
           "Research": ["日", {"Room": ["层", ["房间", {"Chara": [
            [{"ID": "T", "Name": "叶知夏", "Body": "再见", "Effect": "VisibleCharacter"}]]}]]}]})",
       {"/Round/1/Battle/0|唐小棠|their own portrait leaves",
        "/Research/1/Room/1/1/Chara/0/0|叶知夏|their own portrait leaves"}},
      {"an ending: the portrait follows members until switched off; narration naming someone else, the player, "
       "and a member while portraits are off keep the last face; a fade and a face that leaves clear it",
       R"({"Ending": ["结局", ["一", {"ID": "T", "Name": "沈砚秋", "Body": "嗯"}, {"ID": "T", "Name": "", "Body": "砚秋点头。"},
            {"ID": "T", "Name": "", "Body": "陆明远没有说话。"}, {"ID": "T", "Name": "温墨（我）", "Body": "嗯"},
            {"ID": "T", "Name": "白若溪", "Body": "嗯", "SwitchShowChara": true}, {"ID": "CBI", "Name": "BgPier"},
            {"ID": "T", "Name": "白若溪", "Body": "嗯"}, {"ID": "T", "Name": "叶知夏", "Body": "嗯", "SwitchShowChara": true},
            {"ID": "T", "Name": "叶知夏", "Body": "嗯", "Effect": "VisibleCharacter"}, {"ID": "T", "Name": "温墨（我）", "Body": "嗯"},
            {"ID": "CBINT", "Name": "BgDawn", "Effect": "VisibleCharacter"}, {"ID": "T", "Name": "顾清澜", "Body": "嗯"},
            {"ID": "CBINT", "Name": "BgDawn"}, {"ID": "T", "Name": "温墨（我）", "Body": "嗯"}]]})",
       {"/Ending/1/3|narration about 陆明远|沈砚秋's portrait (Chara_Red, from /Ending/1/1)",
        "/Ending/1/4|温墨（我）|沈砚秋's portrait", "/Ending/1/5|白若溪|沈砚秋's portrait",
        "/Ending/1/14|温墨（我）|顾清澜's portrait (Chara_Blue, from /Ending/1/12)"}},
      {"an ending: a face that leaves goes as its line comes, whoever the line is about; with no face there, the "
       "speaker's comes back and stays",
       R"({"Ending": ["结局", ["一", {"ID": "T", "Name": "顾清澜", "Body": "嗯"},
            {"ID": "T", "Name": "", "Body": "叶知夏转过身。", "Effect": "VisibleCharacter"},
            {"ID": "T", "Name": "温墨（我）", "Body": "嗯"}, {"ID": "T", "Name": "沈砚秋", "Body": "嗯", "Effect": "VisibleCharacter"},
            {"ID": "T", "Name": "温墨（我）", "Body": "嗯"}]]})",
       {"/Ending/1/5|温墨（我）|沈砚秋's portrait (Chara_Red, from /Ending/1/4)"}},
      {"an ending: each answer goes on with its own screen; an item reply's first line keeps the face of the "
       "question, and a wrong item's words lead back to it",
       R"({"Ending": ["结局", ["一", {"ID": "CRM", "Name": "沈砚秋", "Body": "问", "Choices": ["选项",
              {"Body": "甲", "After": [{"ID": "T", "Name": "顾清澜", "Body": "嗯"}, {"ID": "CE", "Name": "", "Body": "好", "Succeed": true}]},
              {"Body": "乙", "After": [{"ID": "T", "Name": "唐小棠", "Body": "嗯"}, {"ID": "CE", "Name": "", "Body": "再说"}]}]},
            {"ID": "T", "Name": "温墨（我）", "Body": "嗯"}, {"ID": "T", "Name": "沈砚秋", "Body": "问"},
            {"ID": "UI", "Name": "沈砚秋", "Body": "问",
             "51": [{"ID": "T", "Name": "陆明远", "Body": "嗯"}, {"ID": "T", "Name": "陆明远", "Body": "嗯"}],
             "Excepting": [{"ID": "T", "Name": "沈砚秋", "Body": "不对"}, {"ID": "T", "Name": "叶知夏", "Body": "嗯"}]}]]})",
       {"/Ending/1/2|温墨（我）|顾清澜's portrait (Chara_Blue, from /Ending/1/1/Choices/1/After/0)",
        "/Ending/1/4/51/0|陆明远|叶知夏's portrait (Chara_Green, from /Ending/1/4/Excepting/1)",
        "/Ending/1/4/51/0|陆明远|沈砚秋's portrait (Chara_Red, from /Ending/1/3)"}},
  };
  // No SCOPED_TRACE here, so each check below adds the name of the case to its own message.
  for (const Case& c : cases) {
    std::vector<std::string> got = SpeakerLint::check(json::parse(c.story));
    // An ASSERT, because the loop below uses one index for both lists and would run past the
    // shorter one. It ends the whole test at the first case with a wrong count, and prints the
    // messages received so that the surplus or missing one can be found.
    ASSERT_EQ(got.size(), c.expected.size()) << c.what << ": " << ::testing::PrintToString(got);
    for (size_t i = 0; i < got.size(); ++i) {
      const std::string& want = c.expected[i];
      // rfind with position 0 looks at the start of the message alone and gives 0 only on a match
      // there. The colon and space are part of the search, so an expected /Opening/1 does not
      // accept a message for /Opening/14.
      EXPECT_EQ(got[i].rfind(want.substr(0, want.find('|')) + ": ", 0), 0u) << c.what << ": " << got[i];
      std::stringstream pieces(want);
      // The split is on the bar alone, so a piece may contain spaces, commas and brackets, as the
      // portrait pieces with their source path do. The path is the first piece and is simply found
      // a second time.
      for (std::string piece; std::getline(pieces, piece, '|');)
        EXPECT_THAT(got[i], ::testing::HasSubstr(piece)) << c.what;
    }
  }
}

// The switch is read from the top level of the story and has no effect on what check() reports in
// the cases above, none of which sets it.
TEST(SpeakerLint, TheStoryMarksWhetherItsFindingsAreErrors) {
  // A story without the key counts as not strict, so findings are errors only where the story asks
  // for it.
  EXPECT_FALSE(SpeakerLint::isStrict(json::object()));
  EXPECT_FALSE(SpeakerLint::isStrict(json{{"StrictSpeakers", false}}));
  EXPECT_TRUE(SpeakerLint::isStrict(json{{"StrictSpeakers", true}}));
}

}  // namespace
}  // namespace qm::test
