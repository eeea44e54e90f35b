#include "store/MyFileObject.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <map>
#include <memory>
#include <span>

#include "runtime/display/Errors.h"
#include "runtime/system/AtomicFile.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/Runtime.h"
#include "store/SaveCodec.h"
#include "store/ValueJson.h"

namespace qm {

namespace {

struct Registry {
  bool configured = false;
  std::string directory;
  rt::FileSystem* fs = nullptr;
  MyFileObject::LegacySource legacy;
  std::map<std::string, std::unique_ptr<MyFileObject>, std::less<>> stores;
};

Registry& registry() {
  static Registry r;
  return r;
}

enum LoadState { LOADED = 1, UNUSABLE = 2 };

struct Loaded {
  Map record;
  LoadState state = UNUSABLE;
  bool readError = false;    // the file may be fine, but it could not be read
  bool newerFormat = false;  // written by a later version of the game
  bool damaged = false;      // read whole, but not a save of ours
  std::string reason;        // why, when damaged
};

// "20270115-080000": the UTC time, from the running game's clock when there is one.
std::string timeStamp() {
  rt::Runtime* runtime = rt::Runtime::currentOrNull();
  std::time_t t = runtime ? std::time_t(runtime->clock().epochSeconds()) : std::time(nullptr);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
  return buf;
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// ---- Reconciliation: when do two values "differ"? ----
// Numbers compare by value whatever their kind, texts and booleans by content; typed lists and maps
// have no content comparison (they always differ); arrays compare position by position over the
// primary's length.

bool looseEqual(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) {
    if (a.kind() == Value::Kind::Int && b.kind() == Value::Kind::Int) return a.asInt() == b.asInt();
    return a.toNumber() == b.toNumber();
  }
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Null: return true;
    case Value::Kind::Bool: return a.asBool() == b.asBool();
    case Value::Kind::Text: return a.asText() == b.asText();
    default: return false;
  }
}

bool arrayDiffers(const Array& primary, const Array& secondary);

// A hole reads as nothing, which equals null and nothing else.
bool elementDiffers(const Value* p, const Value* s) {
  if (!p || !s) {
    const Value* other = p ? p : s;
    return other && !other->isNull();
  }
  bool pa = p->kind() == Value::Kind::Array, sa = s->kind() == Value::Kind::Array;
  if (pa && sa) return arrayDiffers(p->asArray(), s->asArray());
  if (pa != sa) return true;
  return !looseEqual(*p, *s);
}

// Positions that only the secondary's (longer) array has are not compared.
bool arrayDiffers(const Array& primary, const Array& secondary) {
  for (const auto& [pos, item] : primary.items())
    if (elementDiffers(&item, secondary.at(pos))) return true;
  for (const auto& [pos, item] : secondary.items()) {
    if (pos >= primary.length()) break;
    if (!primary.at(pos) && elementDiffers(nullptr, &item)) return true;
  }
  return false;
}

bool keyDiffers(const Value* p, const Value& s) {
  if (!p || p->isNull()) return true;
  if ((p->kind() == Value::Kind::Array) != (s.kind() == Value::Kind::Array)) return true;
  if ((p->kind() == Value::Kind::Text) != (s.kind() == Value::Kind::Text)) return true;
  if (p->isNumber() != s.isNumber()) return true;
  if (p->kind() == Value::Kind::Array) return arrayDiffers(p->asArray(), s.asArray());
  return !looseEqual(*p, s);
}

// ---- Text forms for the debug log and JSON ----

std::string realText(double d) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

std::string describe(const Value& v) {
  auto joined = [](const auto& list, auto&& one) {
    std::string s;
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) s += ',';
      s += one(list[i]);
    }
    return s;
  };
  switch (v.kind()) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return v.asBool() ? "true" : "false";
    case Value::Kind::Int: return std::to_string(v.asInt());
    case Value::Kind::Real: return realText(v.asReal());
    case Value::Kind::Text: return v.asText();
    case Value::Kind::Array: {
      // Comma-separated with holes left empty; long runs of holes are shortened, this is only a log.
      std::string s;
      uint32_t next = 0;
      for (const auto& [pos, item] : v.asArray().items()) {
        s.append(std::min<uint32_t>(pos - next, 64) + (next > 0 ? 1 : 0), ',');
        s += describe(item);
        next = pos + 1;
      }
      return s;
    }
    case Value::Kind::BoolList: return joined(v.asBoolList(), [](bool b) { return std::string(b ? "true" : "false"); });
    case Value::Kind::IntList: return joined(v.asIntList(), [](int64_t i) { return std::to_string(i); });
    case Value::Kind::TextList: return joined(v.asTextList(), [](const std::string& t) { return t; });
    case Value::Kind::Map: return toJsonText(v, -1);
  }
  return "";
}

