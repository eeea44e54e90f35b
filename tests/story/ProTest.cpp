/*
 * Checks the rule tables and small look-ups of Pro, first through its static functions and then
 * through an instance whose answers depend on the saved state. In the latter tests the order
 * matters: the room status or an item's stage is written to the shared object manager first, and
 * Pro is asked afterwards.
 */
#include <gmock/gmock.h>

#include "StoryWorld.h"
#include "rules/Pro.h"
#include "story/StoryFile.h"
#include "story/TextColor.h"
#include "story/TextIdentifier.h"

namespace qm::test {
namespace {

// A room's value is a sum of one bit per character, with 4 for Blue and 8 for Yellow, so 12 means
// both. Floors 0 and 4 fall back to floor 1, and a row past the end, such as 99, reads row 36.
TEST(Pro, TablesAnswerByFloorAndProgressRow) {
  EXPECT_EQ(Pro::inRoomRow(1, 28)[5], 12) << "Blue and Yellow in room 5 at row 28";
  EXPECT_EQ(Pro::inRoomRow(0, 28), Pro::inRoomRow(1, 28)) << "other floors read floor 1";
  EXPECT_EQ(Pro::inRoomRow(4, 0), Pro::inRoomRow(1, 0));
  EXPECT_EQ(Pro::inRoomRow(2, 19), (std::vector<int>{0, 0, 48, 4, 0}));
  EXPECT_EQ(Pro::inRoomRow(3, 36), (std::vector<int>{0, 0, 8, 0, 0}));
  EXPECT_EQ(Pro::roomItemRow(1, 35)[4], 3);
  EXPECT_EQ(Pro::roomItemRow(2, 32)[1], 2);
  EXPECT_TRUE(Pro::lockedRoomRow(1, 0)[5]);
  EXPECT_TRUE(Pro::lockedRoomRow(2, 37)[1] == false && Pro::lockedRoomRow(2, 12)[3]);
  for (int row = 0; row <= 36; ++row)
    for (bool locked : Pro::lockedRoomRow(3, row)) EXPECT_FALSE(locked) << "floor 3 is never locked";
  EXPECT_EQ(Pro::inRoomRow(1, 99), Pro::inRoomRow(1, 36)) << "past the last stage the last row holds";
}

TEST(Pro, StampsMeterStepsAndColours) {
  EXPECT_EQ(Pro::getScoreStamp(100, 0), 1);
  EXPECT_EQ(Pro::getScoreStamp(100, 1), 2);
  EXPECT_EQ(Pro::getScoreStamp(50, 50), 2);
  EXPECT_EQ(Pro::getScoreStamp(49, 50), 3);
  // The four samples fit whole tens with a floor of 1: 19 gives 1, 95 gives 9, and 0 is raised to
  // 1.
  EXPECT_EQ(Pro::meterStep(0), 1);
  EXPECT_EQ(Pro::meterStep(19), 1);
  EXPECT_EQ(Pro::meterStep(95), 9);
  EXPECT_EQ(Pro::meterStep(100), 10);
  EXPECT_EQ(Pro::meterColor(10), 0xFD0601u);
  EXPECT_EQ(Pro::badendBGM[15], 1);
  // The music of bad ends 1 to 15 ("badend" + this number).
  const int badendMusic[] = {3, 2, 1, 4, 3, 1, 3, 1, 2, 3, 2, 1, 2, 3, 1};
  // Bad ends are numbered from 1, so the table is read at b and the list above at b - 1.
  for (int b = 1; b <= 15; ++b) EXPECT_EQ(Pro::badendBGM[size_t(b)], badendMusic[b - 1]) << "bad end " << b;
  EXPECT_EQ(Pro::TOTAL_BATTLE_COUNT[3], 6);
  // Every character's name has a colour, the player's with and without its suffix.
  for (int i = 1; i <= 7; ++i) EXPECT_TRUE(Pro::NAME_COLOR.count(Pro::NAME_STRINGS[i])) << i;
  EXPECT_EQ(Pro::NAME_COLOR.at(Pro::PLAYER_NAME), 0x999999u);
  EXPECT_EQ(Pro::NAME_COLOR.size(), Pro::NAME_COLOR_STRING.size());
  EXPECT_EQ(Pro::charaNumber("叶知夏"), 4);
  EXPECT_EQ(Pro::charaNumber("nobody"), -1);
  EXPECT_STREQ(TextColor::RED, "#FF0000");
  EXPECT_STREQ(TextColor::LIGHTGREY, "#D3D3D3");
  EXPECT_STREQ(TextColor::MEDIUMSLATEBLUE, "#7B68EE");
  EXPECT_EQ(std::size(TextIdentifier::ALL), 25u);
}

TEST(Pro, RowsAndItemStagesComeFromTheSavedState) {
  StoryWorld w;
  Pro& pro = *w.main->pro;
  w.main->soManager->setRoomStatus(28);
  EXPECT_EQ(pro.getInRoom(1)[5], 12);
  EXPECT_EQ(pro.itemImageName(11), "ItemL11_1") << "stage 0 counts as 1";
  // The stage comes first and the item number second; swapping them would still compile.
  w.main->soManager->setUpdateItem(1, 11);
  EXPECT_EQ(pro.itemImageName(11), "ItemL11_1");
  w.main->soManager->setUpdateItem(2, 11);
  EXPECT_EQ(pro.itemImageName(11), "ItemL11_2");
  w.main->soManager->setUpdateItem(3, 12);
  EXPECT_EQ(pro.itemImageName(12), "ItemL12") << "other items have no stages";
}

TEST(Pro, ItemElevenBeforeItsFirstChangeReadsTheTextsOfItsFirstVersion) {
  StoryWorld w;
  std::shared_ptr<const nlohmann::json> story;
  ASSERT_TRUE(StoryFile::parse(R"({"Items":{"11_1":{"Name":"笔记本","DetailText":"原样的笔记本。"},
                                            "11_2":{"Name":"笔记本（改）","DetailText":"被改过的笔记本。"},
                                            "12":{"Name":"钥匙","DetailText":"一把钥匙。"}}})",
                               "items.json", story));
  Pro& pro = *w.main->pro;
  pro.firstStoryObject = story;
  struct Case {
    int item, stage;
    const char* name;
  };
  // Item 11 is looked up under a key with its stage, and stage 0 reads "11_1" like stage 1. Item
  // 12 has a single entry, so its stage of 2 must not change the key.
  for (Case c : {Case{11, 0, "笔记本"}, {11, 1, "笔记本"}, {11, 2, "笔记本（改）"}, {12, 2, "钥匙"}}) {
    w.main->soManager->setUpdateItem(c.stage, c.item);
    const nlohmann::json* detail = pro.getItemDetailObject(c.item);
    ASSERT_NE(detail, nullptr) << c.item << " at stage " << c.stage;
    EXPECT_EQ((*detail)["Name"], c.name) << c.item << " at stage " << c.stage;
  }
}

}  // namespace
}  // namespace qm::test
