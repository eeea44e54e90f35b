// The settings file reader on any text: an error naming file and line, or host names that are
// fit to put in an address (no spaces, slashes, control or other bytes).
#include <cctype>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/AppConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  qm::AppConfig config;
  rt::Status s = qm::AppConfig::parse(text, "fuzz.conf", config);
  if (!s.ok()) {
    if (s.message().rfind("fuzz.conf:", 0) != 0) qm::fuzz::fail("an error that names no file and line");
    return 0;
  }
  for (const std::string& host : {config.domain, config.push_domain})
    for (char c : host)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':')
        qm::fuzz::fail("a host name with a byte an address cannot carry");
  return 0;
}
