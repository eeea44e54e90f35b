/*
 * Turns a tree of values into the bytes of a save file and back. For encoding, Writer appends a
 * tag byte and a body for each value to one string, and withHeader() puts the 20-byte header in
 * front. For decoding, decodeFile() checks size, magic number, length, checksum and version in
 * that order, and only then lets Reader walk the payload. Reader's limits mirror what Writer
 * produces, so a change to one side needs the matching change on the other. Encoding reports
 * failure by throwing rt::ProgrammingError, decoding by the error text in DecodeResult.
 */
#include "store/SaveCodec.h"

#include <array>
#include <cstring>

#include "runtime/display/Errors.h"

namespace qm {

namespace {

// The first byte is above 0x7F and the last is a line feed, so a file altered by a 7-bit or
// line-ending-converting text transfer already fails this comparison.
constexpr char MAGIC[8] = {'\x89', 'Q', 'M', 'S', 'A', 'V', 'E', '\n'};

// These numbers are stored in files: renumbering one would make existing saves decode as other
// types. A new tag needs a case in both Writer::value and Reader::value. False and true have a tag
// each and no body.
enum Tag : uint8_t {
  TAG_NULL = 0x00,
  TAG_FALSE = 0x01,
  TAG_TRUE = 0x02,
  TAG_INT = 0x03,
  TAG_REAL = 0x04,
  TAG_TEXT = 0x05,
  TAG_ARRAY = 0x06,
  TAG_BOOL_LIST = 0x07,
  TAG_INT_LIST = 0x08,
  TAG_TEXT_LIST = 0x09,
  TAG_MAP = 0x0A,
};

// Each entry is the checksum register after one byte value has been shifted out bit by bit, to the
// right because the polynomial is reflected. For 128, seven shifts leave 1, and the eighth gives
// 0xEDB88320.
constexpr std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr std::array<uint32_t, 256> CRC_TABLE = makeCrcTable();

// Interleaves negative and positive numbers so that small magnitudes stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. The left shift is done unsigned because a signed one could overflow.
uint64_t zigzag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
// The lowest bit carries the sign: negated, it is either 0 or all ones. For 3 this is 1 ^ -1 = -2.
int64_t unzigzag(uint64_t u) { return int64_t(u >> 1) ^ -int64_t(u & 1); }

// Works by shifts, so the result does not depend on the machine's byte order: 0x0102 in two bytes
// is 02 01. Higher bytes that do not fit are dropped silently, so the caller must check the range
// first.
void putLE(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// The caller must have checked that this many bytes are there. Each byte is widened before the
// shift, which would otherwise overflow an int.
uint64_t getLE(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t(p[i]) << (8 * i);
  return v;
}

// Appends to a string that the caller owns and that must outlive the writer. When enter() throws,
// the string is left holding the part written so far.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  // Seven bits per byte, lowest first, with the top bit set on all but the last byte: 300 becomes
  // AC 02. The loop stops as soon as the rest fits in seven bits, which gives the shortest form,
  // the only one Reader accepts.
  void varint(uint64_t v) {
    while (v >= 0x80) {
      out_.push_back(char((v & 0x7F) | 0x80));
      v >>= 7;
    }
    out_.push_back(char(v));
  }
  // The length comes first, so text may contain zero bytes and needs no terminator.
  void bytes(std::string_view s) {
    varint(s.size());
    out_.append(s);
  }

  void value(const Value& v, int depth) {
    switch (v.kind()) {
      case Value::Kind::Null: out_.push_back(char(TAG_NULL)); return;
      case Value::Kind::Bool: out_.push_back(char(v.asBool() ? TAG_TRUE : TAG_FALSE)); return;
      case Value::Kind::Int:
        out_.push_back(char(TAG_INT));
        varint(zigzag(v.asInt()));
        return;
      // The bit pattern is stored as it is, so negative zero, infinities and NaN come back
      // unchanged.
      case Value::Kind::Real: {
        out_.push_back(char(TAG_REAL));
        double d = v.asReal();
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        putLE(out_, bits, 8);
        return;
      }
      case Value::Kind::Text:
        out_.push_back(char(TAG_TEXT));
        bytes(v.asText());
        return;
      // Holes are not written: an array of length 5 with values at 0 and 3 is stored as 5, 2, then
      // position 0 with its value and position 3 with its value. Reader requires the positions in
      // rising order, so items() has to deliver them that way.
      case Value::Kind::Array: {
        enter(depth);
        const Array& a = v.asArray();
        out_.push_back(char(TAG_ARRAY));
        varint(a.length());
        varint(a.count());
        for (const auto& [pos, item] : a.items()) {
          varint(pos);
          value(item, depth + 1);
        }
        return;
      }
      // Eight flags per byte, the first in the lowest bit. Ten flags take two bytes, and the six
      // unused bits of the second stay zero, which Reader insists on.
      case Value::Kind::BoolList: {
        const BoolList& l = v.asBoolList();
        out_.push_back(char(TAG_BOOL_LIST));
        varint(l.size());
        for (size_t i = 0; i < l.size(); i += 8) {
          unsigned char b = 0;
          for (size_t k = 0; k < 8 && i + k < l.size(); ++k)
            if (l[i + k]) b |= (unsigned char)(1u << k);
          out_.push_back(char(b));
        }
        return;
      }
      case Value::Kind::IntList: {
        const IntList& l = v.asIntList();
        out_.push_back(char(TAG_INT_LIST));
        varint(l.size());
        for (int64_t i : l) varint(zigzag(i));
        return;
      }
      case Value::Kind::TextList: {
        const TextList& l = v.asTextList();
        out_.push_back(char(TAG_TEXT_LIST));
        varint(l.size());
        for (const std::string& s : l) bytes(s);
        return;
      }
      case Value::Kind::Map: {
        // The depth check is made here and not in map(), since encodeFile(const Map&) enters map()
        // directly at depth 0, where the limit cannot be reached.
        enter(depth);
        map(v.asMap(), depth);
        return;
      }
    }
  }

  // Keys are written in the order the Map yields them; Reader refuses anything but strictly rising
  // byte order.
  void map(const Map& m, int depth) {
    out_.push_back(char(TAG_MAP));
    varint(m.size());
    for (const auto& [key, item] : m) {
      bytes(key);
      value(item, depth + 1);
    }
  }

 private:
  // The root is at depth 0, so 64 nested containers, depths 0 to 63, are allowed, and the
  // innermost may still hold plain values.
  static void enter(int depth) {
    if (depth >= SaveCodec::MAX_DEPTH)
      throw rt::ProgrammingError("store record: arrays and maps nest deeper than " +
                                 std::to_string(SaveCodec::MAX_DEPTH) +
                                 " levels; such a record could not be read back");
  }
  std::string& out_;
};

// Walks a byte range it does not own, so the bytes must outlive the reader. p_ only moves forward,
// and each length is compared with left() before it is used. After the first failure every caller
// returns false at once, so error_ describes the first problem found.
class Reader {
 public:
  Reader(std::string_view bytes, size_t baseOffset)
      : begin_(reinterpret_cast<const unsigned char*>(bytes.data())),
        p_(begin_),
        end_(begin_ + bytes.size()),
        base_(baseOffset) {}

