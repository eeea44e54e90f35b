// The saved game state: typed accessors over the main store's record. A missing key is created with
// its initial value on first use, and every setter saves the whole record at once. The application
// keys (ini, op, review, soundNg, ...) are not here: their owners read and write them directly.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "store/MyFileObject.h"
#include "store/Value.h"

namespace qm {

class SharedObjectManager {
 public:
  static constexpr int MAX_BADEND_COUNT = 15;
  // Event, item, new-mark and item-stage lists hold this many positions (numbers 0 to 98).
  static constexpr int LIST_SIZE = 99;
  // The conversation log keeps this many lines, dropping the oldest.
  static constexpr int SPEAK_LOG_LIMIT = 32;

  explicit SharedObjectManager(MyFileObject& so) : so_(so) {}

  // First run: every game-state key but gettingBadend; saves once.
  void _ini();
  // New game: resets progress, keeps the records (endings, bad ends, results, cleared days), the
  // tutorial flag and isRestart; saves once.
  void setRestartProperties();

  void initIsRestart();
  void setIsRestart(bool value);
  bool getIsRestart();

  void initTutorial();
  void setFinishTutorial();
  bool getTutorial();

  void setIsGameover(bool value);
  bool getIsGameover();

  void setHP(int value);
  int getHP();
  // Adds value; a result below 0 becomes 0.
  void calcHP(int value);

  void setDayCount(int dayCount);
  int getDayCount();

  void initEventList();
  void setEvent(int eventNo, bool value);
  bool getEventList(int eventNo);

  void initItemList();
  // Also marks the item new (or not) with the same value.
  void setItemInItemList(int itemNo, bool value);
  bool getItemList(int itemNo);

  void setNewItem(int itemNo, bool value);
  bool getNewItem(int itemNo);
  BoolList getNewItems();

  void initUpdateItems();
  // Note the order: the stage first, the item number second.
  void setUpdateItem(int itemVersion, int index = 0);
  int getUpdateItem(int index);

  void initCharactersAlive();
  void setCharactersAlive(std::string_view charaName, bool value);
  bool getCharactersAlive(std::string_view charaName);

  void setDidStartSpeaks(int dayCount, bool value);
  // Day 0 means the current day.
  bool getDidStartSpeaks(int day = 0);

  void initTimeStatus();
  void setTimeStatus(std::string_view timeValue);
  std::string getTimeStatus();

  void setRoomStatus(int value);
  void increaseRoomStatus();
  int getRoomStatus();

  void setLockStatus(int value);
  void increaseLockStatus();
  int getLockStatus();

  void initSpeakLogObjects();
  void setSpeakLog(std::string_view logName, std::string_view logBody);
  TextList getSpeakLogName();
  TextList getSpeakLogBody();

  void initLastEventString();
  void setLastEventString(std::string_view eventString);
  std::string getLastEventString();

  void initGettingEnd();
  void setGettingEnd(int endNo, bool value);
  bool getGettingEnd(int endNo);

  void initGettingBadend();
  void setGettingBadend(int endNo, bool value);
  bool getGettingBadend(int endNo);

  void initEnding();
  void setEnding(int endNo);
  int getEnding();

  // Also resets clearDays.
  void initResultInfo();
  // infoArray = [success percentage, final suspicion]; kept only when its score
  // (100 - success + suspicion) is strictly lower than the stored pair's.
  void setResultInfo(int dayCount, const Array& infoArray);
  Array getResultInfo(int dayCount);

  void setClearDay(int dayCount, bool value);
  bool getClearDay(int dayCount);

  // A replay from the story archive plays on a scratch copy of the current game's items (with their
  // new marks and stages), events and both progress rows: what the replayed talk hands out or sets
  // is read back while it runs, never saved, and dropped when it ends. The records (endings, bad
  // ends, results, cleared days) and the conversation log are not covered.
  void beginReplay();
  void endReplay();
  bool isReplaying() const { return replay_ != nullptr; }

 private:
  void save();
  // Saves a change of `key` unless a replay holds it.
  void saveUnlessReplayed(std::string_view key);
  // The record that holds `key`: the replay's scratch copy for the keys it covers (copied from the
  // saved record on first use), else the saved record.
  Map& recordOf(std::string_view key);
  // The key's value when present and not null.
  Value* present(std::string_view key);
  // The list at key, created (all default) when missing or not a list of that kind, grown to `size`.
  BoolList& boolList(std::string_view key, size_t size);
  IntList& intList(std::string_view key, size_t size);
  TextList& textList(std::string_view key);
  Array& dayArray(std::string_view key);
  void putResultInfo();
  void putClearDays();

  MyFileObject& so_;
  std::unique_ptr<Map> replay_;
};

}  // namespace qm
