// The NG list's reply on any bytes: one reply ends the downloads, and the list holds its lines
// split at CR LF (or stays as it was for a blank reply).
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ads/AD_NG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string reply(reinterpret_cast<const char*>(data), size);
  qm::fuzz::World world(reply);
  qm::AD_NG ng("fuzz.example", nullptr);
  world.tick(3);
  if (!ng.done()) qm::fuzz::fail("a reply that did not end the download");
  for (const std::string& line : ng.get_ng_list())
    if (line.find("\r\n") != std::string::npos) qm::fuzz::fail("a list line that holds a line break");
  world.tick(24 * 20);
  if (ng.requests() != 1) qm::fuzz::fail("another request after a reply");
  return 0;
}
