#include "store/ReadLines.h"

#include <algorithm>

#include "runtime/system/DebugLog.h"
#include "store/MyFileObject.h"

namespace qm {

ReadLines::ReadLines(MyFileObject& store) : store_(store) {
  const Value* v = store_.data.find(KEY);
  if (!v) return;
  std::string why;
  if (v->kind() != Value::Kind::IntList) {
    why = std::string("it is ") + Value::kindName(v->kind()) + ", not a list of numbers";
  } else {
    // Gaps between sorted hashes: the first from 0, each next one at least 1.
    int64_t at = -1;
    for (int64_t gap : v->asIntList()) {
      if (gap < 1 || at + gap > int64_t(UINT32_MAX)) {
        why = "a gap of " + std::to_string(gap) + " after " + std::to_string(at) + " leaves the range of line hashes";
        break;
      }
      at += gap;
      hashes_.push_back(uint32_t(at));
    }
  }
  if (why.empty()) return;
  rt::DebugLog::write(std::string("read lines: the stored ") + KEY + " cannot be read (" + why +
                      "); every line reads as unread");
  hashes_.clear();
  store_.data.erase(KEY);
}

uint32_t ReadLines::hashOf(const std::string& speaker, const std::string& text) {
  // FNV-1a over the speaker, a separator no text holds, and the text.
  uint32_t h = 2166136261u;
  auto feed = [&h](unsigned char c) {
    h ^= c;
    h *= 16777619u;
  };
  for (char c : speaker) feed(static_cast<unsigned char>(c));
  feed(0x1f);
  for (char c : text) feed(static_cast<unsigned char>(c));
  return h;
}

bool ReadLines::contains(uint32_t hash) const { return std::binary_search(hashes_.begin(), hashes_.end(), hash); }

bool ReadLines::mark(uint32_t hash) {
  auto it = std::lower_bound(hashes_.begin(), hashes_.end(), hash);
  if (it != hashes_.end() && *it == hash) return false;
  hashes_.insert(it, hash);
  write();
  return true;
}

void ReadLines::write() {
  IntList gaps;
  gaps.reserve(hashes_.size());
  int64_t at = -1;
  for (uint32_t h : hashes_) {
    gaps.push_back(int64_t(h) - at);
    at = h;
  }
  store_.data.set(KEY, Value(std::move(gaps)));
}

}  // namespace qm
