// A fresh folder in the temporary directory that is removed, with everything in it, when the owner goes
// out of scope, whether the test passed, failed or stopped at an assertion. Not for sharing between
// processes; the name is unique (mkdtemp).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace qm::test {

class TempDir {
 public:
  // `prefix` names what the folder is for ("qm_store_"), so a leftover is easy to trace.
  explicit TempDir(const std::string& prefix = "qm_test_") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("TempDir: cannot create " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;  // a destructor must not throw; a folder that cannot go is left, not fatal
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return std::filesystem::path(path_) / name; }

 private:
  std::string path_;
};

}  // namespace qm::test
