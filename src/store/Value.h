// The values a store record holds: null, booleans, integers apart from reals, texts, sparse arrays
// that keep their positions and length, typed lists of booleans, integers or texts, and maps from
// text to values. Values copy deeply; there is no sharing between copies and no identity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qm {

class Array;
class Map;
using BoolList = std::vector<bool>;
using IntList = std::vector<int64_t>;
using TextList = std::vector<std::string>;

// Owns one T on the heap so that Value can contain the containers that contain it; copies deeply.
template <class T>
class Box {
 public:
  explicit Box(T value) : p_(std::make_unique<T>(std::move(value))) {}
  Box(const Box& o) : p_(std::make_unique<T>(*o.p_)) {}
  Box(Box&& o) noexcept = default;
  Box& operator=(const Box& o) {
    if (this != &o) p_ = std::make_unique<T>(*o.p_);
    return *this;
  }
  Box& operator=(Box&& o) noexcept = default;
  ~Box() = default;
  T& get() { return *p_; }
  const T& get() const { return *p_; }

 private:
  std::unique_ptr<T> p_;
};

class Value {
 public:
  enum class Kind : uint8_t { Null, Bool, Int, Real, Text, Array, BoolList, IntList, TextList, Map };

  Value() noexcept;
  Value(std::nullptr_t) noexcept;
  Value(bool b);
  Value(int i);
  Value(int64_t i);
  Value(double d);
  Value(const char* s);
  Value(std::string s);
  Value(std::string_view s);
  Value(Array a);
  Value(BoolList l);
  Value(IntList l);
  Value(TextList l);
  Value(Map m);
  Value(const Value& o);
  Value(Value&& o) noexcept;
  Value& operator=(const Value& o);
  Value& operator=(Value&& o) noexcept;
  ~Value();

  Kind kind() const { return Kind(v_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Real; }

  // Typed access; asking for the wrong kind is a programming error naming both kinds.
  bool asBool() const;
  int64_t asInt() const;
  double asReal() const;
  const std::string& asText() const;
  const Array& asArray() const;
  Array& asArray();
  const BoolList& asBoolList() const;
  BoolList& asBoolList();
  const IntList& asIntList() const;
  IntList& asIntList();
  const TextList& asTextList() const;
  TextList& asTextList();
  const Map& asMap() const;
  Map& asMap();

  // The loose readings the game applies to its record ("read as an integer"): null and containers
  // read as 0, booleans as 0 or 1, reals truncate toward zero (NaN and overflow give 0), texts read
  // as the number they spell, surrounding spaces allowed (0 when they spell none).
  int64_t toInt() const;
  double toNumber() const;
  bool toBool() const;

  // Same kind and same content; reals compare bit for bit, so NaN equals itself and 0 differs from -0.
  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

  static const char* kindName(Kind k);

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Box<Array>, BoolList, IntList, TextList, Box<Map>>
      v_;
};

// A sparse array: a length and the positions below it that hold a value. A position without a value
// is a hole (reads as nothing, not as null; null is a value).
class Array {
 public:
  using Items = std::map<uint32_t, Value>;
  static constexpr uint32_t MAX_LENGTH = 0xFFFFFFFFu;

  Array() = default;
  Array(std::initializer_list<Value> dense);
  static Array withLength(uint32_t length);

  uint32_t length() const { return length_; }
  // Shortening drops the values at and beyond the new length.
  void setLength(uint32_t length);
  const Value* at(uint32_t position) const;
  Value* at(uint32_t position);
  // Stores at a position, growing the length past it when needed.
  void set(uint32_t position, Value v);
  void push(Value v);
  const Items& items() const { return items_; }
  size_t count() const { return items_.size(); }

  bool operator==(const Array& o) const { return length_ == o.length_ && items_ == o.items_; }

 private:
  uint32_t length_ = 0;
  Items items_;
};

// Text keys to values, in key order.
class Map {
 public:
  using Entries = std::map<std::string, Value, std::less<>>;

  Map() = default;
  Map(std::initializer_list<Entries::value_type> entries) : entries_(entries) {}

  // The value at `key`, created as null when absent.
  Value& operator[](std::string_view key);
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // The value read as an integer; an absent key reads as 0.
  int64_t intOf(std::string_view key) const;
  void set(std::string_view key, Value v) { (*this)[key] = std::move(v); }
  bool erase(std::string_view key);
  void clear() { entries_.clear(); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }
  Entries::iterator begin() { return entries_.begin(); }
  Entries::iterator end() { return entries_.end(); }

  bool operator==(const Map& o) const { return entries_ == o.entries_; }

 private:
  Entries entries_;
};

}  // namespace qm