void checkName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    throw rt::ProgrammingError("★ERROR: MyFileObject.getLocal(\"" + name +
                               "\"): a store name must be a plain file name (no '/', not empty)");
}

}  // namespace

void MyFileObject::configure(std::string directory, rt::FileSystem& fs, LegacySource legacy) {
  Registry& r = registry();
  if (!r.stores.empty())
    throw rt::ProgrammingError("★ERROR: MyFileObject.configure after a store was opened; stores keep their folder");
  if (directory.empty()) throw rt::ProgrammingError("★ERROR: MyFileObject.configure needs a storage folder");
  r.configured = true;
  r.directory = std::move(directory);
  r.fs = &fs;
  r.legacy = std::move(legacy);
}

bool MyFileObject::isConfigured() { return registry().configured; }

MyFileObject& MyFileObject::getLocal(const std::string& name) {
  Registry& r = registry();
  if (auto it = r.stores.find(name); it != r.stores.end()) return *it->second;
  if (!r.configured)
    throw rt::ProgrammingError("★ERROR: MyFileObject.getLocal(\"" + name +
                               "\") before MyFileObject.configure(folder, fileSystem)");
  checkName(name);
  // Registered before opening, so that the flushes made while opening find the same object.
  MyFileObject* store = new MyFileObject(name, r.directory, *r.fs);
  r.stores.emplace(name, std::unique_ptr<MyFileObject>(store));
  store->open(r.legacy);
  return *store;
}

void MyFileObject::resetForTests() { registry() = Registry(); }

MyFileObject::MyFileObject(std::string name, const std::string& directory, rt::FileSystem& fs)
    : name_(std::move(name)),
      directory_(directory),
      primaryPath_(directory + "/" + name_ + PRIMARY_SUFFIX),
      secondaryPath_(directory + "/" + name_ + SECONDARY_SUFFIX),
      fs_(fs) {}

MyFileObject::~MyFileObject() = default;

void MyFileObject::open(const LegacySource& legacy) {
  auto load = [this](const std::string& path) {
    Loaded l;
    rt::ReadResult r = fs_.readFile(path, MAX_FILE_BYTES);
    // Once more: a passing read error should not cost a save.
    if (r.state == rt::ReadResult::State::Failed) r = fs_.readFile(path, MAX_FILE_BYTES);
    if (r.state == rt::ReadResult::State::Failed) {
      rt::DebugLog::write("store " + name_ + ": " + r.message);
      // A folder or a device in the file's place holds no save to protect; saving over it fails on
      // its own, and says so.
      l.readError = !r.notAFile;
      return l;
    }
    if (r.state != rt::ReadResult::State::Read) return l;
    DecodeResult d = SaveCodec::decodeFile(r.bytes);
    if (d.newerFormat) {
      rt::DebugLog::write("store " + name_ + ": " + path + ": " + d.error);
      l.newerFormat = true;
    }
    if (!d || d.value->kind() != Value::Kind::Map) {
      l.damaged = !d.newerFormat;
      l.reason = d ? "it holds a value that is not a record" : d.error;
      return l;
    }
    l.record = std::move(d.value->asMap());
    l.state = LOADED;
    return l;
  };

  data = Map();
  Loaded primary = load(primaryPath_);
  Loaded secondary = load(secondaryPath_);

  if (const Value* mode = primary.record.find(MIRRORING_KEY)) isUseMirroring = mode->toBool();

  // Opening empty over files that exist but could not be read would let the first save replace them
  // with a fresh record, and an older game must not overwrite a later one's save. Such a run keeps its
  // record in memory only.
  bool unreadable =
      primary.state == UNUSABLE && secondary.state == UNUSABLE && (primary.readError || secondary.readError);
  if (unreadable || primary.newerFormat || secondary.newerFormat) {
    saveRefused_ = true;
    trouble_.kind = unreadable ? SaveTrouble::Kind::KeptUnreadable : SaveTrouble::Kind::KeptLaterFormat;
    trouble_.message = unreadable ? "its files exist but cannot be read" : "its files are of a later save format";
    rt::DebugLog::write("store " + name_ + ": saving is off until the next start, so that the files stay as they are");
  }
  // Damaged files are evidence and perhaps recoverable by hand: the first save moves them aside
  // instead of writing over them. The secondary matters only when it will be written.
  if (primary.damaged) damaged_.push_back({primaryPath_, primary.reason});
  if (secondary.damaged && isUseMirroring) damaged_.push_back({secondaryPath_, secondary.reason});
  wasReset_ = primary.state == UNUSABLE && (secondary.state == UNUSABLE || !isUseMirroring) &&
              (primary.damaged || (secondary.damaged && isUseMirroring));

  if (!isUseMirroring) {
    data = std::move(primary.record);
  } else if (primary.state == LOADED && secondary.state == LOADED) {
    reconcile(primary.record, secondary.record);
  } else if (primary.state == LOADED) {
    data = std::move(primary.record);
  } else if (secondary.state == LOADED) {
    data = std::move(secondary.record);
  }

  if (data.intOf(CONVERTED_KEY) == 0 && legacy) {
    std::optional<Map> old = legacy(name_);
    if (old && old->intOf("install") == 1) {
      for (const auto& [key, value] : *old) data.set(key, value);
      data.set(CONVERTED_KEY, Value(1));
      flush();
    }
  }
}

