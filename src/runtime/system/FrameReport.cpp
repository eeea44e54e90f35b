/*
 * Gathers a run's frame times and memory figures and rewrites them as one text through
 * AtomicFile::replace. beginFrame stores a stopwatch reading that endFrame subtracts from its own,
 * so the two must be called in pairs. By frame count, endFrame also drives the memory samples, the
 * series and the periodic rewrites. start, those rewrites and finish share one write path, and
 * only finish marks the state final.
 */
#include "runtime/system/FrameReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "runtime/system/AtomicFile.h"
#include "runtime/system/ProcessMemory.h"

namespace rt {

FrameReport::Sources FrameReport::systemSources() {
  return {[] {
            using namespace std::chrono;
            return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
          },
          [] { return ProcessMemory::residentKb(); }, [] { return ProcessMemory::peakResidentKb(); }};
}

FrameReport::FrameReport(FileSystem& fs, std::string path, Sources sources)
    : fs_(fs), path_(std::move(path)), sources_(std::move(sources)) {}

Status FrameReport::start() { return write(false); }

void FrameReport::beginFrame() { begunMs_ = sources_.stopwatchMs(); }

void FrameReport::endFrame() {
  double work = sources_.stopwatchMs() - begunMs_;
  ++frames_;
  // The count is already raised, so longestAt_ starts from 1. The first frame is recorded even if
  // its work measures 0 ms, and on a tie the earlier frame stays.
  if (work > longestMs_ || frames_ == 1) {
    longestMs_ = work;
    longestAt_ = frames_;
  }
  // Sampling comes first because the steps below reuse lastKb_. 1200 is a multiple of 24, so a
  // series line holds a value read in its own frame; at frame 2400 the rewrite already includes
  // that frame's line.
  if (frames_ == 1 || frames_ % kSampleEvery == 0) sample();
  if (frames_ == 1) startKb_ = lastKb_;
  if (frames_ % kSeriesEvery == 0) series_.emplace_back(frames_, lastKb_);
  // Only the first failure is kept: the rest would say the same.
  if (frames_ % kWriteEvery == 0)
    if (Status s = write(false); !s && writeFailure_.ok()) writeFailure_ = s;
}

void FrameReport::sample() {
  lastKb_ = sources_.residentKb();
  peakKb_ = std::max(peakKb_, lastKb_);
}

void FrameReport::dayOneOver() {
  // A negative value means not known yet, so after a reading of -1 a later call tries again.
  if (dayOneKb_ >= 0) return;
  sample();
  dayOneKb_ = lastKb_;
}

void FrameReport::reached(int day, bool night) {
  day_ = std::max(day_, day);
  // reached(3, true) followed by reached(4, false) leaves day 4 and night 3.
  if (night) nightDay_ = std::max(nightDay_, day);
}

void FrameReport::sceneStarted(const std::string& name) {
  if (!name.empty() && std::find(scenes_.begin(), scenes_.end(), name) == scenes_.end()) scenes_.push_back(name);
}

Status FrameReport::finish() {
  if (frames_ > 0) sample();
  // Tried even when an earlier rewrite failed, though that first failure is then what the caller
  // gets.
  Status s = write(true);
  // The spare beside the report holds an older state: it is of no use once the run is over.
  if (s) fs_.remove(AtomicFile::temporaryPath(path_));
  return writeFailure_.ok() ? s : writeFailure_;
}

std::string FrameReport::text(bool final) const {
  auto kb = [](long v) { return v < 0 ? std::string("-") : std::to_string(v); };
  char longest[32];
  std::snprintf(longest, sizeof longest, "%.3f", longestMs_);
  std::string t = "# quillmere frame report: work time per frame in ms, resident memory in KiB (- unknown)\n";
  t += std::string("state ") + (final ? "final" : "running") + "\n";
  t += "frames " + std::to_string(frames_) + "\n";
  t += std::string("longest_frame_ms ") + longest + "\n";
  t += "longest_frame_at " + std::to_string(longestAt_) + "\n";
  t += "rss_start_kb " + kb(startKb_) + "\n";
  t += "rss_day1_kb " + kb(dayOneKb_) + "\n";
  t += "rss_peak_kb " + kb(peakKb_) + "\n";
  t += "rss_end_kb " + kb(lastKb_) + "\n";
  t += "rss_high_water_kb " + kb(sources_.peakResidentKb()) + "\n";
  t += "reached_day " + std::to_string(day_) + "\n";
  t += "reached_night " + std::to_string(nightDay_) + "\n";
  t += "scenes";
  for (const std::string& s : scenes_) t += " " + s;
  t += "\n";
  for (const auto& [frame, k] : series_) t += "rss_kb " + std::to_string(frame) + " " + kb(k) + "\n";
  return t;
}

Status FrameReport::write(bool final) {
  if (Status s = AtomicFile::replace(fs_, path_, text(final)); !s)
    return Status::error("the frame report " + path_ + " cannot be written: " + s.message(), s.systemError());
  return Status::success();
}

}  // namespace rt
