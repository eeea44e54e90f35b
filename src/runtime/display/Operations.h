// Named operations a class offers to frame scripts and story entries ("call @parent finishShowView").
// Each class publishes one static table that chains to its base class's table, so lookups see
// inherited operations; tables are built once and never change.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class DisplayObject;

using OperationArgs = std::vector<std::string>;

class OperationTable {
 public:
  using Fn = std::function<void(DisplayObject& self, const OperationArgs& args)>;

  explicit OperationTable(const OperationTable* base = nullptr) : base_(base) {}

  // Member without arguments: table.add("finishShowView", &PopupBody::finishShowView).
  template <class T>
  OperationTable& add(const std::string& name, void (T::*member)()) {
    fns_[name] = [member](DisplayObject& self, const OperationArgs&) { (static_cast<T&>(self).*member)(); };
    return *this;
  }
  // Member that reads the script's arguments.
  template <class T>
  OperationTable& add(const std::string& name, void (T::*member)(const OperationArgs&)) {
    fns_[name] = [member](DisplayObject& self, const OperationArgs& a) { (static_cast<T&>(self).*member)(a); };
    return *this;
  }
  OperationTable& add(const std::string& name, Fn fn) {
    fns_[name] = std::move(fn);
    return *this;
  }

  // Every name the table answers to, its bases' included, sorted (for checkers and messages).
  std::vector<std::string> names() const {
    std::set<std::string> all;
    for (const OperationTable* t = this; t; t = t->base_)
      for (const auto& entry : t->fns_) all.insert(entry.first);
    return {all.begin(), all.end()};
  }

  const Fn* find(const std::string& name) const {
    for (const OperationTable* t = this; t; t = t->base_) {
      auto it = t->fns_.find(name);
      if (it != t->fns_.end()) return &it->second;
    }
    return nullptr;
  }

 private:
  const OperationTable* base_;
  std::unordered_map<std::string, Fn> fns_;
};

}  // namespace rt
