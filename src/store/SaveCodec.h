// Our save-file format (docs/save-format.md): a fixed header with magic number, version, payload
// length and CRC-32, then one self-describing typed value. A file that is truncated, extended or
// damaged anywhere fails to decode as a whole; nothing is ever recovered from part of a file.
// Encoding is canonical: decoding accepts exactly the bytes the encoder produces for some value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/Value.h"

namespace qm {

struct DecodeResult {
  std::optional<Value> value;
  std::string error;  // what was wrong and at which byte, when there is no value
  // An intact file of a later version of the format (its checksum holds): not damaged, just not ours
  // to read, nor to overwrite.
  bool newerFormat = false;
  explicit operator bool() const { return value.has_value(); }
};

class SaveCodec {
 public:
  static constexpr uint16_t VERSION = 1;
  static constexpr size_t HEADER_SIZE = 20;
  // Arrays and maps nest at most this deep; deeper input is refused, so decoding cannot exhaust the stack.
  static constexpr int MAX_DEPTH = 64;

  static std::string encodeFile(const Map& record);
  static std::string encodeFile(const Value& root);
  static DecodeResult decodeFile(std::string_view bytes);

  // The value alone, without the header (what the header's length and checksum cover).
  static std::string encodePayload(const Value& v);
  static DecodeResult decodePayload(std::string_view bytes);

  // CRC-32 as in zlib and PNG (reflected polynomial 0xEDB88320).
  static uint32_t crc32(std::string_view bytes, uint32_t crc = 0);
};

}  // namespace qm