  // `out` is assigned only on success; after a failure it still holds what it held before.
  bool value(Value& out, int depth) {
    if (p_ == end_) return fail("missing value");
    // Taken before the tag is consumed, so an unknown tag is reported at its own byte and not at
    // the one after it.
    const size_t at = offset();
    switch (*p_++) {
      case TAG_NULL: out = Value(); return true;
      case TAG_FALSE: out = Value(false); return true;
      case TAG_TRUE: out = Value(true); return true;
      case TAG_INT: {
        uint64_t u;
        if (!varint(u)) return false;
        out = Value(unzigzag(u));
        return true;
      }
      case TAG_REAL: {
        if (left() < 8) return fail("real cut short");
        uint64_t bits = getLE(p_, 8);
        p_ += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        out = Value(d);
        return true;
      }
      case TAG_TEXT: {
        std::string s;
        if (!bytes(s)) return false;
        out = Value(std::move(s));
        return true;
      }
      case TAG_ARRAY: return array(out, depth);
      case TAG_BOOL_LIST: {
        uint64_t n;
        if (!varint(n)) return false;
        // Compared before the list is allocated, so a damaged count cannot ask for a huge amount
        // of memory. It also keeps the rounding up below from overflowing.
        if (n > uint64_t(left()) * 8) return fail("list of booleans longer than the file");
        size_t nbytes = size_t((n + 7) / 8);
        BoolList l(static_cast<size_t>(n));
        for (size_t i = 0; i < nbytes; ++i) {
          unsigned char b = p_[i];
          for (size_t k = 0; k < 8; ++k) {
            bool bit = (b >> k) & 1;
            // Bits past the count must be zero, or different bytes would decode to the same list.
            // With n = 10, bits 2 to 7 of the second byte are checked. p_ has not moved yet, so
            // offset() + i is the byte at fault.
            if (i * 8 + k < n)
              l[i * 8 + k] = bit;
            else if (bit)
              return failAt(offset() + i, "unused bits of a list of booleans are set");
          }
        }
        p_ += nbytes;
        out = Value(std::move(l));
        return true;
      }
      case TAG_INT_LIST: {
        uint64_t n;
        if (!varint(n)) return false;
        // Every integer takes at least one byte, so a valid count is at most left(); this bounds
        // the reserve() below.
        if (n > left()) return fail("list of integers longer than the file");
        IntList l;
        l.reserve(size_t(n));
        for (uint64_t i = 0; i < n; ++i) {
          uint64_t u;
          if (!varint(u)) return false;
          l.push_back(unzigzag(u));
        }
        out = Value(std::move(l));
        return true;
      }
      case TAG_TEXT_LIST: {
        uint64_t n;
        if (!varint(n)) return false;
        // The same bound holds for texts, as even an empty one takes a byte for its length.
        if (n > left()) return fail("list of texts longer than the file");
        TextList l;
        l.reserve(size_t(n));
        for (uint64_t i = 0; i < n; ++i) {
          std::string s;
          if (!bytes(s)) return false;
          l.push_back(std::move(s));
        }
        out = Value(std::move(l));
        return true;
      }
      case TAG_MAP: return map(out, depth);
      default: return failAt(at, "unknown value tag " + std::to_string(unsigned(p_[-1])));
    }
  }