void MyFileObject::reconcile(const Map& primary, const Map& secondary) {
  if (primary.intOf(SAVE_COUNTER_KEY) == secondary.intOf(SAVE_COUNTER_KEY)) {
    data = primary;
    return;
  }
  // The last save did not reach both files: fall back to the secondary, key by key. Keys only the
  // primary holds are dropped with it.
  int repaired = 0;
  for (const auto& [key, value] : secondary) {
    const Value* p = primary.find(key);
    if (keyDiffers(p, value)) {
      data.set(key, value);
      ++repaired;
    } else {
      data.set(key, *p);
    }
  }
  if (repaired > 0) {
    rt::DebugLog::write(std::to_string(repaired) + " keys recovered from the secondary file");
    flush();
  }
}

rt::Status MyFileObject::writeFiles(std::string_view bytes) {
  const std::string paths[] = {primaryPath_, secondaryPath_};
  rt::Status s = rt::AtomicFile::replaceTogether(fs_, std::span(paths, isUseMirroring ? 2 : 1), bytes);
  if (!s) rt::DebugLog::write("store " + name_ + ": save failed: " + s.message());
  return s;
}

bool MyFileObject::moveDamagedAside() {
  const std::string stamp = timeStamp();
  while (!damaged_.empty()) {
    const Damaged& d = damaged_.front();
    // A name not yet taken: rename would silently replace an earlier damaged file of the same second.
    std::string aside = d.path + DAMAGED_INFIX + stamp;
    for (int n = 2; fs_.readFile(aside, 0).state != rt::ReadResult::State::Missing; ++n)
      aside = d.path + DAMAGED_INFIX + stamp + "-" + std::to_string(n);
    if (rt::Status s = fs_.rename(d.path, aside); !s) {
      rt::DebugLog::write("store " + name_ + ": " + fileName(d.path) + " is damaged (" + d.reason +
                          ") and cannot be moved aside, so nothing is saved over it: " + s.message());
      trouble_ = {SaveTrouble::Kind::DamagedInTheWay, s.message(), s.systemError()};
      return false;
    }
    rt::DebugLog::write("store " + name_ + ": " + fileName(d.path) + " was damaged (" + d.reason + "); kept as " +
                        fileName(aside));
    movedAside_.push_back(aside);
    damaged_.erase(damaged_.begin());
  }
  return true;
}

bool MyFileObject::flush() {
  if (saveRefused_) return false;
  if (!moveDamagedAside()) return false;
  // The two keys the store maintains are put back as they were when the save fails.
  std::optional<Value> oldCounter, oldMode;
  if (const Value* v = data.find(SAVE_COUNTER_KEY)) oldCounter = *v;
  if (const Value* v = data.find(MIRRORING_KEY)) oldMode = *v;
  auto restore = [&] {
    if (oldCounter)
      data.set(SAVE_COUNTER_KEY, *oldCounter);
    else
      data.erase(SAVE_COUNTER_KEY);
    if (oldMode)
      data.set(MIRRORING_KEY, *oldMode);
    else
      data.erase(MIRRORING_KEY);
  };

  data.set(SAVE_COUNTER_KEY, Value(int64_t(uint64_t(data.intOf(SAVE_COUNTER_KEY)) + 1)));
  data.set(MIRRORING_KEY, Value(isUseMirroring));
  std::string bytes;
  try {
    bytes = SaveCodec::encodeFile(data);
  } catch (...) {
    restore();
    throw;
  }
  // Both files are replaced whole and atomically, so each holds a complete save at every moment;
  // their contents are synced together, and the secondary goes in place after the primary.
  rt::Status s = writeFiles(bytes);
  if (!s) {
    restore();
    trouble_ = {SaveTrouble::Kind::WriteFailed, s.message(), s.systemError()};
    return false;
  }
  trouble_ = SaveTrouble();
  return true;
}

void MyFileObject::clear() {
  data.clear();
  flush();
}

void MyFileObject::writeHaveAllElements() const {
  for (const auto& [key, value] : data) {
    if (value.kind() == Value::Kind::Array) {
      for (const auto& [pos, item] : value.asArray().items())
        rt::DebugLog::write("key: " + key + "[" + std::to_string(pos) + "] " + describe(item));
    } else {
      rt::DebugLog::write("key: " + key + " value: " + describe(value));
    }
  }
}

std::string MyFileObject::toJson(int indent) const { return toJsonText(Value(data), indent); }

}  // namespace qm
