// The tracking key's reply on any bytes, on an iOS device: one request, then the report is done for
// good whatever the reply held.
#include <cstdint>
#include <string>

#include "../tests/store/FakeFileSystem.h"
#include "FuzzSupport.h"
#include "online/Nex8Tracking.h"
#include "runtime/system/Platform.h"
#include "store/MyFileObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool onIOS = [] {
    rt::DeviceFacts facts = rt::Platform::current().deviceFacts();
    facts.maker = "iOS";
    facts.osName = "iPhone OS";
    rt::Platform::current().setFacts(facts);
    return true;
  }();
  (void)onIOS;
  // A file system of its own per input: the fake one remembers every call it was given.
  qm::test::FakeFileSystem fs;
  qm::MyFileObject::resetForTests();
  qm::MyFileObject::configure("/fuzz", fs);
  std::string reply(reinterpret_cast<const char*>(data), size);
  qm::fuzz::World world(reply);
  qm::MyFileObject& store = qm::MyFileObject::getLocal("nex8_tracking_string");
  store.clear();
  {
    qm::Nex8Tracking t(101, "fuzz.example", &store);
    world.tick(3);
    if (!t.finished() || t.requestCount() != 1) qm::fuzz::fail("a reply that did not end the report");
    if (store.data.intOf("isNotified") != 1) qm::fuzz::fail("a report done but not noted");
  }
  qm::MyFileObject::resetForTests();
  return 0;
}
