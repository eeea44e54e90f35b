/*
 * Turns a store value into a JSON tree by recursing through its containers, then prints that tree
 * as text.
 */
#include "store/ValueJson.h"

#include <nlohmann/json.hpp>

namespace qm {

namespace {

// Arrays up to this length print densely (holes as null); longer sparse ones as their stored positions.
constexpr uint32_t DENSE_JSON_LIMIT = 65536;

nlohmann::json toJsonValue(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Bool: return v.asBool();
    case Value::Kind::Int: return v.asInt();
    case Value::Kind::Real: return v.asReal();
    case Value::Kind::Text: return v.asText();
    case Value::Kind::Array: {
      const Array& a = v.asArray();
      // The test is on length, not on the number of values, because every hole costs an entry in
      // the dense form.
      if (a.length() <= DENSE_JSON_LIMIT) {
        nlohmann::json j = nlohmann::json::array();
        for (uint32_t i = 0; i < a.length(); ++i) {
          const Value* item = a.at(i);
          j.push_back(item ? toJsonValue(*item) : nlohmann::json(nullptr));
        }
        return j;
      }
      nlohmann::json items = nlohmann::json::object();
      // Length 100000 with only 5 at 70000 gives {"items": {"70000": 5}, "length": 100000}. Keys
      // are texts and sort as such, so "10" comes before "9".
      for (const auto& [pos, item] : a.items()) items[std::to_string(pos)] = toJsonValue(item);
      return {{"length", a.length()}, {"items", items}};
    }
    case Value::Kind::BoolList: {
      nlohmann::json j = nlohmann::json::array();
      for (bool b : v.asBoolList()) j.push_back(b);
      return j;
    }
    case Value::Kind::IntList: return v.asIntList();
    case Value::Kind::TextList: return v.asTextList();
    case Value::Kind::Map: {
      nlohmann::json j = nlohmann::json::object();
      for (const auto& [key, item] : v.asMap()) j[key] = toJsonValue(item);
      return j;
    }
  }
  return nullptr;
}

}  // namespace

std::string toJsonText(const Value& v, int indent) {
  // The replace handler matters: by default dump throws on text that is not valid UTF-8. NaN and
  // infinite reals print as null.
  return toJsonValue(v).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace qm
