/*
 * Keeps a short list of notice names in memory and mirrors it to a file. The constructor fills the
 * list from the file, and add and remove change the list first and then have write store the whole
 * of it, so the file is replaced and not appended to.
 */
#include "app/UntoldNotices.h"

#include <algorithm>

#include "runtime/system/AtomicFile.h"
#include "runtime/system/DebugLog.h"

namespace qm {

UntoldNotices::UntoldNotices(rt::FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {
  rt::ReadResult r = fs_.readFile(path_, kMaxBytes);
  // No file is the normal state when nothing is left to tell, so it is not logged.
  if (r.state == rt::ReadResult::State::Missing) return;
  if (r.state == rt::ReadResult::State::Failed) {
    rt::DebugLog::write("untold notices: " + r.message + "; nothing is told from it");
    return;
  }
  size_t at = 0;
  while (at < r.bytes.size()) {
    size_t end = r.bytes.find('\n', at);
    // A last line without a newline still counts: end becomes the size, and at then passes it and
    // ends the loop.
    if (end == std::string::npos) end = r.bytes.size();
    std::string line = r.bytes.substr(at, end - at);
    at = end + 1;
    if ((line == RESET || line == SAVE_FAILED) && !has(line))
      names_.push_back(line);
    else if (!line.empty())
      rt::DebugLog::write("untold notices: " + path_ +
                          ": not a notice this game tells, left out: " + line.substr(0, 40));
  }
}

bool UntoldNotices::has(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void UntoldNotices::add(const std::string& name) {
  if (has(name)) return;
  names_.push_back(name);
  write();
}

void UntoldNotices::remove(const std::string& name) {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) return;
  names_.erase(it);
  write();
}

void UntoldNotices::write() {
  rt::Status s = rt::Status::success();
  if (names_.empty()) {
    s = fs_.remove(path_);
    // The replace keeps the old bytes beside it as a spare; nothing is left once all is told.
    (void)fs_.remove(rt::AtomicFile::temporaryPath(path_));
  } else {
    std::string bytes;
    for (const std::string& n : names_) bytes += n + "\n";
    s = rt::AtomicFile::replace(fs_, path_, bytes);
  }
  if (!s) rt::DebugLog::write("untold notices: " + path_ + ": " + s.message());
}

}  // namespace qm
