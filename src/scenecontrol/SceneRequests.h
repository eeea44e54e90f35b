// What a scene needs to start, handed to it through the scene change: one small request per scene
// that needs one, named after what it asks for. The request names its scene (`kScene`), so
// `toScene(RoomRequest{2, 3})` goes to the room scene and nowhere else; a scene without a request is
// changed to by name. Requests carry values only, never state that outlives the scene they start
// (that lives in SessionState).
#pragma once

namespace qm {

// Enter room `room` of floor `floor` (floors 1 to 3; room 0 on floor 1 is outdoors).
struct RoomRequest {
  static constexpr const char* kScene = "RoomScene";
  int floor = 1;
  int room = 1;
};

// The meeting scene: the current day's meeting (its morning talk or its night meeting, by the time of
// day), or, from the archive, a replay of day `replayDay`'s start talk.
struct MeetingRequest {
  static constexpr const char* kScene = "RoundScene";
  int replayDay = 0;  // 0: no replay
  static MeetingRequest replayOf(int day) { return MeetingRequest{day}; }
};

// One of the two endings, or one of the fifteen bad ends (bad end `badEnd`, 1 to 3, of day `day`).
struct EndingRequest {
  static constexpr const char* kScene = "ENDScene";
  bool isEnding = true;  // false: a bad end
  int ending = 1;
  int badEndDay = 1;
  int badEnd = 1;
  static EndingRequest endingNo(int n) { return EndingRequest{true, n, 1, 1}; }
  static EndingRequest badEndOf(int day, int k) { return EndingRequest{false, 1, day, k}; }
  // The bad end's number among all fifteen.
  int badEndNumber() const { return badEnd + 3 * (badEndDay - 1); }
};

}  // namespace qm
