// Shared set-up for the store tests: a fake disk, a captured debug log, the store registry reset
// around each test, and a record that holds every kind of value.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FakeFileSystem.h"
#include "runtime/system/DebugLog.h"
#include "store/MyFileObject.h"
#include "store/SaveCodec.h"
#include "store/Value.h"
#include "store/ValueJson.h"

namespace qm {
// Readable failure messages.
inline void PrintTo(const Value& v, std::ostream* os) { *os << toJsonText(v, -1); }
inline void PrintTo(const Map& m, std::ostream* os) { *os << toJsonText(Value(m), -1); }
}  // namespace qm

namespace qm::test {

class LogCapture {
 public:
  LogCapture() {
    previous_ = rt::DebugLog::setSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { rt::DebugLog::setSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  rt::DebugLog::Sink previous_;
};

struct StoreWorld {
  FakeFileSystem fs;
  LogCapture log;
  std::string dir = "/data";
  MyFileObject::LegacySource legacy;

  StoreWorld() { MyFileObject::resetForTests(); }
  ~StoreWorld() { MyFileObject::resetForTests(); }

  // Opens the store as the first getLocal of a process does.
  MyFileObject& open(const std::string& name = "rilo") {
    MyFileObject::resetForTests();
    MyFileObject::configure(dir, fs, legacy);
    return MyFileObject::getLocal(name);
  }
  // A new process on the same disk.
  MyFileObject& reopen(const std::string& name = "rilo") {
    fs.reboot();
    log.lines.clear();
    return open(name);
  }

  std::string primary(const std::string& name = "rilo") const { return dir + "/" + name + "_prim"; }
  std::string secondary(const std::string& name = "rilo") const { return dir + "/" + name + "_second"; }

  // The record a file holds, or nothing when it is missing or does not decode to a record.
  std::optional<Map> fileRecord(const std::string& path) const {
    std::optional<std::string> bytes = fs.contents(path);
    if (!bytes) return std::nullopt;
    DecodeResult d = SaveCodec::decodeFile(*bytes);
    if (!d || d.value->kind() != Value::Kind::Map) return std::nullopt;
    return d.value->asMap();
  }
  void putRecord(const std::string& path, const Map& record) { fs.put(path, SaveCodec::encodeFile(record)); }

  size_t count(FakeFileSystem::Op op, const std::string& path) const {
    size_t n = 0;
    for (const auto& c : fs.trace)
      if (c.op == op && c.path == path) ++n;
    return n;
  }
  size_t mutatingCalls() const {
    size_t n = 0;
    for (const auto& c : fs.trace)
      if (c.op != FakeFileSystem::Op::Read) ++n;
    return n;
  }
};

// The record without the two keys the store maintains at every save.
inline Map content(Map m) {
  m.erase(MyFileObject::SAVE_COUNTER_KEY);
  m.erase(MyFileObject::MIRRORING_KEY);
  return m;
}

// Gives the store new content the way the game does, key by key: its own keys carry on.
inline void setContent(MyFileObject& so, const Map& m) {
  Map next = m;
  for (const char* key : {MyFileObject::SAVE_COUNTER_KEY, MyFileObject::MIRRORING_KEY})
    if (const Value* v = so.data.find(key)) next.set(key, *v);
  so.data = std::move(next);
}

inline Map withCounter(Map m, int64_t counter) {
  m.set(MyFileObject::SAVE_COUNTER_KEY, Value(counter));
  m.set(MyFileObject::MIRRORING_KEY, Value(true));
  return m;
}

// One of every kind of value, nested, sparse and at the edges of their ranges.
inline Map sampleRecord() {
  Map m;
  m.set("null", Value());
  m.set("yes", Value(true));
  m.set("no", Value(false));
  m.set("zero", Value(0));
  m.set("big", Value(int64_t(9'007'199'254'740'993)));
  m.set("min", Value(int64_t(-9'223'372'036'854'775'807 - 1)));
  m.set("real", Value(2.5));
  m.set("wholeReal", Value(3.0));
  m.set("negZero", Value(-0.0));
  m.set("empty", Value(""));
  m.set("text", Value("行动履历：昼\n\"quoted\""));
  m.set("nul", Value(std::string("a\0b", 3)));
  Array sparse = Array::withLength(6);
  sparse.set(0, Value());
  sparse.set(2, Value(Array{Value(0), Value(100)}));
  sparse.set(3, Value(Array{Value(Array{Value(1)}), Value("deep")}));
  m.set("sparse", Value(sparse));
  m.set("holes", Value(Array::withLength(1000)));
  BoolList flags(99, false);
  flags[0] = flags[42] = flags[98] = true;
  m.set("eventList", Value(flags));
  m.set("ints", Value(IntList{0, 1, -1, 127, 128, -129, int64_t(1) << 62}));
  m.set("texts", Value(TextList{"", "Red", "很有意思的app哦"}));
  m.set("emptyList", Value(BoolList{}));
  m.set("alive", Value(Map{{"Red", Value(true)}, {"Blue", Value(false)}}));
  m.set("nested", Value(Map{{"inner", Value(Map{{"list", Value(IntList{5})}})}}));
  return m;
}

}  // namespace qm::test
