/*
 * Answers who is in each room, which item picture it shows and whether it is locked at a given
 * point of the story, and derives small display values such as meter steps, stamps and item
 * picture names. Each table is a list of row runs: pick chooses the table for the floor, lookup
 * finds the run that holds the row, and the static row methods join the two. The member getters
 * supply the row from state_, where people and items follow the room status but locks follow a
 * separate lock status.
 */
#include "rules/Pro.h"

#include <algorithm>
#include <cmath>

#include "runtime/library/Library.h"
#include "store/SharedObjectManager.h"

namespace qm {

namespace {

// A run of table rows sharing one set of values.
struct Rows {
  // Both ends are inclusive. Runs must ascend without gaps from row 0, because lookup takes the
  // last run's `to` as the table's limit.
  int from, to;
  std::vector<int> values;
};

// Who is where: one bit per character (2 Red, 4 Blue, 8 Yellow, 16 Green, 32 Pink).
const std::vector<Rows> kInRoom1 = {
    {0, 2, {0, 0, 0, 0, 0, 4}},    {3, 7, {0, 0, 0, 0, 0, 0}},    {8, 9, {0, 0, 0, 32, 0, 0}},
    {10, 10, {0, 0, 0, 48, 0, 0}}, {11, 13, {0, 0, 0, 0, 0, 0}},  {14, 18, {0, 4, 0, 0, 0, 0}},
    {19, 20, {0, 0, 0, 0, 0, 0}},  {21, 21, {0, 0, 0, 0, 0, 2}},  {22, 22, {0, 0, 16, 0, 8, 0}},
    {23, 23, {0, 0, 16, 0, 0, 0}}, {24, 24, {0, 0, 0, 0, 8, 0}},  {25, 25, {0, 0, 0, 32, 8, 0}},
    {26, 27, {0, 0, 0, 0, 2, 0}},  {28, 28, {0, 0, 0, 0, 2, 12}}, {29, 32, {0, 0, 0, 0, 2, 0}},
    {33, 34, {0, 0, 0, 0, 2, 24}}, {35, 35, {0, 0, 0, 0, 0, 26}}, {36, 36, {0, 0, 0, 0, 0, 0}},
};
// Values are sums of the character bits: in row 18, room 2 holds 40 = 32 + 8, Pink and Yellow, and
// room 3 holds 2, Red.
const std::vector<Rows> kInRoom2 = {
    {0, 3, {0, 32, 0, 2}},   {4, 4, {0, 32, 0, 0}},    {5, 7, {0, 32, 0, 2}},    {8, 10, {0, 0, 0, 2}},
    {11, 17, {0, 32, 2, 0}}, {18, 18, {0, 40, 2, 0}},  {19, 20, {0, 48, 4, 0}},  {21, 24, {0, 32, 4, 0}},
    {25, 25, {0, 0, 4, 0}},  {26, 28, {16, 32, 0, 0}}, {29, 32, {16, 32, 4, 0}}, {33, 36, {0, 32, 4, 0}},
};
const std::vector<Rows> kInRoom3 = {
    {0, 2, {16, 8, 0, 0}},   {3, 3, {16, 0, 0, 0}},   {4, 9, {16, 8, 0, 4}},  {10, 10, {0, 8, 0, 4}},
    {11, 17, {16, 0, 0, 8}}, {18, 18, {16, 0, 0, 0}}, {19, 25, {0, 0, 0, 0}}, {26, 27, {0, 8, 0, 4}},
    {28, 35, {0, 0, 0, 0}},  {36, 36, {0, 8, 0, 0}},
};

// Which of a room's item pictures (1 to 3) shows; 0 none.
const std::vector<Rows> kRoomItem1 = {
    {0, 3, {0, 0, 0, 0, 0, 0}},   {4, 10, {0, 1, 1, 0, 1, 0}},  {11, 18, {0, 0, 0, 1, 0, 0}},
    {19, 25, {0, 0, 1, 0, 0, 0}}, {26, 34, {0, 0, 0, 2, 2, 0}}, {35, 36, {0, 0, 0, 2, 3, 0}},
};
// The first value belongs to room 1, which shows picture 1 in rows 19 to 31 and picture 2 from row
// 32.
const std::vector<Rows> kRoomItem2 = {
    {0, 12, {0, 0, 0, 0}},  {13, 18, {0, 0, 0, 1}}, {19, 25, {1, 1, 1, 0}},
    {26, 31, {1, 0, 0, 0}}, {32, 36, {2, 0, 0, 0}},
};
// Room 4 shows picture 1 in every row.
const std::vector<Rows> kRoomItem3 = {
    {0, 3, {1, 1, 0, 1}},   {4, 10, {1, 0, 0, 1}},  {11, 18, {0, 0, 0, 1}},
    {19, 25, {2, 0, 0, 1}}, {26, 30, {0, 0, 0, 1}}, {31, 36, {0, 2, 0, 1}},
};

// Locked rooms (1 = locked). Floor 3 is never locked.
const std::vector<Rows> kLocked1 = {
    {0, 0, {0, 0, 0, 0, 0, 1}},   {1, 7, {0, 0, 0, 0, 0, 0}},   {8, 10, {0, 0, 0, 1, 0, 0}},
    {11, 13, {0, 0, 0, 0, 0, 0}}, {14, 18, {0, 1, 0, 0, 0, 0}}, {19, 24, {0, 0, 0, 0, 0, 0}},
    {25, 25, {0, 0, 0, 1, 0, 0}}, {26, 36, {1, 0, 0, 0, 0, 0}},
};
// This table ends at row 37 and the others at 36. Each is clamped to its own end, so a larger row
// reads the final run in all of them.
const std::vector<Rows> kLocked2 = {
    {0, 3, {0, 0, 0, 0}},   {4, 10, {1, 0, 0, 0}},  {11, 12, {1, 1, 1, 0}},
    {13, 15, {1, 1, 0, 0}}, {16, 17, {1, 0, 0, 0}}, {18, 18, {1, 1, 0, 0}},
    {19, 25, {0, 0, 0, 0}}, {26, 26, {0, 0, 0, 1}}, {27, 37, {0, 0, 0, 0}},
};
// One run of zeros lets floor 3 go through the same lookup as the other floors.
const std::vector<Rows> kLocked3 = {{0, 36, {0, 0, 0, 0}}};

// Floor 1 lists rooms 0 to 5; floors 2 and 3 rooms 1 to 4 (returned with an unused position 0).
std::vector<int> lookup(const std::vector<Rows>& table, int row, bool floorOne) {
  // A negative row becomes 0. The table must not be empty, since back() is read here.
  row = std::clamp(row, 0, table.back().to);  // beyond the last stage, the last stage holds
  for (const Rows& r : table) {
    if (row >= r.from && row <= r.to) {
      if (floorOne) return r.values;
      // The leading 0 makes the index equal the room number: floor 2, row 18 gives {0, 0, 40, 2,
      // 0}, so position 2 is room 2.
      std::vector<int> out{0};
      out.insert(out.end(), r.values.begin(), r.values.end());
      return out;
    }
  }
  // Reached only if a table has a gap between its runs.
  return {};
}

const std::vector<Rows>& pick(int floor, const std::vector<Rows>& f1, const std::vector<Rows>& f2,
                              const std::vector<Rows>& f3) {
  // Any other floor falls back to floor 1. Callers pass lookup a floorOne flag built on the same
  // test, so that table and result layout agree.
  return floor == 2 ? f2 : floor == 3 ? f3 : f1;
}

}  // namespace

int Pro::meterStep(int suspicion) {
  // Suspicion 0 to 19 gives step 1, 20 to 29 gives step 2, and step 10 needs 100.
  int step = int(std::floor(suspicion / 10.0));
  return std::clamp(step, 1, 10);
}

uint32_t Pro::meterColor(int step) {
  static constexpr uint32_t colors[11] = {0,
                                          METER_COLOR_1,
                                          METER_COLOR_2,
                                          METER_COLOR_3,
                                          METER_COLOR_4,
                                          METER_COLOR_5,
                                          METER_COLOR_6,
                                          METER_COLOR_7,
                                          METER_COLOR_8,
                                          METER_COLOR_9,
                                          METER_COLOR_10};
  // Entry 0 is a filler that the clamp never selects.
  return colors[std::clamp(step, 1, 10)];
}

int Pro::charaNumber(const std::string& name) {
  // Starts at 1 because entry 0 is the empty name, so an empty string gives -1. PLAYER_NAME, which
  // lacks the suffix, gives -1 as well.
  for (int i = 1; i <= 7; ++i)
    if (NAME_STRINGS[i] == name) return i;
  return -1;
}

int Pro::getScoreStamp(int succeedPer, int suspicionPer) {
  // Success 80 with suspicion 30 makes 70 + 80 = 150, stamp 2; success 40 with suspicion 50 makes
  // 90, stamp 3.
  int v = 100 - suspicionPer;
  if (v + succeedPer >= 200) return 1;
  if (v + succeedPer >= 100) return 2;
  return 3;
}

std::vector<int> Pro::inRoomRow(int floor, int row) {
  return lookup(pick(floor, kInRoom1, kInRoom2, kInRoom3), row, floor != 2 && floor != 3);
}

std::vector<int> Pro::roomItemRow(int floor, int row) {
  return lookup(pick(floor, kRoomItem1, kRoomItem2, kRoomItem3), row, floor != 2 && floor != 3);
}

std::vector<bool> Pro::lockedRoomRow(int floor, int row) {
  std::vector<int> v = lookup(pick(floor, kLocked1, kLocked2, kLocked3), row, floor != 2 && floor != 3);
  // The 0 and 1 entries become false and true, and the filler at position 0 on floors 2 and 3
  // reads as unlocked.
  return std::vector<bool>(v.begin(), v.end());
}

std::vector<int> Pro::getInRoom(int floor) const { return inRoomRow(floor, roomStatusRow()); }
std::vector<int> Pro::getRoomItem(int floor) const { return roomItemRow(floor, roomStatusRow()); }
std::vector<bool> Pro::getLockedRooms(int floor) const { return lockedRoomRow(floor, lockStatusRow()); }

std::string Pro::itemImageName(int itemNo) const {
  std::string name = "ItemL";  // appended, not "ItemL" + a temporary: GCC 12 warns on that (-Wrestrict)
  name += std::to_string(itemNo);
  // Item 11 at stage 2 gives "ItemL11_2", while item 5 gives "ItemL5" at any stage.
  if (itemNo == 11) {
    name += '_';
    name += std::to_string(itemStage(11));
  }
  return name;
}

std::unique_ptr<rt::DisplayObject> Pro::getItemImage(int itemNo) const {
  return rt::Library::current().instantiate(itemImageName(itemNo));
}

const nlohmann::json* Pro::getItemDetailObject(int itemNo) const {
  // The key must be known to exist before the next line, because operator[] on a const json object
  // does not insert a missing one.
  if (!firstStoryObject || !firstStoryObject->contains("Items")) return nullptr;
  const nlohmann::json& items = (*firstStoryObject)["Items"];
  std::string key = std::to_string(itemNo);
  if (itemNo == 11) {
    key += '_';
    key += std::to_string(itemStage(11));
  }
  auto it = items.find(key);
  // The pointer leads into the story object itself, so it is valid only as long as that story is
  // kept alive.
  return it == items.end() ? nullptr : &*it;
}

int Pro::roomStatusRow() const { return state_ ? state_->getRoomStatus() : 0; }

int Pro::lockStatusRow() const { return state_ ? state_->getLockStatus() : 0; }

// Item pictures and texts have stages for item 11 only; a stage of 0 counts as 1.
int Pro::itemStage(int itemNo) const {
  // Without a saved game the stage starts as 0 and so comes out as 1.
  int stage = state_ ? state_->getUpdateItem(itemNo) : 0;
  return stage == 0 ? 1 : stage;
}

}  // namespace qm
