/*
 * Implements the store's tagged value with its array and map. Typed reads pass through one checked
 * helper that throws on a kind mismatch, while the loose reads convert what they can and fall back
 * to a default. The kind is not stored separately: it is the index of the variant's active
 * alternative, so the Kind enum and the variant must list their types in the same order. Arrays
 * keep an ordered map of filled positions beside a length, and each stored position stays below
 * that length.
 */
#include "store/Value.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "runtime/display/Errors.h"

namespace qm {

// Defined here, not in the class, because Array and Map are still incomplete where Value is
// declared, and Box needs the full types to copy or delete them.
Value::Value() noexcept = default;
Value::Value(std::nullptr_t) noexcept {}
Value::Value(bool b) : v_(b) {}
Value::Value(int i) : v_(int64_t(i)) {}
Value::Value(int64_t i) : v_(i) {}
Value::Value(double d) : v_(d) {}
// s must not be null, since a std::string cannot be built from a null pointer.
Value::Value(const char* s) : v_(std::string(s)) {}
Value::Value(std::string s) : v_(std::move(s)) {}
Value::Value(std::string_view s) : v_(std::string(s)) {}
Value::Value(Array a) : v_(Box<Array>(std::move(a))) {}
Value::Value(BoolList l) : v_(std::move(l)) {}
Value::Value(IntList l) : v_(std::move(l)) {}
Value::Value(TextList l) : v_(std::move(l)) {}
Value::Value(Map m) : v_(Box<Map>(std::move(m))) {}
Value::Value(const Value& o) = default;
// After a move, an array or map source still reports its kind but its Box is empty, so it may only
// be assigned to or destroyed.
Value::Value(Value&& o) noexcept = default;
Value& Value::operator=(const Value& o) = default;
Value& Value::operator=(Value&& o) noexcept = default;
Value::~Value() = default;

const char* Value::kindName(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "boolean";
    case Kind::Int: return "integer";
    case Kind::Real: return "real";
    case Kind::Text: return "text";
    case Kind::Array: return "array";
    case Kind::BoolList: return "list of booleans";
    case Kind::IntList: return "list of integers";
    case Kind::TextList: return "list of texts";
    case Kind::Map: return "map";
  }
  return "?";
}

namespace {

[[noreturn]] void wrongKind(Value::Kind want, Value::Kind have) {
  throw rt::ProgrammingError(std::string("store value: read as ") + Value::kindName(want) + ", but it holds " +
                             Value::kindName(have));
}

// V deduces as const or not, so one template serves both sets of accessors. T must be the
// alternative that belongs to `want`; the check comes first so a mismatch names both kinds instead
// of surfacing as std::bad_variant_access.
template <class T, class V>
auto& as(V& v, Value::Kind want, Value::Kind have) {
  if (want != have) wrongKind(want, have);
  return std::get<T>(v);
}

// The whole trimmed text must be a number: " +12 " gives 12, but "12abc" gives NaN. Blanks and a
// leading plus are skipped by hand because std::from_chars accepts neither.
double parseNumber(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\n\r\f\v");
  if (b == std::string::npos) return 0;  // an empty or blank text reads as 0
  size_t e = s.find_last_not_of(" \t\n\r\f\v") + 1;
  const char* first = s.data() + b;
  const char* last = s.data() + e;
  if (*first == '+') ++first;
  double d = 0;
  auto r = std::from_chars(first, last, d);
  if (r.ec != std::errc() || r.ptr != last) return std::nan("");
  return d;
}

int64_t truncateToInt(double d) {
  // Casting an out-of-range double is undefined, so it is caught first. The bounds are 2^63 and
  // -2^63; only the lower one fits an int64_t, hence >= above and < below.
  if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) return 0;
  return int64_t(d);
}

}  // namespace

bool Value::asBool() const { return as<bool>(v_, Kind::Bool, kind()); }
int64_t Value::asInt() const { return as<int64_t>(v_, Kind::Int, kind()); }
double Value::asReal() const { return as<double>(v_, Kind::Real, kind()); }
const std::string& Value::asText() const { return as<std::string>(v_, Kind::Text, kind()); }
const Array& Value::asArray() const { return as<Box<Array>>(v_, Kind::Array, kind()).get(); }
Array& Value::asArray() { return as<Box<Array>>(v_, Kind::Array, kind()).get(); }
const BoolList& Value::asBoolList() const { return as<BoolList>(v_, Kind::BoolList, kind()); }
BoolList& Value::asBoolList() { return as<BoolList>(v_, Kind::BoolList, kind()); }
const IntList& Value::asIntList() const { return as<IntList>(v_, Kind::IntList, kind()); }
IntList& Value::asIntList() { return as<IntList>(v_, Kind::IntList, kind()); }
const TextList& Value::asTextList() const { return as<TextList>(v_, Kind::TextList, kind()); }
TextList& Value::asTextList() { return as<TextList>(v_, Kind::TextList, kind()); }
const Map& Value::asMap() const { return as<Box<Map>>(v_, Kind::Map, kind()).get(); }
Map& Value::asMap() { return as<Box<Map>>(v_, Kind::Map, kind()).get(); }

