// The install report: tells the maker's server once that the game is installed, and on which
// system; retried at every launch until a reply confirms it (store key `install`).
#pragma once

#include <string>

#include "runtime/net/HttpClient.h"

namespace qm {

class MyFileObject;

class MyDB {
 public:
  static constexpr double kTimeoutMs = 10000;
  ~MyDB();
  // Without a server host nothing is sent.
  void _install(const std::string& domain, const std::string& appName, MyFileObject& so, int os);
  bool pending() const { return request_ != 0; }

 private:
  rt::HttpRequestId request_ = 0;
};

}  // namespace qm
