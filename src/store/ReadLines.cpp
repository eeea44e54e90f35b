/*
 * Decodes the stored text of read lines into a vector of hashes on construction, and encodes the
 * whole vector back into the store's data each time a new hash is marked. Lookup and insertion
 * both use binary search, so the vector must stay sorted and free of duplicates; the decoder keeps
 * it so by refusing a gap below 1. A record that fails any check is dropped whole, never kept in
 * part.
 */
#include "store/ReadLines.h"

#include <algorithm>

#include "runtime/system/DebugLog.h"
#include "store/MyFileObject.h"

namespace qm {

namespace {

// The constructor skips this prefix with substr(3), so a prefix of another length needs that
// number changed too.
constexpr const char* kPrefix = "v1:";
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes become one 24-bit number, cut into four 6-bit digits. The single byte 0x4D gives
    // digits 19 and 16, then two pads: "TQ==".
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 2]));
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

// The bytes, or false on a character or a length no base64 writer makes.
bool unbase64(const std::string& text, std::string& bytes) {
  if (text.size() % 4 != 0) return false;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  for (size_t i = 0; i < text.size(); i += 4) {
    int pad = (text[i + 3] == '=') + (text[i + 2] == '=');
    // Padding may stand only in the last group, and a '=' in third place needs another in fourth.
    if (pad > 0 && i + 4 != text.size()) return false;
    if (pad == 1 && text[i + 2] == '=') return false;
    uint32_t n = 0;
    for (size_t k = 0; k < 4; ++k) {
      int v = k >= 4 - size_t(pad) ? 0 : value(text[i + k]);
      if (v < 0) return false;
      n = (n << 6) | uint32_t(v);
    }
    bytes += char((n >> 16) & 0xff);
    if (pad < 2) bytes += char((n >> 8) & 0xff);
    if (pad < 1) bytes += char(n & 0xff);
  }
  return true;
}

}  // namespace

ReadLines::ReadLines(MyFileObject& store) : store_(store) {
  const Value* v = store_.data.find(KEY);
  if (!v) return;
  std::string why;
  std::string bytes;
  if (v->kind() != Value::Kind::Text) {
    why = std::string("it is ") + Value::kindName(v->kind()) + ", not a text";
  } else if (v->asText().rfind(kPrefix, 0) != 0) {
    why = std::string("it does not begin with ") + kPrefix;
  } else if (!unbase64(v->asText().substr(3), bytes)) {
    why = "it is not base64";
  } else {
    // Gaps between sorted hashes, as little-endian base-128 numbers: the first from -1, each at least 1.
    int64_t at = -1;
    uint64_t gap = 0;
    int shift = 0;
    for (size_t i = 0; i < bytes.size() && why.empty(); ++i) {
      uint8_t b = uint8_t(bytes[i]);
      // The largest gap, from -1 to UINT32_MAX, is 2^32 and takes five bytes, the last at shift
      // 28; a sixth is refused.
      if (shift > 28) {
        why = "a gap runs past 32 bits";
        break;
      }
      gap |= uint64_t(b & 0x7f) << shift;
      shift += 7;
      if (b & 0x80) continue;
      if (gap < 1 || at + int64_t(gap) > int64_t(UINT32_MAX))
        why = "a gap of " + std::to_string(gap) + " after " + std::to_string(at) + " leaves the range of line hashes";
      at += int64_t(gap);
      // After a bad gap this still adds a value, but `why` ends the loop and the list is cleared
      // below.
      hashes_.push_back(uint32_t(at));
      gap = 0;
      shift = 0;
    }
    if (why.empty() && shift != 0) why = "its last gap is cut short";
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
  // Without the separator, "ab" with "c" would hash like "a" with "bc". Any change to this hash
  // makes the lines already stored read as unread.
  feed(0x1f);
  for (char c : text) feed(static_cast<unsigned char>(c));
  return h;
}

bool ReadLines::contains(uint32_t hash) const { return std::binary_search(hashes_.begin(), hashes_.end(), hash); }

// Inserting at the lower bound keeps the order that contains() and write() depend on.
bool ReadLines::mark(uint32_t hash) {
  auto it = std::lower_bound(hashes_.begin(), hashes_.end(), hash);
  if (it != hashes_.end() && *it == hash) return false;
  hashes_.insert(it, hash);
  write();
  return true;
}

void ReadLines::write() {
  std::string bytes;
  int64_t at = -1;
  for (uint32_t h : hashes_) {
    // Starting from -1 makes hash 0 a gap of 1, so no gap is 0. Hashes 2 and 132 give gaps 3 and
    // 130, bytes 03 82 01, stored as "v1:A4IB".
    uint64_t gap = uint64_t(int64_t(h) - at);
    at = h;
    while (gap >= 0x80) {
      bytes += char(0x80 | (gap & 0x7f));
      gap >>= 7;
    }
    bytes += char(gap);
  }
  store_.data.set(KEY, Value(kPrefix + base64(bytes)));
}

}  // namespace qm
