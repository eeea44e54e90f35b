// The game's rule book in memory: constants, the tables that place people, things and locked doors
// for each stage of the story, the characters' names, colours and profiles, the music of each bad
// end, and the parsed story. Nothing here is saved or changes while the game runs; the table rows are
// chosen by the saved progress counters. What scenes hand each other travels in their requests
// (scenecontrol/SceneRequests.h); what the session remembers is in rules/SessionState.h.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/TimeStatus.h"
#include "runtime/display/DisplayObject.h"

namespace qm {

class SharedObjectManager;

class Pro {
 public:
  static constexpr int MAX_DAYS = 6;
  static constexpr int MAX_ITEM_COUNT = 10;
  static constexpr int MAX_SUSPICION_VALUE = 100;
  static constexpr int MAX_HP = 50;
  static constexpr int MAX_INTER_COUNT = 5;
  static constexpr std::array<int, 6> TOTAL_BATTLE_COUNT = {0, 5, 5, 6, 5, 5};
  static inline const std::string LOG_PREFIX = "行动履历：";
  static inline const std::array<std::string, 8> NAME_KEY = {"",      "Red",  "Blue",  "Yellow",
                                                             "Green", "Pink", "White", "Black"};
  // Display names by character number (story content); 7 is the player, with the suffix that marks it.
  static const std::array<std::string, 8> NAME_STRINGS;
  // The player's name without the suffix.
  static const std::string PLAYER_NAME;
  static const std::string UNKNOWN_SPEAKER;  // "？？？"
  static const std::map<std::string, uint32_t> NAME_COLOR;
  static const std::map<std::string, std::string> NAME_COLOR_STRING;
  static constexpr uint32_t METER_COLOR_1 = 0x13D007, METER_COLOR_2 = 0x13D007, METER_COLOR_3 = 0x13D007,
                            METER_COLOR_4 = 0x13D007, METER_COLOR_5 = 0xA7CC21, METER_COLOR_6 = 0xF6E607,
                            METER_COLOR_7 = 0xFDC701, METER_COLOR_8 = 0xE79414, METER_COLOR_9 = 0xF0550B,
                            METER_COLOR_10 = 0xFD0601;
  // The meter step of a suspicion value (1 to 10) and its colour.
  static int meterStep(int suspicion);
  static uint32_t meterColor(int step);
  // A speaker's character number, or -1 when the name is not one of the seven.
  static int charaNumber(const std::string& displayName);
  // 1 only for full success with no suspicion, 2 for a fair result, 3 otherwise.
  static int getScoreStamp(int succeedPer, int suspicionPer);

  // `state` is the saved game whose progress rows and item stages the queries read; without one (the
  // tables alone) they read row 0 and stage 1.
  explicit Pro(std::shared_ptr<const nlohmann::json> story = nullptr, SharedObjectManager* state = nullptr);

  // The rows of a floor for the current progress (floors other than 2 and 3 read floor 1).
  std::vector<int> getInRoom(int floor) const;
  std::vector<int> getRoomItem(int floor) const;
  std::vector<bool> getLockedRooms(int floor) const;
  // The same tables for an explicit row (clamped to the table's last row).
  static std::vector<int> inRoomRow(int floor, int row);
  static std::vector<int> roomItemRow(int floor, int row);
  static std::vector<bool> lockedRoomRow(int floor, int row);

  // "ItemL" + number (item 11: + "_" + its stage, 0 counting as 1).
  std::string itemImageName(int itemNo) const;
  std::unique_ptr<rt::DisplayObject> getItemImage(int itemNo) const;
  // The story's "Items" entry of the item (same stage rule); null when the story has none.
  const nlohmann::json* getItemDetailObject(int itemNo) const;

  // Story content.
  std::array<std::string, 7> charaDetailText1, charaDetailSerif1, charaDetailText2;
  std::array<std::string, 6> dayTitleText;
  std::array<std::string, 7> interText;
  static constexpr std::array<int, 16> badendBGM = {0, 3, 2, 1, 4, 3, 1, 3, 1, 2, 3, 2, 1, 2, 3, 1};

  std::shared_ptr<const nlohmann::json> firstStoryObject;

 private:
  int itemStage(int itemNo) const;
  int roomStatusRow() const;
  int lockStatusRow() const;
  SharedObjectManager* state_ = nullptr;
};

}  // namespace qm