// Text that spells no number comes out as NaN here; toInt then turns it into 0.
double Value::toNumber() const {
  switch (kind()) {
    case Kind::Bool: return asBool() ? 1 : 0;
    case Kind::Int: return double(asInt());
    case Kind::Real: return asReal();
    case Kind::Text: return parseNumber(asText());
    default: return 0;
  }
}

int64_t Value::toInt() const {
  // Integers skip the double, which is exact only up to 2^53: 9007199254740993 would come back as
  // 9007199254740992.
  if (kind() == Kind::Int) return asInt();
  return truncateToInt(toNumber());
}

// Text is judged by length, not by its number, so "0" is true although toInt gives 0. Containers
// are true even when empty.
bool Value::toBool() const {
  switch (kind()) {
    case Kind::Null: return false;
    case Kind::Bool: return asBool();
    case Kind::Int: return asInt() != 0;
    case Kind::Real: return asReal() != 0 && !std::isnan(asReal());
    case Kind::Text: return !asText().empty();
    default: return true;
  }
}

bool Value::operator==(const Value& o) const {
  // Makes integer 1 differ from real 1.0, and keeps the typed reads on o below from throwing.
  if (kind() != o.kind()) return false;
  switch (kind()) {
    case Kind::Null: return true;
    case Kind::Bool: return asBool() == o.asBool();
    case Kind::Int: return asInt() == o.asInt();
    case Kind::Real: {
      double a = asReal(), b = o.asReal();
      return std::memcmp(&a, &b, sizeof a) == 0;
    }
    case Kind::Text: return asText() == o.asText();
    case Kind::Array: return asArray() == o.asArray();
    case Kind::BoolList: return asBoolList() == o.asBoolList();
    case Kind::IntList: return asIntList() == o.asIntList();
    case Kind::TextList: return asTextList() == o.asTextList();
    case Kind::Map: return asMap() == o.asMap();
  }
  return false;
}

Array::Array(std::initializer_list<Value> dense) {
  for (const Value& v : dense) push(v);
}

Array Array::withLength(uint32_t length) {
  Array a;
  a.length_ = length;
  return a;
}

void Array::setLength(uint32_t length) {
  // With values at 1, 3 and 7, a new length of 3 drops 3 and 7. Growing erases nothing and only
  // adds holes.
  items_.erase(items_.lower_bound(length), items_.end());
  length_ = length;
}

// Null means a hole or a position past the end; a stored null value still returns a pointer.
const Value* Array::at(uint32_t position) const {
  auto it = items_.find(position);
  return it == items_.end() ? nullptr : &it->second;
}

Value* Array::at(uint32_t position) {
  auto it = items_.find(position);
  return it == items_.end() ? nullptr : &it->second;
}

void Array::set(uint32_t position, Value v) {
  // For this position, position + 1 would wrap to 0 and break the length.
  if (position == MAX_LENGTH) throw rt::ProgrammingError("store array: position 4294967295 is past the largest length");
  items_[position] = std::move(v);
  // Storing at 5 in an array of length 2 makes the length 6 and leaves 2 to 4 as holes.
  if (position >= length_) length_ = position + 1;
}

// Appends at the length, not after the last filled position: on withLength(3) the value lands at
// 3.
void Array::push(Value v) { set(length_, std::move(v)); }

Value& Map::operator[](std::string_view key) {
  auto it = entries_.find(key);
  // The key is copied into a std::string only when it is inserted. Reading an absent key this way
  // adds it, so use find for a pure lookup.
  if (it == entries_.end()) it = entries_.emplace(std::string(key), Value()).first;
  return it->second;
}

const Value* Map::find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

Value* Map::find(std::string_view key) {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

int64_t Map::intOf(std::string_view key) const {
  const Value* v = find(key);
  return v ? v->toInt() : 0;
}

bool Map::erase(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

}  // namespace qm
