// Which entries of the story the runs reached. For a coverage run the story is loaded tagged: every
// speak entry (an object with "ID") carries its own JSON pointer under "@at", so the copies that talks
// take, splice and branch into still say where they came from; the interpreter reports each entry it
// shows or passes through to the active recorder. The report lists every entry no run reached, grouped
// by day and scene, except those under a mark "Unplayed": "why" (on the entry itself, or on an answer,
// a branch or a sequence's holder) that says the autoplay never takes that way.
// Off, nothing is tagged and nothing is recorded.
#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

class StoryCoverage {
 public:
  static constexpr const char* TAG = "@at";
  static constexpr const char* MARK = "Unplayed";

  // A copy of the story with every speak entry tagged with its pointer.
  static nlohmann::json tagged(const nlohmann::json& story);

  // The recorder the interpreter reports to, or null (the default).
  static StoryCoverage* active();
  // While it lives, this recorder is the active one.
  StoryCoverage();
  ~StoryCoverage();
  StoryCoverage(const StoryCoverage&) = delete;
  StoryCoverage& operator=(const StoryCoverage&) = delete;

  void reached(const nlohmann::json& entry);
  const std::set<std::string>& paths() const { return paths_; }

  struct Unreached {
    std::string group;  // "day 2, room 3-1", "day 4, meeting", "opening", "ending 1"
    std::string path;
    std::string line;  // the entry's code and the start of its text, to recognise it
  };
  struct Report {
    std::vector<Unreached> unreached;  // in the story's order
    size_t entries = 0;                // speak entries in the story
    size_t excused = 0;                // unreached, under a mark
  };
  static Report report(const nlohmann::json& story, const std::set<std::string>& reached);
  // The report as a writer reads it; a last line sums it up.
  static void print(const Report& report, std::ostream& out);

 private:
  std::set<std::string> paths_;
};

}  // namespace qm
