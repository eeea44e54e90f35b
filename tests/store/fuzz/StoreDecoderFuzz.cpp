// libFuzzer target for the save-file decoder. Every input is decoded three ways: as a whole file, as
// a bare payload, and as the payload of a file with a correct header (so mutations reach the value
// decoder past the checksum). Whatever decodes must encode back to the same bytes and decode again
// to an equal value; anything else, or a crash, is a bug.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/SaveCodec.h"

namespace {

std::string le(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
  return s;
}

std::string withHeader(std::string_view payload) {
  std::string head = std::string("\x89QMSAVE\n", 8) + le(1, 2) + le(0, 2) + le(payload.size(), 4);
  uint32_t crc = qm::SaveCodec::crc32(payload, qm::SaveCodec::crc32(head));
  return head + le(crc, 4) + std::string(payload);
}

[[noreturn]] void bug(const char* what) {
  std::fprintf(stderr, "store decoder: %s\n", what);
  std::abort();
}

void checkFile(std::string_view input) {
  qm::DecodeResult d = qm::SaveCodec::decodeFile(input);
  if (!d) {
    if (d.error.empty()) bug("a failure without a reason");
    return;
  }
  std::string again = qm::SaveCodec::encodeFile(*d.value);
  if (again != input) bug("a decoded file does not encode back to the same bytes");
  qm::DecodeResult twice = qm::SaveCodec::decodeFile(again);
  if (!twice || !(*twice.value == *d.value)) bug("decode(encode(x)) != x for a file");
}

void checkPayload(std::string_view input) {
  qm::DecodeResult d = qm::SaveCodec::decodePayload(input);
  if (!d) {
    if (d.error.empty()) bug("a failure without a reason");
    return;
  }
  std::string again = qm::SaveCodec::encodePayload(*d.value);
  if (again != input) bug("a decoded payload does not encode back to the same bytes");
  qm::DecodeResult twice = qm::SaveCodec::decodePayload(again);
  if (!twice || !(*twice.value == *d.value)) bug("decode(encode(x)) != x for a payload");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  checkFile(input);
  checkPayload(input);
  if (size <= 0xFFFFFFFFu) checkFile(withHeader(input));
  return 0;
}
