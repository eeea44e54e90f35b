#include "runtime/input/InputRecorder.h"

#include <cmath>
#include <sstream>

#include "runtime/display/DisplayPath.h"

namespace rt {

namespace {
// Farther than this between press and release (stage pixels), the player dragged.
constexpr double kTapSlop = 12;

std::string number(double v) {
  std::ostringstream s;
  s << std::round(v * 10) / 10;
  return s.str();
}
}  // namespace

InputRecorder::InputRecorder(Stage& stage, const Clock& clock, std::function<DisplayObject*()> pathRoot)
    : stage_(stage), clock_(clock), pathRoot_(std::move(pathRoot)) {}

InputRecorder::~InputRecorder() {
  finish();
  stage_.setInputObserver(nullptr);
  stage_.removeEventListener(deactivate_);
  stage_.removeEventListener(activate_);
  stage_.removeEventListener(exiting_);
}

Status InputRecorder::open(const std::string& path) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) return Status::error(path + ": cannot be written (--record-input)");
  path_ = path;
  out_ << "# Recorded input: replay with --input " << path << "\n";
  out_.flush();
  stage_.setInputObserver([this](const Stage::Input& in) { onInput(in); });
  deactivate_ = stage_.addEventListener(Event::DEACTIVATE, [this](Event&) {
    suspendedAtMs_ = clock_.nowMs();
    write("suspend");
  });
  activate_ = stage_.addEventListener(Event::ACTIVATE, [this](Event&) {
    // The launch's own activation comes with no suspend before it.
    if (suspendedAtMs_ < 0) return;
    write("resume " + number((clock_.nowMs() - suspendedAtMs_) / 1000));
    suspendedAtMs_ = -1;
  });
  exiting_ = stage_.addEventListener(Event::EXITING, [this](Event&) {
    write("quit");
    quitWritten_ = true;
  });
  return Status::success();
}

void InputRecorder::write(const std::string& line) {
  if (!out_.is_open() || finished_) return;
  if (frames_ > lastFrame_) out_ << "wait " << (frames_ - lastFrame_) << "\n";
  lastFrame_ = frames_;
  out_ << line << "\n";
  out_.flush();  // a crash a moment later still leaves the script that led to it
}

bool InputRecorder::finish() {
  if (!out_.is_open() || finished_) return true;
  if (!quitWritten_ && frames_ > lastFrame_) out_ << "wait " << (frames_ - lastFrame_) << "\n";
  finished_ = true;
  out_.flush();
  bool ok = bool(out_);
  out_.close();
  return ok;
}

// The path from the current scene, when it names this very object and a scripted tap on it would
// reach it; else "".
std::string InputRecorder::stablePath(DisplayObject& target) const {
  auto* root = dynamic_cast<Sprite*>(pathRoot_ ? pathRoot_() : nullptr);
  if (!root) return "";
  std::string path = reachablePath(*root, target);
  if (path.empty() || root->findPath(path) != &target) return "";  // only an ancestor has a path
  Point p;
  std::string why;
  if (!stage_.findTapPoint(target, p, why) || stage_.hitTarget(p) != &target) return "";
  return path;
}

void InputRecorder::onRelease(Point at) {
  DisplayObject* target = pressTarget_.get();
  if (std::hypot(at.x - pressAt_.x, at.y - pressAt_.y) > kTapSlop) {
    ++drags_;
    write("# not replayable: a drag from " + number(pressAt_.x) + " " + number(pressAt_.y) + " to " + number(at.x) +
          " " + number(at.y));
    return;
  }
  std::string path = target && target != &stage_ ? stablePath(*target) : "";
  write(path.empty() ? "tapxy " + number(pressAt_.x) + " " + number(pressAt_.y) : "tap " + path);
}

void InputRecorder::onInput(const Stage::Input& in) {
  switch (in.kind) {
    case Stage::Input::Kind::Down:
      pressed_ = true;
      pressAt_ = in.at;
      pressTarget_ = in.target ? in.target->weak() : WeakRef<DisplayObject>();
      break;
    case Stage::Input::Kind::Up:
      if (pressed_) onRelease(in.at);
      pressed_ = false;
      break;
    case Stage::Input::Kind::Move: break;
    case Stage::Input::Kind::Key: write("key " + *in.key); break;
    case Stage::Input::Kind::KeyUp: write("release " + *in.key); break;
    case Stage::Input::Kind::Pad: write("pad " + *in.key); break;
    // With its place: a replay's pointer is only where the script's own taps left it.
    case Stage::Input::Kind::Wheel:
      write("wheel " + number(in.deltaY) + " " + number(in.at.x) + " " + number(in.at.y));
      break;
  }
}

}  // namespace rt
