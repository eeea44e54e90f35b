// The save-file format: every kind round-trips, the layout is stable, and every malformed file fails
// as a whole with a reason.
#include <gtest/gtest.h>

#include <cstring>

#include "StoreTestSupport.h"
#include "runtime/display/Errors.h"
#include "store/SaveCodec.h"

namespace qm {
namespace {

using test::sampleRecord;

// Builds save files byte by byte and holds SaveCodec against them in both directions. Small
// helpers write little-endian integers and raw payloads, and wrap puts a matching header in front.
// Comparing with hand-built bytes catches a format change that a round trip would miss, because
// encoder and decoder could drift together. A fault inside the payload goes through wrap, so that
// decoding gets past the checksum to the check under test; faults of length or checksum are made
// by editing a good file.
std::string le(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
  return s;
}

// A file around any payload, with a correct header, built here by hand from the documented layout.
std::string wrap(const std::string& payload, uint16_t version = 1, uint16_t flags = 0) {
  // This gives the offsets the damage tests edit: magic at 0 to 7, version at 8, flags at 10,
  // payload length at 12, checksum at 16 and payload from 20. The explicit length of 8 leaves out
  // the literal's closing zero.
  std::string head = std::string("\x89QMSAVE\n", 8) + le(version, 2) + le(flags, 2) + le(payload.size(), 4);
  // The checksum of the first 16 header bytes seeds that of the payload, so one number covers
  // both, and a change to the version or the flags alone breaks it.
  uint32_t crc = SaveCodec::crc32(payload, SaveCodec::crc32(head));
  return head + le(crc, 4) + payload;
}

// Taking ints allows values above 0x7F without a narrowing error, and zero bytes that would end a
// string built from a plain literal.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(char(c));
  return s;
}

TEST(SaveCodecTest, EveryKindRoundTripsExactly) {
  Map record = sampleRecord();
  std::string file = SaveCodec::encodeFile(record);
  DecodeResult d = SaveCodec::decodeFile(file);
  ASSERT_TRUE(d) << d.error;
  ASSERT_EQ(d.value->kind(), Value::Kind::Map);
  EXPECT_EQ(d.value->asMap(), record);
  // Kinds that look alike stay apart.
  EXPECT_EQ(d.value->asMap().find("wholeReal")->kind(), Value::Kind::Real);
  // An array may have positions without a value: length counts positions, count only the filled
  // ones.
  EXPECT_EQ(d.value->asMap().find("holes")->asArray().length(), 1000u);
  EXPECT_EQ(d.value->asMap().find("holes")->asArray().count(), 0u);
  // Canonical: the decoded value encodes back to the very same bytes.
  EXPECT_EQ(SaveCodec::encodeFile(*d.value), file);
}

TEST(SaveCodecTest, TheLayoutIsStable) {
  // {"a": 1}: header, then map tag, one key, "a", int tag, zigzag(1) = 2.
  std::string payload = bytes({0x0A, 0x01, 0x01, 'a', 0x03, 0x02});
  EXPECT_EQ(SaveCodec::encodeFile(Map{{"a", Value(1)}}), wrap(payload));
  EXPECT_EQ(SaveCodec::crc32("123456789"), 0xCBF43926u);  // the CRC-32 check value
  // Integers are zigzagged, then cut into groups of seven bits, lowest first: -1 becomes 1, and 64
  // becomes 128, written 80 01. An array is its length, its number of filled positions, then pairs
  // of position and value. Booleans are packed eight to a byte from the lowest bit, so true,
  // false, true is 05 and nine of them need two bytes.
  struct Case {
    Value value;
    std::string payload;
  } cases[] = {
      {Value(), bytes({0x00})},
      {Value(false), bytes({0x01})},
      {Value(true), bytes({0x02})},
      {Value(-1), bytes({0x03, 0x01})},
      {Value(64), bytes({0x03, 0x80, 0x01})},
      {Value(1.0), bytes({0x04, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
      {Value("昼"), bytes({0x05, 0x03, 0xE6, 0x98, 0xBC})},
      {Value(Array::withLength(3)), bytes({0x06, 0x03, 0x00})},
      {Value(Array{Value(), Value(7)}), bytes({0x06, 0x02, 0x02, 0x00, 0x00, 0x01, 0x03, 0x0E})},
      {Value(BoolList(9, false)), bytes({0x07, 0x09, 0x00, 0x00})},
      {Value(BoolList{true, false, true}), bytes({0x07, 0x03, 0x05})},
      {Value(IntList{0, -2}), bytes({0x08, 0x02, 0x00, 0x03})},
      {Value(TextList{"", "x"}), bytes({0x09, 0x02, 0x00, 0x01, 'x'})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveCodec::encodePayload(c.value), c.payload) << Value::kindName(c.value.kind());
    // Decoding starts from the hand-written bytes, not from the encoder's output, so an encoder
    // fault cannot hide a decoder fault.
    DecodeResult d = SaveCodec::decodePayload(c.payload);
    ASSERT_TRUE(d) << d.error;
    EXPECT_EQ(*d.value, c.value);
  }
}

TEST(SaveCodecTest, MalformedFilesFailWithAReason) {
  std::string good = SaveCodec::encodeFile(Map{{"a", Value(1)}});
  std::string badCrc = good;
  // Byte 16 belongs to the stored checksum itself. Length and payload stay intact, so no earlier
  // check can answer first.
  badCrc[16] ^= 1;
  std::string tooLong = good + "x";
  std::string lengthLies = good;
  // The payload is 6 bytes and the header now claims 7. The checksum no longer matches either, so
  // the expected reason also fixes that the length is checked before it.
  lengthLies[12] = char(lengthLies[12] + 1);
  std::string deep;
  // Each turn opens an array of length 1 whose only value, at position 0, is the next turn's
  // array. That makes 65 arrays around a null, one past the limit.
  for (int i = 0; i < SaveCodec::MAX_DEPTH + 1; ++i) deep += bytes({0x06, 0x01, 0x01, 0x00});
  deep += bytes({0x00});

  struct Case {
    const char* name;
    std::string file;
    // A fragment to be found in the error text. Byte positions in it count from the start of the
    // file, so the first payload byte is byte 20.
    const char* reason;
  } cases[] = {
      {"empty", "", "shorter than the 20-byte header"},
      {"header cut short", good.substr(0, 19), "shorter than"},
      {"wrong magic", "PK" + good.substr(2), "wrong magic number"},
      {"newer version", wrap(bytes({0x00}), 2), "version 2 (flags 0) is not version 1"},
      {"unknown flags", wrap(bytes({0x00}), 1, 1), "version 1 (flags 1) is not version 1"},
      {"version damaged",
       [] {
         std::string f = wrap(bytes({0x00}));
         // The version changes after the checksum was computed, so this must be reported as damage
         // and not, like the case with a valid checksum, as a newer format.
         f[8] = 2;
         return f;
       }(),
       "checksum mismatch"},
      {"payload cut short", good.substr(0, good.size() - 1), "where the header says"},
      {"bytes appended", tooLong, "where the header says"},
      {"length field damaged", lengthLies, "where the header says"},
      {"checksum damaged", badCrc, "checksum mismatch"},
      {"no value", wrap(""), "missing value"},
      {"unknown tag", wrap(bytes({0x0B})), "unknown value tag 11 at byte 20"},
      {"bytes after the value", wrap(bytes({0x00, 0x00})), "bytes after the value at byte 21"},
      {"number not shortest", wrap(bytes({0x03, 0x80, 0x00})), "not in its shortest form"},
      {"number over 64 bits", wrap(bytes({0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02})),
       "larger than 64 bits"},
      {"number cut short", wrap(bytes({0x03, 0x80})), "number cut short"},
      {"real cut short", wrap(bytes({0x04, 0, 0, 0})), "real cut short"},
      {"text longer than the file", wrap(bytes({0x05, 0x05, 'a'})), "text longer than the file"},
      {"array positions out of order", wrap(bytes({0x06, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00})), "out of order"},
      {"array position past its length", wrap(bytes({0x06, 0x01, 0x01, 0x01, 0x00})), "past its length"},
      {"array with more values than positions", wrap(bytes({0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x00})),
       "more values than positions"},
      {"array longer than 2^32-1", wrap(bytes({0x06, 0x80, 0x80, 0x80, 0x80, 0x10, 0x00})), "longer than 4294967295"},
      {"huge list of integers", wrap(bytes({0x08, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01})), "longer than the file"},
      {"huge list of booleans", wrap(bytes({0x07, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01})), "longer than the file"},
      {"huge list of texts", wrap(bytes({0x09, 0x80, 0x80, 0x04})), "longer than the file"},
      {"unused boolean bits set", wrap(bytes({0x07, 0x03, 0x08})), "unused bits"},
      {"map keys out of order", wrap(bytes({0x0A, 0x02, 0x01, 'b', 0x00, 0x01, 'a', 0x00})), "out of order"},
      {"map key repeated", wrap(bytes({0x0A, 0x02, 0x01, 'a', 0x00, 0x01, 'a', 0x00})), "repeated"},
      {"huge map", wrap(bytes({0x0A, 0xFF, 0xFF, 0x03})), "more keys than the file holds"},
      {"nested too deep", wrap(deep), "nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    DecodeResult d = SaveCodec::decodeFile(c.file);
    EXPECT_FALSE(d) << c.name;
    // The case names take part in the test: rfind from position 0 asks whether the name starts
    // with "newer". Renaming such a case, or "unknown flags", changes what is expected of it.
    EXPECT_EQ(d.newerFormat, std::string(c.name).rfind("newer", 0) == 0 || std::string(c.name) == "unknown flags")
        << c.name;
    EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.name << ": " << d.error;
  }
}

TEST(SaveCodecTest, NestingUpToTheLimitRoundTripsAndDeeperIsRefusedWhenWriting) {
  Value v(1);
  // The innermost number is not a level of its own: only the arrays around it count towards the
  // limit.
  for (int i = 0; i < SaveCodec::MAX_DEPTH; ++i) v = Value(Array{v});
  DecodeResult d = SaveCodec::decodeFile(SaveCodec::encodeFile(v));
  ASSERT_TRUE(d) << d.error;
  EXPECT_EQ(*d.value, v);
  v = Value(Array{v});
  // The encoder throws instead of producing a file that the decoder would refuse to read back.
  EXPECT_THROW(SaveCodec::encodeFile(v), rt::ProgrammingError);
}

}  // namespace
}  // namespace qm
