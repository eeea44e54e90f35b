// The save file's decoder on any bytes: it fails cleanly or yields a value, and a value encodes back
// to exactly the bytes it came from (the format is canonical).
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "store/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qm::DecodeResult file = qm::SaveCodec::decodeFile(bytes);
  if (file) {
    if (qm::SaveCodec::encodeFile(*file.value) != bytes) qm::fuzz::fail("a decoded file encodes to other bytes");
  } else if (file.error.empty() && !file.newerFormat) {
    qm::fuzz::fail("a refused file without a reason");
  }
  qm::DecodeResult payload = qm::SaveCodec::decodePayload(bytes);
  if (payload && qm::SaveCodec::encodePayload(*payload.value) != bytes)
    qm::fuzz::fail("a decoded payload encodes to other bytes");
  return 0;
}
