/*
 * Turns script text into a list of commands and plays it against a stage and a host, frame by
 * frame. Parsing runs nothing, so a misspelled command or bad number is reported with its line
 * number up front, while a path or scene name is only tried when its turn comes. beforeFrame works
 * through the list, and next_, waiting_ and waitLeft_ carry its place from one call to the next.
 */
#include "runtime/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "runtime/display/KeyNames.h"
#include "runtime/display/Sprite.h"
#include "runtime/system/FileRead.h"

namespace rt {

namespace {
// Finite only: "nan" and "inf" parse as numbers but mean nothing as a place or a duration.
bool toNumber(const std::string& s, double& out) {
  // The pointer check refuses trailing characters, so "12px" fails although from_chars reads the
  // 12; a leading '+' fails too.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}
bool toLong(const std::string& s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

Status InputScript::parse(const std::string& text, const std::string& name) {
  name_ = name;
  commands_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // The word split drops '\r' anyway; removing it here keeps it out of c.text, which fail
    // quotes.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    // Whitespace splits words, so a path, scene or file name cannot contain a space. '#' opens a
    // comment only at a line's first word: "quit # done" is refused.
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty() || w[0][0] == '#') continue;
    Command c;
    c.line = n;
    c.text = line;
    auto bad = [&](const std::string& why) { return Status::error(name + ":" + std::to_string(n) + ": " + why); };
    const std::string& k = w[0];
    if (k == "wait") {
      if (w.size() != 2 || !toLong(w[1], c.frames) || c.frames < 0) return bad("expected: wait FRAMES");
      c.kind = Command::Kind::Wait;
    } else if (k == "tap") {
      if (w.size() != 2) return bad("expected: tap PATH");
      c.kind = Command::Kind::Tap;
      c.arg = w[1];
    } else if (k == "tapxy") {
      if (w.size() != 3 || !toNumber(w[1], c.x) || !toNumber(w[2], c.y)) return bad("expected: tapxy X Y");
      c.kind = Command::Kind::TapXY;
    } else if (k == "wheel") {
      if ((w.size() != 2 && w.size() != 4) || !toNumber(w[1], c.deltaY) ||
          (w.size() == 4 && (!toNumber(w[2], c.x) || !toNumber(w[3], c.y))))
        return bad("expected: wheel DY [X Y]");
      c.kind = Command::Kind::Wheel;
      // Without X Y the place stays open until the command runs, when beforeFrame takes the
      // pointer's position of that moment.
      c.at = w.size() == 4;
    } else if (k == "key") {
      if (w.size() != 2) return bad("expected: key NAME");
      if (!isKeyName(w[1])) return bad("unknown key \"" + w[1] + "\" (" + keyNamesHint() + ")");
      c.kind = Command::Kind::Key;
      c.arg = w[1];
    } else if (k == "release") {
      if (w.size() != 2) return bad("expected: release NAME");
      if (!isKeyName(w[1])) return bad("unknown key \"" + w[1] + "\" (" + keyNamesHint() + ")");
      c.kind = Command::Kind::Release;
      c.arg = w[1];
    } else if (k == "pad") {
      if (w.size() != 2) return bad("expected: pad BUTTON");
      if (!isPadButtonName(w[1])) return bad("unknown pad button \"" + w[1] + "\" (" + padButtonNamesHint() + ")");
      c.kind = Command::Kind::Pad;
      c.arg = w[1];
    } else if (k == "until") {
      // Set before the optional third word is read, so it stands when that is absent.
      c.frames = kDefaultUntilFrames;
      if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && (!toLong(w[2], c.frames) || c.frames < 0)))
        return bad("expected: until SCENE [MAXFRAMES]");
      c.kind = Command::Kind::Until;
      c.arg = w[1];
    } else if (k == "shot") {
      if (w.size() != 2) return bad("expected: shot FILE.png");
      c.kind = Command::Kind::Shot;
      c.arg = w[1];
    } else if (k == "suspend") {
      if (w.size() != 1) return bad("expected: suspend");
      c.kind = Command::Kind::Suspend;
    } else if (k == "resume") {
      if (w.size() != 2 || !toNumber(w[1], c.x) || c.x < 0 || c.x > kMaxResumeSeconds)
        return bad("expected: resume SECONDS (0 to " + std::to_string(long(kMaxResumeSeconds)) + ")");
      c.kind = Command::Kind::Resume;
    } else if (k == "quit") {
      if (w.size() != 1) return bad("expected: quit");
      c.kind = Command::Kind::Quit;
    } else {
      return bad("unknown command \"" + k +
                 "\" (wait, tap, tapxy, wheel, key, release, pad, until, shot, suspend, resume, quit)");
    }
    commands_.push_back(std::move(c));
  }
  return Status::success();
}

