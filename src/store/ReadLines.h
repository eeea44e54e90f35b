// Which story lines the player has read, in any game: a set of 32-bit hashes of each line's speaker
// and text, kept in the main store under its own key as one text: "v1:" and the base64 of the gaps
// between the sorted hashes, each a base-128 number (two or three bytes a line, so the record stays
// small and the store's dump shows it on one line). A line is known by what it says, not by where it sits, so a story
// file that gains, loses or moves lines keeps every unchanged line read, and a changed line reads as new. A damaged
// record is dropped with a line in the debug log. Marking a line writes the record into the store's data without
// saving: it rides along with the game's next save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class MyFileObject;

class ReadLines {
 public:
  static constexpr const char* KEY = "readLines";

  explicit ReadLines(MyFileObject& store);
  ReadLines(const ReadLines&) = delete;
  ReadLines& operator=(const ReadLines&) = delete;

  static uint32_t hashOf(const std::string& speaker, const std::string& text);
  bool contains(uint32_t hash) const;
  // Records the line as read; false when it was read already.
  bool mark(uint32_t hash);
  size_t size() const { return hashes_.size(); }

 private:
  void write();

  MyFileObject& store_;
  std::vector<uint32_t> hashes_;  // sorted, unique
};

}  // namespace qm