  bool atEnd() const { return p_ == end_; }
  size_t offset() const { return base_ + size_t(p_ - begin_); }
  const std::string& error() const { return error_; }
  bool fail(const std::string& what) { return failAt(offset(), what); }

 private:
  size_t left() const { return size_t(end_ - p_); }

  // Returns false so that a caller can record the error and leave in one statement.
  bool failAt(size_t at, const std::string& what) {
    error_ = what + " at byte " + std::to_string(at);
    return false;
  }

  // Uses the same limit and the same depth counting as Writer::enter, so whatever nesting was
  // written can be read.
  bool enter(int depth) {
    if (depth >= SaveCodec::MAX_DEPTH)
      return fail("arrays and maps nested deeper than " + std::to_string(SaveCodec::MAX_DEPTH) + " levels");
    return true;
  }

  // Unsigned LEB128 of at most 64 bits, in its shortest form.
  bool varint(uint64_t& out) {
    uint64_t v = 0;
    for (int i = 0; i < 10; ++i) {
      if (p_ == end_) return fail("number cut short");
      unsigned char b = *p_++;
      // The tenth byte starts at bit 63, so only 0 or 1 fits. This also refuses a continuation bit
      // there, so no number reaches an eleventh byte.
      if (i == 9 && b > 1) return fail("number larger than 64 bits");
      v |= uint64_t(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) {
        // A final zero byte adds nothing: 80 00 would mean 0 just as 00 does. Refusing it keeps
        // one encoding per number.
        if (i > 0 && b == 0) return fail("number not in its shortest form");
        out = v;
        return true;
      }
    }
    return fail("number larger than 64 bits");
  }

  bool bytes(std::string& out) {
    uint64_t n;
    if (!varint(n)) return false;
    // Compared as 64-bit numbers before the cast to size_t, so a large length cannot be cut down
    // to one that seems to fit.
    if (n > left()) return fail("text longer than the file");
    out.assign(reinterpret_cast<const char*>(p_), size_t(n));
    p_ += n;
    return true;
  }

  bool array(Value& out, int depth) {
    if (!enter(depth)) return false;
    uint64_t length, count;
    if (!varint(length)) return false;
    // Must precede the cast to uint32_t below, which would otherwise wrap a larger length.
    if (length > Array::MAX_LENGTH) return fail("array longer than 4294967295");
    if (!varint(count)) return false;
    if (count > length) return fail("array with more values than positions");
    if (count > left()) return fail("array with more values than the file holds");
    Array a = Array::withLength(uint32_t(length));
    // Starting at -1 lets position 0 through as the first one.
    int64_t previous = -1;
    for (uint64_t i = 0; i < count; ++i) {
      uint64_t pos;
      if (!varint(pos)) return false;
      // Strictly rising positions rule out repeats. A position of 2^63 or more turns negative in
      // the cast and is refused by the first test.
      if (int64_t(pos) <= previous || pos >= length) return fail("array positions out of order or past its length");
      previous = int64_t(pos);
      Value item;
      if (!value(item, depth + 1)) return false;
      a.set(uint32_t(pos), std::move(item));
    }
    out = Value(std::move(a));
    return true;
  }

  bool map(Value& out, int depth) {
    if (!enter(depth)) return false;
    uint64_t count;
    if (!varint(count)) return false;
    if (count > left()) return fail("map with more keys than the file holds");
    Map m;
    std::string previous;
    for (uint64_t i = 0; i < count; ++i) {
      std::string key;
      if (!bytes(key)) return false;
      // The first key is exempt because `previous` starts empty and an empty first key is valid,
      // yet would not compare as greater.
      if (i > 0 && !(previous < key)) return fail("map keys out of order or repeated");
      Value item;
      if (!value(item, depth + 1)) return false;
      m.set(key, std::move(item));
      // The key is moved from only after m.set() has used it.
      previous = std::move(key);
    }
    out = Value(std::move(m));
    return true;
  }