Status InputScript::load(const std::string& path) {
  ReadResult r = readRegularFile(path, kMaxFileBytes, "input script");
  if (r.state == ReadResult::State::Missing) return Status::error(path + ": cannot be read (no such file)");
  if (r.state == ReadResult::State::Failed) return Status::error(r.message);
  return parse(r.bytes, path);
}

InputScript::Step InputScript::fail(const Command& c, const std::string& why) {
  error_ = name_ + ":" + std::to_string(c.line) + ": " + c.text + ": " + why;
  return Step::Failed;
}

InputScript::Step InputScript::beforeFrame(Stage& stage, Host& host) {
  // Commands run back to back within one call until a wait or an unmet until gives the frame back,
  // one fails, quit is reached or the list ends.
  while (next_ < commands_.size()) {
    const Command& c = commands_[next_];
    using K = Command::Kind;
    switch (c.kind) {
      case K::Wait:
        // waiting_ marks a count already loaded, so later calls do not restart it. With wait 2,
        // two calls return Continue and the third goes on to the next command; wait 0 passes
        // straight through.
        if (!waiting_) {
          waiting_ = true;
          waitLeft_ = c.frames;
        }
        if (waitLeft_ > 0) {
          --waitLeft_;
          return Step::Continue;
        }
        waiting_ = false;
        break;
      case K::Until:
        if (!waiting_) {
          waiting_ = true;
          waitLeft_ = c.frames;
        }
        // The scene is compared before the budget: with MAXFRAMES 2 it is looked at in up to three
        // calls, and finding it on the third still succeeds.
        if (host.currentSceneName() != c.arg) {
          if (waitLeft_ <= 0) {
            std::string now = host.currentSceneName();
            waiting_ = false;
            return fail(c, "not reached within " + std::to_string(c.frames) +
                               " frames (current scene: " + (now.empty() ? "changing" : now) + ")");
          }
          --waitLeft_;
          return Step::Continue;
        }
        waiting_ = false;
        break;
      case K::Tap: {
        DisplayObject* root = host.pathRoot();
        // A null root stays null through the cast, so no scene and a root that is not a Sprite
        // both fail below.
        auto* rootSprite = dynamic_cast<Sprite*>(root);
        DisplayObject* obj = rootSprite ? rootSprite->findPath(c.arg) : nullptr;
        if (!obj) return fail(c, "no object at this path in " + (root ? root->path() : std::string("(no scene)")));
        std::string why;
        if (!stage.tap(*obj, why)) return fail(c, "not hittable: " + why);
        break;
      }
      case K::TapXY:
        // Press and release fall in the same call, with no frame between; unlike tap, this does
        // not fail when nothing lies there.
        stage.pointerDown(c.x, c.y);
        stage.pointerUp(c.x, c.y);
        break;
      case K::Wheel: {
        Point p = c.at ? Point{c.x, c.y} : stage.pointerPosition();
        stage.wheel(p.x, p.y, c.deltaY);
        break;
      }
      case K::Key: stage.keyDown(c.arg); break;
      case K::Release: stage.keyUp(c.arg); break;
      case K::Pad: stage.padButton(c.arg); break;
      case K::Shot:
        if (Status s = host.shot(c.arg); !s) return fail(c, s.message());
        break;
      case K::Suspend: host.suspend(); break;
      case K::Resume: host.resume(c.x); break;
      case K::Quit:
        // Advanced here because the return skips the shared increment below.
        ++next_;
        host.quit();
        return Step::Finished;
    }
    ++next_;
  }
  return Step::Finished;
}

}  // namespace rt
