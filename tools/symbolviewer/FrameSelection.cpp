/*
 * Turns a symbol's frame count and label table into a list of captioned frames. The whole timeline
 * and the labelled frames come straight from the definition, while a written list is split at
 * commas and checked item by item, stopping at the first bad one with a message that quotes it.
 */
#include "FrameSelection.h"

#include <charconv>
#include <set>

namespace qm {

namespace {
// The whole text must be a number. On failure out may already be changed: "4-6" leaves 4 in it,
// which the range branch of parse then overwrites.
bool toInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

std::string FrameSelection::caption(const rt::SymbolDef& def, int frame) {
  std::string c = std::to_string(frame);
  for (const auto& [label, f] : def.labels)
    if (f == frame) c += " " + label;
  return c;
}

std::vector<SheetFrame> FrameSelection::all(const rt::SymbolDef& def) {
  std::vector<SheetFrame> out;
  // A longer timeline is cut after kMaxFrames without an error, whereas parse refuses one.
  for (int f = 1; f <= def.frames && out.size() < kMaxFrames; ++f) out.push_back({f, caption(def, f)});
  return out;
}

std::vector<SheetFrame> FrameSelection::labelled(const rt::SymbolDef& def) {
  // The set both sorts the frames and merges labels that share one.
  std::set<int> frames;
  for (const auto& [label, f] : def.labels) frames.insert(f);
  std::vector<SheetFrame> out;
  for (int f : frames) out.push_back({f, caption(def, f)});
  return out;
}

rt::Status FrameSelection::parse(const std::string& list, const rt::SymbolDef& def, std::vector<SheetFrame>& out) {
  out.clear();
  auto bad = [&](const std::string& item, const std::string& why) {
    return rt::Status::error("--frames " + list + ": \"" + item + "\": " + why);
  };
  std::string range = "frames run from 1 to " + std::to_string(def.frames) + " in " + def.name;
  size_t start = 0;
  // Using <= lets an empty list or a trailing comma yield one last empty item, which is refused;
  // size + 1 ends the loop.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    start = comma == std::string::npos ? list.size() + 1 : comma + 1;
    int a = 0, b = 0;
    size_t dash = item.find('-');
    if (item.empty()) return bad(item, "an empty item (a frame, a range A-B or a label)");
    // Labels are tried first, so one that looks like a number or contains a dash wins over that
    // reading.
    if (auto it = def.labels.find(item); it != def.labels.end()) {
      a = b = it->second;
    } else if (toInt(item, a)) {
      b = a;
    } else if (dash != std::string::npos && toInt(item.substr(0, dash), a) && toInt(item.substr(dash + 1), b)) {
      if (b < a) return bad(item, "a range runs upwards");
    } else {
      return bad(item, "not a frame, a range A-B or a label of " + def.name);
    }
    if (a < 1 || b > def.frames) return bad(item, range);
    // Checked before adding, and after the bounds check, so b - a + 1 is at least 1 here. Frames
    // named twice count twice.
    if (out.size() + size_t(b - a + 1) > kMaxFrames)
      return bad(item, "a sheet shows at most " + std::to_string(kMaxFrames) + " frames");
    for (int f = a; f <= b; ++f) out.push_back({f, caption(def, f)});
  }
  return rt::Status::success();
}

}  // namespace qm
