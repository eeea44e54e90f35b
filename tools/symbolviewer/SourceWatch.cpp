/*
 * Takes a snapshot of path, modification time and size for every watched file, and reports a
 * change when a new snapshot differs from the last.
 */
#include "SourceWatch.h"

namespace qm {

namespace fs = std::filesystem;

SourceWatch::SourceWatch(std::vector<std::string> folders, std::vector<std::string> files)
    : folders_(std::move(folders)), files_(std::move(files)) {
  last_ = scan();
}

std::map<std::string, SourceWatch::Stamp> SourceWatch::scan() const {
  std::map<std::string, Stamp> out;
  auto add = [&](const fs::path& p) {
    std::error_code ec;
    auto time = fs::last_write_time(p, ec);
    if (ec) return;  // gone between listing and looking: the next scan sees it missing
    auto size = fs::file_size(p, ec);
    if (!ec) out[p.string()] = {time, size};
  };
  for (const std::string& dir : folders_) {
    std::error_code ec;
    // A missing or unreadable folder ends its walk without throwing; files not reached are simply
    // absent from the snapshot.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) add(it->path());
  }
  for (const std::string& f : files_) add(f);
  return out;
}

bool SourceWatch::changed() {
  std::map<std::string, Stamp> now = scan();
  if (now == last_) return false;
  // The new snapshot becomes the baseline, so each change is reported once.
  last_ = std::move(now);
  return true;
}

}  // namespace qm
