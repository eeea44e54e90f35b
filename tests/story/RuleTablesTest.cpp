// The rule tables compared whole: once against the tables as ranges of rows, and once against the
// story's planning sheet, which reads every row as "who stands where, what lies where, which door is shut".
#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "rules/Pro.h"

namespace qm::test {
namespace {

// Rows `from` to `to` of a table hold `rooms`: index 0 is room 0 on floor 1 and unused on floors 2 and 3.
struct RowRange {
  // Both ends belong to the range, so {10, 10} is a single row.
  int from, to;
  // Floor 1 lists six values, starting with room 0. Floors 2 and 3 list four, starting with room
  // 1; padded() adds the unused place in front before the comparison.
  std::vector<int> rooms;
};
struct Table {
  // Selects the table in read(), so the text must match one of the names used there exactly.
  const char* what;
  int floor;
  // The last row the ranges must reach: 36, or 37 for the locks of floor 2, which have one row
  // more.
  int lastRow;
  std::vector<RowRange> ranges;
};

// Turns locks into 0 and 1, so that they can be compared with the same kind of rows as the other
// two tables.
std::vector<int> asInts(const std::vector<bool>& v) { return std::vector<int>(v.begin(), v.end()); }
// Works on its own copy of the list. On floor 2, {0, 32, 0, 2} becomes {0, 0, 32, 0, 2}, which
// puts room 2 at index 2.
std::vector<int> padded(int floor, std::vector<int> rooms) {
  if (floor != 1) rooms.insert(rooms.begin(), 0);
  return rooms;
}

// Any text other than the first two reads the locks, so a misspelt name would compare against the
// wrong table instead of being reported here.
std::vector<int> read(const std::string& what, int floor, int row) {
  if (what == "in room") return Pro::inRoomRow(floor, row);
  if (what == "room item") return Pro::roomItemRow(floor, row);
  return asInts(Pro::lockedRoomRow(floor, row));
}

// Built once on the first call and kept until the program ends, so the reference stays valid. "in
// room" values add up one bit per character, as 40 = 32 + 8 for Pink and Yellow; "room item"
// values are the number of the arrangement, with 0 for none; "locked" values are 0 or 1.
const std::vector<Table>& tables() {
  static const std::vector<Table> t = {
      {"in room",
       1,
       36,
       {{0, 2, {0, 0, 0, 0, 0, 4}},
        {3, 7, {0, 0, 0, 0, 0, 0}},
        {8, 9, {0, 0, 0, 32, 0, 0}},
        {10, 10, {0, 0, 0, 48, 0, 0}},
        {11, 13, {0, 0, 0, 0, 0, 0}},
        {14, 18, {0, 4, 0, 0, 0, 0}},
        {19, 20, {0, 0, 0, 0, 0, 0}},
        {21, 21, {0, 0, 0, 0, 0, 2}},
        {22, 22, {0, 0, 16, 0, 8, 0}},
        {23, 23, {0, 0, 16, 0, 0, 0}},
        {24, 24, {0, 0, 0, 0, 8, 0}},
        {25, 25, {0, 0, 0, 32, 8, 0}},
        {26, 27, {0, 0, 0, 0, 2, 0}},
        {28, 28, {0, 0, 0, 0, 2, 12}},
        {29, 32, {0, 0, 0, 0, 2, 0}},
        {33, 34, {0, 0, 0, 0, 2, 24}},
        {35, 35, {0, 0, 0, 0, 0, 26}},
        {36, 36, {0, 0, 0, 0, 0, 0}}}},
      {"in room",
       2,
       36,
       {{0, 3, {0, 32, 0, 2}},
        {4, 4, {0, 32, 0, 0}},
        {5, 7, {0, 32, 0, 2}},
        {8, 10, {0, 0, 0, 2}},
        {11, 17, {0, 32, 2, 0}},
        {18, 18, {0, 40, 2, 0}},
        {19, 20, {0, 48, 4, 0}},
        {21, 24, {0, 32, 4, 0}},
        {25, 25, {0, 0, 4, 0}},
        {26, 28, {16, 32, 0, 0}},
        {29, 32, {16, 32, 4, 0}},
        {33, 36, {0, 32, 4, 0}}}},
      {"in room",
       3,
       36,
       {{0, 2, {16, 8, 0, 0}},
        {3, 3, {16, 0, 0, 0}},
        {4, 9, {16, 8, 0, 4}},
        {10, 10, {0, 8, 0, 4}},
        {11, 17, {16, 0, 0, 8}},
        {18, 18, {16, 0, 0, 0}},
        {19, 25, {0, 0, 0, 0}},
        {26, 27, {0, 8, 0, 4}},
        {28, 35, {0, 0, 0, 0}},
        {36, 36, {0, 8, 0, 0}}}},
      {"room item",
       1,
       36,
       {{0, 3, {0, 0, 0, 0, 0, 0}},
        {4, 10, {0, 1, 1, 0, 1, 0}},
        {11, 18, {0, 0, 0, 1, 0, 0}},
        {19, 25, {0, 0, 1, 0, 0, 0}},
        {26, 34, {0, 0, 0, 2, 2, 0}},
        {35, 36, {0, 0, 0, 2, 3, 0}}}},
      {"room item",
       2,
       36,
       {{0, 12, {0, 0, 0, 0}},
        {13, 18, {0, 0, 0, 1}},
        {19, 25, {1, 1, 1, 0}},
        {26, 31, {1, 0, 0, 0}},
        {32, 36, {2, 0, 0, 0}}}},
      {"room item",
       3,
       36,
       {{0, 3, {1, 1, 0, 1}},
        {4, 10, {1, 0, 0, 1}},
        {11, 18, {0, 0, 0, 1}},
        {19, 25, {2, 0, 0, 1}},
        {26, 30, {0, 0, 0, 1}},
        {31, 36, {0, 2, 0, 1}}}},
      {"locked",
       1,
       36,
       {{0, 0, {0, 0, 0, 0, 0, 1}},
        {1, 7, {0, 0, 0, 0, 0, 0}},
        {8, 10, {0, 0, 0, 1, 0, 0}},
        {11, 13, {0, 0, 0, 0, 0, 0}},
        {14, 18, {0, 1, 0, 0, 0, 0}},
        {19, 24, {0, 0, 0, 0, 0, 0}},
        {25, 25, {0, 0, 0, 1, 0, 0}},
        {26, 36, {1, 0, 0, 0, 0, 0}}}},
      {"locked",
       2,
       37,
       {{0, 3, {0, 0, 0, 0}},
        {4, 10, {1, 0, 0, 0}},
        {11, 12, {1, 1, 1, 0}},
        {13, 15, {1, 1, 0, 0}},
        {16, 17, {1, 0, 0, 0}},
        {18, 18, {1, 1, 0, 0}},
        {19, 25, {0, 0, 0, 0}},
        {26, 26, {0, 0, 0, 1}},
        {27, 37, {0, 0, 0, 0}}}},
      {"locked", 3, 36, {{0, 36, {0, 0, 0, 0}}}},
  };
  return t;
}

// The variable next holds the first row not yet covered. Each range must start there, so a gap or
// an overlap stops the test; after {0, 2} it is 3, and the following range must begin with 3. At
// the end next - 1 must be the table's last row. The planning sheet below checks the same tables,
// so a change to a rule has to be entered in both places.
TEST(RuleTables, EveryRowOfEveryTableHoldsWhatTheRangesSay) {
  for (const Table& t : tables()) {
    int next = 0;
    for (const RowRange& r : t.ranges) {
      ASSERT_EQ(r.from, next) << t.what << " floor " << t.floor << ": the ranges leave no row out";
      for (int row = r.from; row <= r.to; ++row)
        EXPECT_EQ(read(t.what, t.floor, row), padded(t.floor, r.rooms))
            << t.what << " floor " << t.floor << " row " << row;
      next = r.to + 1;
    }
    EXPECT_EQ(next - 1, t.lastRow) << t.what << " floor " << t.floor;
  }
}

// The planning sheet: per row, every room that has someone in it, an arrangement (aN) or a lock.
constexpr const char* kSheet = R"(
   0  F1R5 Blue LOCK; F2R2 Pink; F2R4 Red; F3R1 Green a1; F3R2 Yellow a1; F3R4 a1
   1  F1R5 Blue; F2R2 Pink; F2R4 Red; F3R1 Green a1; F3R2 Yellow a1; F3R4 a1
   2  F1R5 Blue; F2R2 Pink; F2R4 Red; F3R1 Green a1; F3R2 Yellow a1; F3R4 a1
   3  F2R2 Pink; F2R4 Red; F3R1 Green a1; F3R2 a1; F3R4 a1
   4  F1R1 a1; F1R2 a1; F1R4 a1; F2R1 LOCK; F2R2 Pink; F3R1 Green a1; F3R2 Yellow; F3R4 Blue a1
   5  F1R1 a1; F1R2 a1; F1R4 a1; F2R1 LOCK; F2R2 Pink; F2R4 Red; F3R1 Green a1; F3R2 Yellow; F3R4 Blue a1
   6  F1R1 a1; F1R2 a1; F1R4 a1; F2R1 LOCK; F2R2 Pink; F2R4 Red; F3R1 Green a1; F3R2 Yellow; F3R4 Blue a1
   7  F1R1 a1; F1R2 a1; F1R4 a1; F2R1 LOCK; F2R2 Pink; F2R4 Red; F3R1 Green a1; F3R2 Yellow; F3R4 Blue a1
   8  F1R1 a1; F1R2 a1; F1R3 Pink LOCK; F1R4 a1; F2R1 LOCK; F2R4 Red; F3R1 Green a1; F3R2 Yellow; F3R4 Blue a1
   9  F1R1 a1; F1R2 a1; F1R3 Pink LOCK; F1R4 a1; F2R1 LOCK; F2R4 Red; F3R1 Green a1; F3R2 Yellow; F3R4 Blue a1
  10  F1R1 a1; F1R2 a1; F1R3 Green+Pink LOCK; F1R4 a1; F2R1 LOCK; F2R4 Red; F3R1 a1; F3R2 Yellow; F3R4 Blue a1
  11  F1R3 a1; F2R1 LOCK; F2R2 Pink LOCK; F2R3 Red LOCK; F3R1 Green; F3R4 Yellow a1
  12  F1R3 a1; F2R1 LOCK; F2R2 Pink LOCK; F2R3 Red LOCK; F3R1 Green; F3R4 Yellow a1
  13  F1R3 a1; F2R1 LOCK; F2R2 Pink LOCK; F2R3 Red; F2R4 a1; F3R1 Green; F3R4 Yellow a1
  14  F1R1 Blue LOCK; F1R3 a1; F2R1 LOCK; F2R2 Pink LOCK; F2R3 Red; F2R4 a1; F3R1 Green; F3R4 Yellow a1
  15  F1R1 Blue LOCK; F1R3 a1; F2R1 LOCK; F2R2 Pink LOCK; F2R3 Red; F2R4 a1; F3R1 Green; F3R4 Yellow a1
  16  F1R1 Blue LOCK; F1R3 a1; F2R1 LOCK; F2R2 Pink; F2R3 Red; F2R4 a1; F3R1 Green; F3R4 Yellow a1
  17  F1R1 Blue LOCK; F1R3 a1; F2R1 LOCK; F2R2 Pink; F2R3 Red; F2R4 a1; F3R1 Green; F3R4 Yellow a1
  18  F1R1 Blue LOCK; F1R3 a1; F2R1 LOCK; F2R2 Yellow+Pink LOCK; F2R3 Red; F2R4 a1; F3R1 Green; F3R4 a1
  19  F1R2 a1; F2R1 a1; F2R2 Green+Pink a1; F2R3 Blue a1; F3R1 a2; F3R4 a1
  20  F1R2 a1; F2R1 a1; F2R2 Green+Pink a1; F2R3 Blue a1; F3R1 a2; F3R4 a1
  21  F1R2 a1; F1R5 Red; F2R1 a1; F2R2 Pink a1; F2R3 Blue a1; F3R1 a2; F3R4 a1
  22  F1R2 Green a1; F1R4 Yellow; F2R1 a1; F2R2 Pink a1; F2R3 Blue a1; F3R1 a2; F3R4 a1
  23  F1R2 Green a1; F2R1 a1; F2R2 Pink a1; F2R3 Blue a1; F3R1 a2; F3R4 a1
  24  F1R2 a1; F1R4 Yellow; F2R1 a1; F2R2 Pink a1; F2R3 Blue a1; F3R1 a2; F3R4 a1
  25  F1R2 a1; F1R3 Pink LOCK; F1R4 Yellow; F2R1 a1; F2R2 a1; F2R3 Blue a1; F3R1 a2; F3R4 a1
  26  F1R0 LOCK; F1R3 a2; F1R4 Red a2; F2R1 Green a1; F2R2 Pink; F2R4 LOCK; F3R2 Yellow; F3R4 Blue a1
  27  F1R0 LOCK; F1R3 a2; F1R4 Red a2; F2R1 Green a1; F2R2 Pink; F3R2 Yellow; F3R4 Blue a1
  28  F1R0 LOCK; F1R3 a2; F1R4 Red a2; F1R5 Blue+Yellow; F2R1 Green a1; F2R2 Pink; F3R4 a1
  29  F1R0 LOCK; F1R3 a2; F1R4 Red a2; F2R1 Green a1; F2R2 Pink; F2R3 Blue; F3R4 a1
  30  F1R0 LOCK; F1R3 a2; F1R4 Red a2; F2R1 Green a1; F2R2 Pink; F2R3 Blue; F3R4 a1
  31  F1R0 LOCK; F1R3 a2; F1R4 Red a2; F2R1 Green a1; F2R2 Pink; F2R3 Blue; F3R2 a2; F3R4 a1
  32  F1R0 LOCK; F1R3 a2; F1R4 Red a2; F2R1 Green a2; F2R2 Pink; F2R3 Blue; F3R2 a2; F3R4 a1
  33  F1R0 LOCK; F1R3 a2; F1R4 Red a2; F1R5 Yellow+Green; F2R1 a2; F2R2 Pink; F2R3 Blue; F3R2 a2; F3R4 a1
  34  F1R0 LOCK; F1R3 a2; F1R4 Red a2; F1R5 Yellow+Green; F2R1 a2; F2R2 Pink; F2R3 Blue; F3R2 a2; F3R4 a1
  35  F1R0 LOCK; F1R3 a2; F1R4 a3; F1R5 Red+Yellow+Green; F2R1 a2; F2R2 Pink; F2R3 Blue; F3R2 a2; F3R4 a1
  36  F1R0 LOCK; F1R3 a2; F1R4 a3; F2R1 a2; F2R2 Pink; F2R3 Blue; F3R2 Yellow a2; F3R4 a1
)";

struct SheetRow {
  // The outer index is the floor number itself, which leaves place 0 empty, and the inner one is
  // the room number.
  std::vector<std::vector<int>> inRoom, item, locked;  // [floor][room]
};

// Character n has the bit 1 << n, so the values run from 2 to 32 and bit 0 is never set. The
// number comes from the position in Pro::NAME_KEY, so the order of that list decides what the
// tables mean. An unknown name fails the test and adds nothing to the room.
int characterBit(const std::string& name) {
  for (int n = 1; n <= 5; ++n)
    if (Pro::NAME_KEY[size_t(n)] == name) return 1 << n;
  ADD_FAILURE() << "no such member: " << name;
  return 0;
}

// "F1R5 Blue LOCK" / "F3R1 Green a1" / "F1R3 Green+Pink LOCK" / "F1R2 a1".
void readRoom(const std::string& text, SheetRow& row) {
  std::istringstream in(text);
  std::string place, word;
  in >> place;
  // The digits are read from fixed places, so the shape is checked before they are used as
  // indexes. A failure leaves only this function; the caller goes on with the next room.
  ASSERT_TRUE(place.size() == 4 && place[0] == 'F' && place[2] == 'R') << text;
  size_t f = size_t(place[1] - '0'), r = size_t(place[3] - '0');
  // The words after the place may come in any order, and a room without one of them keeps the 0 it
  // was given in readSheet().
  while (in >> word) {
    if (word == "LOCK") {
      row.locked[f][r] = 1;
    } else if (word.size() == 2 && word[0] == 'a') {
      // "a2" stores 2. The length check limits this to a single digit.
      row.item[f][r] = word[1] - '0';
    } else {
      std::istringstream who(word);
      // Names joined by "+" are merged bit by bit: "Red+Yellow+Green" gives 2 + 8 + 16 = 26, the
      // value of room 5 on floor 1 in row 35.
      for (std::string name; std::getline(who, name, '+');) row.inRoom[f][r] |= characterBit(name);
    }
  }
}

std::vector<SheetRow> readSheet() {
  std::vector<SheetRow> rows;
  std::istringstream in(kSheet);
  for (std::string line; std::getline(in, line);) {
    // The raw string opens with a line break, so its first line is empty and must not count as a
    // row.
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    std::istringstream l(line);
    int number = -1;
    l >> number;
    // The written number must equal the count of rows read so far. This reports a row that is
    // missing, doubled or out of order, which would otherwise shift all rows after it.
    EXPECT_EQ(number, int(rows.size())) << line;
    SheetRow row;
    // The sizes copy the rows Pro returns: six places for floor 1 and five for floors 2 and 3,
    // where place 0 is unused. Vectors of different length are never equal, so a wrong size here
    // would fail every comparison.
    for (auto* t : {&row.inRoom, &row.item, &row.locked})
      *t = {{}, std::vector<int>(6), std::vector<int>(5), std::vector<int>(5)};
    std::string rest;
    // Everything after the row number is the list of rooms, split at ";" below; the blank after
    // each separator is skipped when readRoom() reads its first word.
    std::getline(l, rest);
    std::istringstream rooms(rest);
    for (std::string room; std::getline(rooms, room, ';');) readRoom(room, row);
    rows.push_back(row);
  }
  return rows;
}

TEST(RuleTables, EveryRowMatchesThePlanningSheetOfTheStory) {
  std::vector<SheetRow> sheet = readSheet();
  // The loop indexes rows 0 to 36 directly, so the test stops here if the sheet does not have all
  // 37.
  ASSERT_EQ(sheet.size(), 37u);
  // Whole rows are compared, so a room the sheet does not mention must be empty, without an
  // arrangement and open in Pro as well.
  for (int row = 0; row <= 36; ++row) {
    for (int floor = 1; floor <= 3; ++floor) {
      const SheetRow& s = sheet[size_t(row)];
      EXPECT_EQ(Pro::inRoomRow(floor, row), s.inRoom[size_t(floor)]) << "who, floor " << floor << " row " << row;
      EXPECT_EQ(Pro::roomItemRow(floor, row), s.item[size_t(floor)]) << "items, floor " << floor << " row " << row;
      EXPECT_EQ(asInts(Pro::lockedRoomRow(floor, row)), s.locked[size_t(floor)])
          << "locks, floor " << floor << " row " << row;
    }
  }
  // The sheet ends at row 36, so this row is compared with a written-out list.
  EXPECT_EQ(asInts(Pro::lockedRoomRow(2, 37)), (std::vector<int>{0, 0, 0, 0, 0})) << "floor 2's extra row is all open";
}

}  // namespace
}  // namespace qm::test
