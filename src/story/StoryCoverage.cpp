/*
 * Writes each entry's JSON pointer into a copy of the story, gathers in a set the pointers of the
 * entries handed to a recorder, and then walks the story again to list the pointers the set lacks.
 * tag() and walk() must build their paths by the same rule, since the two are matched as plain
 * strings. A report works from its own walk and never reads the tags, so it takes a tagged or an
 * untagged story.
 */
#include "story/StoryCoverage.h"

#include <ostream>

namespace qm {

using json = nlohmann::json;

namespace {

// Not owned: the constructor points it at the new recorder, and the destructor clears it only if
// it still points there, so an older recorder's end leaves a newer one active.
StoryCoverage* g_active = nullptr;

// JSON pointer escaping in a single pass, so the "~" written for a slash is not escaped again:
// "a/b~c" becomes "a~1b~0c".
std::string escaped(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

void tag(json& j, const std::string& at) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) tag(it.value(), at + "/" + escaped(it.key()));
    // Added after the loop over the members, so the insertion cannot disturb the iteration.
    if (j.contains("ID")) j[StoryCoverage::TAG] = at;
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) tag(j[i], at + "/" + std::to_string(i));
  }
}

// "/Research/2/Room/3/1/…" → "day 2, room 3-1"; "/Round/4/Battle/…" → "day 4, meeting".
std::string groupOf(const std::string& path) {
  std::vector<std::string> part;
  // Starts at 1 to skip the leading slash: "/Round/4" gives "Round" and "4".
  for (size_t i = 1, next; i <= path.size(); i = next + 1) {
    next = path.find('/', i);
    if (next == std::string::npos) next = path.size();
    part.push_back(path.substr(i, next - i));
  }
  // A part past the end reads as empty, so short paths need no length checks.
  auto at = [&](size_t i) { return i < part.size() ? part[i] : std::string(); };
  if (at(0) == "Research") {
    if (at(2) == "Room") return "day " + at(1) + ", room " + at(3) + "-" + at(4);
    return "day " + at(1) + ", map";
  }
  if (at(0) == "Round") return "day " + at(1) + (at(2) == "Start" ? ", morning" : ", meeting");
  if (at(0) == "Ending") return "ending " + at(1);
  if (at(0) == "Opening") return "opening";
  if (at(0) == "Tutorial") return "tutorial";
  return at(0);
}

std::string lineOf(const json& e) {
  std::string line = e.value("ID", std::string("?"));
  if (auto it = e.find("Body"); it != e.end() && it->is_string()) {
    std::string body = it->get<std::string>();
    // Cut at a character boundary, some twenty characters in.
    size_t n = 0, bytes = 0;
    while (bytes < body.size() && n < 20) {
      unsigned char c = static_cast<unsigned char>(body[bytes]);
      // The lead byte tells how long the UTF-8 sequence is, so the cut never splits a character;
      // min() below covers a last sequence that is itself cut short.
      bytes += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      ++n;
    }
    line += " \"" + body.substr(0, std::min(bytes, body.size())) + (bytes < body.size() ? "…" : "") + "\"";
  }
  return line;
}

void walk(const json& j, const std::string& at, bool excused, const std::set<std::string>& reached,
          StoryCoverage::Report& r) {
  if (j.is_object()) {
    // Passed by value: a mark covers everything beneath its holder but not the siblings.
    excused = excused || j.contains(StoryCoverage::MARK);
    if (j.contains("ID")) {
      ++r.entries;
      if (!reached.count(at)) {
        if (excused)
          ++r.excused;
        else
          r.unreached.push_back({groupOf(at), at, lineOf(j)});
      }
    }
    for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), at + "/" + escaped(it.key()), excused, reached, r);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) walk(j[i], at + "/" + std::to_string(i), excused, reached, r);
  }
}

}  // namespace

json StoryCoverage::tagged(const json& story) {
  json copy = story;
  tag(copy, "");
  return copy;
}

StoryCoverage* StoryCoverage::active() { return g_active; }
StoryCoverage::StoryCoverage() { g_active = this; }
StoryCoverage::~StoryCoverage() {
  if (g_active == this) g_active = nullptr;
}

void StoryCoverage::reached(const json& entry) {
  if (!entry.is_object()) return;
  auto it = entry.find(TAG);
  if (it != entry.end() && it->is_string()) paths_.insert(it->get<std::string>());
}

StoryCoverage::Report StoryCoverage::report(const json& story, const std::set<std::string>& reached) {
  Report r;
  walk(story, "", false, reached, r);
  return r;
}

void StoryCoverage::print(const Report& report, std::ostream& out) {
  std::string group;
  for (const Unreached& u : report.unreached) {
    // Compares with the previous entry only, so a group whose entries are not adjacent gets its
    // heading again.
    if (u.group != group) {
      group = u.group;
      out << group << ":\n";
    }
    out << "  " << u.path << "  " << u.line << "\n";
  }
  out << "story coverage: " << report.unreached.size() << " of " << report.entries << " entries reached by no run, "
      << report.excused << " more marked \"" << MARK << "\"\n";
}

}  // namespace qm