  const unsigned char* begin_;
  const unsigned char* p_;
  const unsigned char* end_;
  size_t base_;
  std::string error_;
};

// Lays out magic number (bytes 0 to 7), version (8, 9), flags (10, 11), payload length (12 to 15)
// and checksum (16 to 19), then the payload. The length field has four bytes, so callers must have
// refused larger payloads.
std::string withHeader(std::string payload) {
  std::string file;
  file.reserve(SaveCodec::HEADER_SIZE + payload.size());
  file.append(MAGIC, sizeof MAGIC);
  putLE(file, SaveCodec::VERSION, 2);
  putLE(file, 0, 2);  // flags, reserved
  putLE(file, payload.size(), 4);
  // `file` holds exactly the first 16 header bytes here, so the checksum covers them and then the
  // payload. Anything appended before this line would change what decodeFile() has to check.
  uint32_t crc = SaveCodec::crc32(payload, SaveCodec::crc32(file));
  putLE(file, crc, 4);
  file += payload;
  return file;
}

// The result has either a value or an error. Bytes left over after a complete value count as an
// error too.
DecodeResult decodeValue(std::string_view bytes, size_t baseOffset) {
  DecodeResult r;
  Reader reader(bytes, baseOffset);
  Value v;
  if (!reader.value(v, 0)) {
    r.error = reader.error();
  } else if (!reader.atEnd()) {
    reader.fail("bytes after the value");
    r.error = reader.error();
  } else {
    r.value = std::move(v);
  }
  return r;
}

}  // namespace

// Passing an earlier result as `crc` continues it: the inversion at the start undoes the one at
// the end of the previous call, so crc32(b, crc32(a)) equals the checksum of a followed by b.
// Empty input returns `crc` unchanged.
uint32_t SaveCodec::crc32(std::string_view bytes, uint32_t crc) {
  crc = ~crc;
  for (unsigned char b : bytes) crc = CRC_TABLE[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string SaveCodec::encodePayload(const Value& v) {
  std::string out;
  Writer(out).value(v, 0);
  // The limit comes from the header's four-byte length field.
  if (out.size() > 0xFFFFFFFFu) throw rt::ProgrammingError("store record: larger than 4 GiB");
  return out;
}

std::string SaveCodec::encodeFile(const Value& root) { return withHeader(encodePayload(root)); }

// Gives the same bytes as encoding a Value that holds this map, without having to build that
// Value.
std::string SaveCodec::encodeFile(const Map& record) {
  std::string payload;
  Writer(payload).map(record, 0);
  if (payload.size() > 0xFFFFFFFFu) throw rt::ProgrammingError("store record: larger than 4 GiB");
  return withHeader(std::move(payload));
}

DecodeResult SaveCodec::decodePayload(std::string_view bytes) { return decodeValue(bytes, 0); }

DecodeResult SaveCodec::decodeFile(std::string_view bytes) {
  DecodeResult r;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // Must come first: the fixed offsets read below, and the subtraction of HEADER_SIZE, rely on it.
  if (bytes.size() < HEADER_SIZE) {
    r.error = "shorter than the " + std::to_string(HEADER_SIZE) + "-byte header";
    return r;
  }
  if (std::memcmp(p, MAGIC, sizeof MAGIC) != 0) {
    r.error = "not a save file (wrong magic number)";
    return r;
  }
  // The header's layout is the same in every version, so the checksum is checked first: a version or
  // flags field that does not match then means a later format, not damage.
  uint64_t version = getLE(p + 8, 2), flags = getLE(p + 10, 2), length = getLE(p + 12, 4);
  uint32_t crc = uint32_t(getLE(p + 16, 4));
  if (length != bytes.size() - HEADER_SIZE) {
    r.error = "payload of " + std::to_string(bytes.size() - HEADER_SIZE) + " bytes where the header says " +
              std::to_string(length);
    return r;
  }
  std::string_view payload = bytes.substr(HEADER_SIZE);
  // The first 16 header bytes are covered as well, so a damaged version field ends here as a
  // mismatch and is not taken for another format.
  if (crc32(payload, crc32(bytes.substr(0, 16))) != crc) {
    r.error = "checksum mismatch";
    return r;
  }
  if (version != VERSION || flags != 0) {
    r.error = "save format version " + std::to_string(version) + " (flags " + std::to_string(flags) +
              ") is not version " + std::to_string(VERSION);
    r.newerFormat = true;
    return r;
  }
  // The base offset makes error positions count from the start of the file and not of the payload.
  return decodeValue(payload, HEADER_SIZE);
}

}  // namespace qm
