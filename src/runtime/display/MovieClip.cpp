/*
 * Runs a timeline over children built from a symbol definition. Building adds the children, links
 * masks and hit areas, applies the tracks for frame 1 and queues the clip, whose first scripts
 * wait for runPendingFrameOneScripts. Afterwards playback and gotos that change the frame meet in
 * landOn, which sets the frame, applies the tracks and then runs the scripts. Scripts may issue
 * gotos themselves, so landOn can be entered again before an earlier call has returned, up to a
 * fixed depth.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <charconv>

#include "runtime/library/Library.h"

namespace rt {

namespace {
// Holds weak references because a clip may be destroyed before its turn comes.
std::vector<WeakRef<DisplayObject>>& pendingFrameOne() {
  static std::vector<WeakRef<DisplayObject>> p;
  return p;
}
constexpr int kMaxScriptDepth = 32;

bool parseInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

// Does not join the frame 1 queue, so a script added in code for frame 1 does not run until the
// playhead leaves that frame and returns.
MovieClip::MovieClip(int frames) : total_(std::max(1, frames)) {}

MovieClip::MovieClip(const std::string& symbolName) { buildFromSymbol(Library::current().symbol(symbolName)); }

MovieClip::MovieClip(const SymbolDef& def) { buildFromSymbol(def); }

MovieClip::~MovieClip() = default;

void MovieClip::buildFromSymbol(const SymbolDef& def) {
  // Only the address is kept, here and in the track bindings, so the definition must outlive the
  // clip.
  symbol_ = &def;
  total_ = std::max(1, def.frames);
  labels_ = def.labels;
  Library& lib = Library::current();
  Library::BuildGuard guard(lib, def);
  // Pairs each child with its definition for a second pass: a mask or hit area may name a sibling
  // that is created later in the list.
  std::vector<std::pair<DisplayObject*, const ChildDef*>> built;
  for (const ChildDef& cd : def.children) {
    DisplayObject* c = addChild(lib.createChild(cd));
    built.emplace_back(c, &cd);
    if (!cd.track.empty()) tracks_.push_back({c->weak(), &cd});
  }
  // Masks and hit areas name siblings (or, for hit areas, the child's own children).
  for (auto& [c, cd] : built) {
    if (!cd->mask.empty()) c->setMask(&child(cd->mask));
    if (!cd->hitArea.empty()) {
      auto* s = dynamic_cast<Sprite*>(c);
      if (!s)
        throw ProgrammingError(describe() + ": child '" + cd->name + "' is not a container and cannot have a hitArea");
      // A sibling of that name takes precedence over a path inside the child itself.
      DisplayObject* area = getChildByName(cd->hitArea);
      if (!area) area = s->findPath(cd->hitArea);
      if (!area) throw ProgrammingError(describe() + ": hitArea '" + cd->hitArea + "' of '" + cd->name + "' not found");
      s->setHitArea(area);
    }
  }
  applyTracks(1);
  // The scripts cannot run here: this is still a base constructor, so virtual calls would not
  // reach a linked class, and the clip has no parent yet for "@parent".
  pendingFrameOne().push_back(weak());
}

void MovieClip::runPendingFrameOneScripts() {
  while (!pendingFrameOne().empty()) {
    // Scripts may build further clips, which join the emptied queue and are handled by the next
    // round of the outer loop instead of disturbing this one.
    auto batch = std::move(pendingFrameOne());
    pendingFrameOne().clear();
    for (auto& ref : batch) {
      // The cast holds because only buildFromSymbol fills the queue. The pointer is null if the
      // clip died in the meantime, perhaps through an earlier script of this batch.
      auto* clip = static_cast<MovieClip*>(ref.get());
      if (clip && !clip->moved_) clip->runScripts(1);
    }
  }
}

std::string MovieClip::currentLabel() const {
  std::string best;
  int bestFrame = 0;
  for (const auto& [label, frame] : labels_)
    if (frame <= current_ && frame > bestFrame) best = label, bestFrame = frame;
  return best;
}

int MovieClip::frameOfLabel(const std::string& label) const {
  auto it = labels_.find(label);
  if (it == labels_.end()) {
    std::string have;
    for (const auto& [l, f] : labels_) have += (have.empty() ? "" : ", ") + l;
    throw ProgrammingError(describe() + " has no frame label '" + label +
                           "' (labels: " + (have.empty() ? "none" : have) + ")");
  }
  return it->second;
}

int MovieClip::resolveFrame(const std::string& frameOrLabel, const char* op) const {
  int f = 0;
  // Text that is wholly a number counts as a frame, so a label such as "12" cannot be reached this
  // way, while "12a" is looked up as a label.
  if (parseInt(frameOrLabel, f)) {
    checkFrame(f, op);
    return f;
  }
  return frameOfLabel(frameOrLabel);
}

void MovieClip::checkFrame(int frame, const char* op) const {
  if (frame < 1 || frame > total_)
    throw ProgrammingError(std::string(op) + "(" + std::to_string(frame) + ") on " + describe() + " at " + path() +
                           ": frames run from 1 to " + std::to_string(total_));
}

void MovieClip::gotoAndPlay(int frame) {
  checkFrame(frame, "gotoAndPlay");
  // Set before the move so that a stop script on the target frame has the last word.
  playing_ = true;
  moveTo(frame);
}
void MovieClip::gotoAndPlay(const std::string& f) { gotoAndPlay(resolveFrame(f, "gotoAndPlay")); }

void MovieClip::gotoAndStop(int frame) {
  checkFrame(frame, "gotoAndStop");
  // Also set first: a play script on the target frame can start the clip again.
  playing_ = false;
  moveTo(frame);
}
void MovieClip::gotoAndStop(const std::string& f) { gotoAndStop(resolveFrame(f, "gotoAndStop")); }

void MovieClip::nextFrame() {
  playing_ = false;
  if (current_ < total_) moveTo(current_ + 1);
}

void MovieClip::prevFrame() {
  playing_ = false;
  if (current_ > 1) moveTo(current_ - 1);
}

void MovieClip::moveTo(int frame) {
  // Set even when the frame stays the same, so gotoAndStop(1) right after construction still
  // cancels the queued frame 1 scripts.
  moved_ = true;
  // Staying on the same frame runs nothing again, as a playhead that does not move.
  if (frame == current_) return;
  landOn(frame);
}

void MovieClip::advance() {
  // A clip of one frame stops here, otherwise it would wrap to frame 1 and repeat its scripts on
  // every tick.
  if (!playing_ || total_ <= 1) return;
  landOn(current_ == total_ ? 1 : current_ + 1);
}

void MovieClip::landOn(int frame) {
  if (current_ != frame) markRenderDirty();
  // The frame must be current before the scripts run, since nextFrame and prevFrame count from it.
  // Scripts come after the tracks and can therefore override what these set.
  current_ = frame;
  applyTracks(frame);
  runScripts(frame);
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
  checkFrame(frame, "addFrameScript");
  codeScripts_[frame].push_back(std::move(fn));
}

void MovieClip::addLabel(const std::string& label, int frame) {
  checkFrame(frame, "addLabel");
  labels_[label] = frame;
}

namespace {
double lerp(double a, double b, double t) { return a + (b - a) * t; }
}  // namespace

void MovieClip::applyTracks(int frame) {
  for (const TrackBinding& tb : tracks_) {
    DisplayObject* c = tb.child.get();
    if (!c) continue;
    const auto& track = tb.def->track;  // resolved: every keyframe carries every value the track uses
    // Only children with a non-empty track are bound, so front() exists. Before the first keyframe
    // the child keeps its values and is at most hidden.
    if (frame < track.front().frame) {
      if (tb.def->trackShowsAndHides) c->setVisible(false);
      continue;
    }
    // Finds the last keyframe at or before this frame; it supplies the values, held or as the
    // start of a tween.
    size_t k = 0;
    while (k + 1 < track.size() && track[k + 1].frame <= frame) ++k;
    const TrackValues& a = track[k].values;
    const TrackValues* b = nullptr;
    double t = 0;
    if (track[k].tween && k + 1 < track.size()) {
      b = &track[k + 1].values;
      // With keyframes at 1 and 11, frame 6 gives 5/10 = 0.5, so an x going from 0 to 100 is set
      // to 50. The divisor is positive because the next keyframe lies beyond this frame.
      t = double(frame - track[k].frame) / double(track[k + 1].frame - track[k].frame);
    }
    auto value = [&](const std::optional<double>& va, const std::optional<double>& vb) {
      return (b && vb) ? lerp(*va, *vb, t) : *va;
    };
    // A property the track does not carry is left alone, so values set by code survive.
    if (a.x) c->setX(value(a.x, b ? b->x : std::nullopt));
    if (a.y) c->setY(value(a.y, b ? b->y : std::nullopt));
    if (a.scaleX) c->setScaleX(value(a.scaleX, b ? b->scaleX : std::nullopt));
    if (a.scaleY) c->setScaleY(value(a.scaleY, b ? b->scaleY : std::nullopt));
    if (a.rotation) c->setRotation(value(a.rotation, b ? b->rotation : std::nullopt));
    if (a.alpha) c->setAlpha(value(a.alpha, b ? b->alpha : std::nullopt));
    // Visibility is not interpolated: it holds from the keyframe, and a missing value means shown.
    if (tb.def->trackShowsAndHides) c->setVisible(a.visible.value_or(true));
  }
}

void MovieClip::runScripts(int frame) {
  // Counts nested landings, not total runs: frame 2 jumping to 3 and 3 back to 2 would otherwise
  // exhaust the call stack.
  if (scriptDepth_ >= kMaxScriptDepth)
    throw ProgrammingError(describe() + " at " + path() + ": frame scripts jump back and forth without end (frame " +
                           std::to_string(frame) + ")");
  ++scriptDepth_;
  // Restores the depth on exceptions too, so one failing script does not use up the limit for
  // good.
  struct DepthGuard {
    int& d;
    ~DepthGuard() { --d; }
  } guard{scriptDepth_};
  if (symbol_) {
    auto it = symbol_->scripts.find(frame);
    if (it != symbol_->scripts.end())
      for (const ScriptCommand& cmd : it->second) execute(cmd, frame);
  }
  auto it = codeScripts_.find(frame);
  if (it != codeScripts_.end()) {
    // Iterating a copy keeps the loop valid if the vector grows; a script added to this frame
    // waits for the next landing.
    auto fns = it->second;  // a script may add scripts
    for (auto& fn : fns) fn();
  }
}

DisplayObject* MovieClip::resolveTarget(const std::string& target) const {
  auto* self = const_cast<MovieClip*>(this);
  if (target == "@self") return self;
  if (target == "@parent") return parent();
  if (target == "@scene") {
    // The search begins at the parent, so a clip never finds itself as its scene.
    for (DisplayObject* o = parent(); o; o = o->parent())
      if (o->isScene()) return o;
    return nullptr;
  }
  return findPath(target);
}

void MovieClip::scriptError(int frame, const ScriptCommand& cmd, const std::string& why) const {
  throw ProgrammingError(describe() + " frame " + std::to_string(frame) + " script \"" + cmd.source + "\" at " +
                         path() + ": " + why);
}

void MovieClip::execute(const ScriptCommand& cmd, int frame) {
  using Op = ScriptCommand::Op;
  switch (cmd.op) {
    case Op::Stop: stop(); return;
    case Op::Play: play(); return;
    case Op::GotoAndPlay: gotoAndPlay(cmd.frame); return;
    case Op::GotoAndStop: gotoAndStop(cmd.frame); return;
    case Op::NextFrame: nextFrame(); return;
    case Op::PrevFrame: prevFrame(); return;
    case Op::Hide:
    case Op::Show: {
      DisplayObject* t = cmd.childPath.empty() ? this : findPath(cmd.childPath);
      if (!t) scriptError(frame, cmd, "no child '" + cmd.childPath + "'");
      t->setVisible(cmd.op == Op::Show);
      return;
    }
    case Op::RemoveSelf:
      if (Sprite* p = parent()) p->removeChild(this);
      return;
    case Op::Call: {
      DisplayObject* t = resolveTarget(cmd.target);
      if (!t) {
        // An optional call quietly passes over a missing target or operation; any other call
        // throws with the script's source text.
        if (cmd.optional) return;
        scriptError(frame, cmd, "target '" + cmd.target + "' does not exist");
      }
      const OperationTable::Fn* fn = t->operations().find(cmd.operation);
      if (!fn) {
        if (cmd.optional) return;
        scriptError(frame, cmd, t->describe() + " at " + t->path() + " has no operation '" + cmd.operation + "'");
      }
      (*fn)(*t, cmd.args);
      return;
    }
  }
}

std::string MovieClip::describe() const {
  return symbol_ ? "symbol '" + symbol_->name + "'" : std::string("MovieClip");
}

}  // namespace rt
