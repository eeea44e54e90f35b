// What a run costs, for soaks and benchmarks: the longest frame's work time (input, clips, frame
// handlers, drawing and presenting; not the wait for a frame's turn, nor time in the background) and
// the process's resident memory over the run (at the first frame, when day 1 is over, its peak, at
// the end, and a line every kSeriesEvery frames), with how far the game got. It is written as
// `key value` lines. While the run goes on the file is rewritten every kWriteEvery frames, so that a
// run that is killed still leaves its figures up to then ("state running"); finish() writes
// "state final". It measures; it judges nothing (tools/soak.sh holds the bounds).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/system/FileSystem.h"
#include "runtime/system/Status.h"

namespace rt {

class FrameReport {
 public:
  // Where the figures come from: the system's, or a test's.
  struct Sources {
    std::function<double()> stopwatchMs;  // monotonic real time
    std::function<long()> residentKb;     // -1 when unknown
    std::function<long()> peakResidentKb;
  };
  static Sources systemSources();

  static constexpr long kSampleEvery = 24;    // frames between two looks at the resident memory
  static constexpr long kSeriesEvery = 1200;  // frames between two lines of the memory series
  static constexpr long kWriteEvery = 2400;   // frames between two rewrites while the run goes on

  FrameReport(FileSystem& fs, std::string path, Sources sources = systemSources());

  // Writes the file once before the run plays, so that a report that cannot be written stops the run
  // at its start rather than at its end.
  Status start();
  // Around one frame's work.
  void beginFrame();
  void endFrame();
  // The first call keeps the memory at that moment.
  void dayOneOver();
  // How far the game got: the latest day, and the latest day whose night was reached.
  void reached(int day, bool night);
  void sceneStarted(const std::string& name);
  // The last write; also the first rewrite's failure, if one failed on the way.
  Status finish();

  long frames() const { return frames_; }
  double longestMs() const { return longestMs_; }
  long longestAt() const { return longestAt_; }  // frame number, from 1
  long startKb() const { return startKb_; }
  long dayOneKb() const { return dayOneKb_; }
  long peakKb() const { return peakKb_; }
  long endKb() const { return lastKb_; }
  std::string text(bool final) const;

 private:
  void sample();
  Status write(bool final);

  FileSystem& fs_;
  std::string path_;
  Sources sources_;
  double begunMs_ = 0;
  long frames_ = 0;
  double longestMs_ = 0;
  long longestAt_ = 0;
  long startKb_ = -1, dayOneKb_ = -1, peakKb_ = -1, lastKb_ = -1;
  std::vector<std::pair<long, long>> series_;  // frame, KiB
  int day_ = 0, nightDay_ = 0;
  std::vector<std::string> scenes_;
  Status writeFailure_ = Status::success();
};

}  // namespace rt
