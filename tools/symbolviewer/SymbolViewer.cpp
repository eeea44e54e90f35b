/*
 * Shows one symbol on a stage beneath an overlay of text bars and swaps in a new build when its
 * sources change. onFrame() polls the watcher, reload() finishes a new build before it touches the
 * clip on show, and onKey() steers that clip. Frame moves run through guarded(), which turns a
 * ProgrammingError into fault(): the clip stops and the message stays in error_ until a later
 * reload succeeds. refreshOverlay() turns this state into the text of the bars and the error
 * panel.
 */
#include "SymbolViewer.h"

#include <algorithm>

#include "runtime/display/DisplayPath.h"
#include "runtime/display/Errors.h"
#include "runtime/display/Event.h"
#include "runtime/display/Shape.h"

namespace qm {

namespace {

// Heights on the 640 by 960 stage: the bottom bar starts at y 910, and the error panel sits on top
// of it from 710 to 910.
constexpr double kTopBar = 60, kBottomBar = 50, kErrorPanel = 200;

std::unique_ptr<rt::Shape> bar(double y, double h, uint32_t color, double alpha) {
  auto s = std::make_unique<rt::Shape>();
  s->graphics().beginFill(color, alpha);
  s->graphics().drawRect(0, y, 640, h);
  s->setMouseEnabled(false);
  return s;
}

// The parent owns the field; the returned pointer is only borrowed. The width of 624 leaves 8
// units free on both sides of the 640 wide stage.
rt::TextField* line(rt::Sprite& into, double y, double h, double size, uint32_t color, bool wrap = false) {
  rt::TextFieldDef d;
  d.width = 624;
  d.height = h;
  d.size = size;
  d.color = color;
  d.multiline = wrap;
  d.wordWrap = wrap;
  auto* t = into.addChild(std::make_unique<rt::TextField>(d));
  t->setPosition(8, y);
  t->setMouseEnabled(false);
  return t;
}

// The overlay is refreshed every frame, so a field is set only when its text differs.
void setIfChanged(rt::TextField& field, const std::string& text) {
  if (field.text() != text) field.setText(text);
}

std::string frameText(const rt::MovieClip& c) {
  std::string s = "frame " + std::to_string(c.currentFrame()) + "/" + std::to_string(c.totalFrames());
  if (std::string label = c.currentLabel(); !label.empty()) s += " «" + label + "»";
  return s;
}

}  // namespace

// watch_ is built from the member sources_, not from the parameter, which has been moved from by
// then. This relies on sources_ being declared before watch_.
SymbolViewer::SymbolViewer(rt::Stage& stage, SymbolSources sources, std::string symbol)
    : stage_(stage),
      sources_(std::move(sources)),
      symbol_(std::move(symbol)),
      watch_({sources_.libraryDir, sources_.artDir}, sources_.extraFiles) {
  for (const char* type : {rt::PointerEvent::MOVE, rt::PointerEvent::PRESS})
    pointerListeners_.push_back(stage_.addEventListener(type, [this](rt::Event&) { pointerSeen_ = true; }));
  // The overlay comes first because reload() writes to its fields, even when the build fails.
  buildOverlay();
  reload();
}

SymbolViewer::~SymbolViewer() {
  // The listeners capture this, so they must not outlive the viewer.
  for (rt::ListenerId id : pointerListeners_) stage_.removeEventListener(id);
  // Clips point into their build: they go first.
  if (host_) stage_.takeChild(host_).reset();
  if (overlay_) stage_.takeChild(overlay_).reset();
}

void SymbolViewer::buildOverlay() {
  auto overlay = std::make_unique<rt::Sprite>();
  overlay->setName("viewerOverlay");
  // The overlay takes no pointer events, so the hit test in pickLine() is not answered by the bars
  // lying over the symbol.
  overlay->setMouseEnabled(false);
  overlay->setMouseChildren(false);
  overlay->addChild(bar(0, kTopBar, 0x000000, 0.72));
  overlay->addChild(bar(960 - kBottomBar, kBottomBar, 0x000000, 0.72));
  statusText_ = line(*overlay, 4, 28, 18, 0xFFFFFF);
  pickText_ = line(*overlay, 32, 26, 15, 0xC9D6E3);
  callText_ = line(*overlay, 960 - kBottomBar + 2, 24, 14, 0xE8C98A);
  line(*overlay, 960 - kBottomBar + 25, 24, 14, 0x9AA4AE)
      ->setText("←/→ frame   ↑/↓ label   Space play/stop   Home/End   R reload   H overlay");
  auto panel = std::make_unique<rt::Sprite>();
  panel->setMouseEnabled(false);
  panel->addChild(bar(960 - kBottomBar - kErrorPanel, kErrorPanel, 0x6A0E14, 0.92));
  errorText_ = line(*panel, 960 - kBottomBar - kErrorPanel + 6, kErrorPanel - 12, 15, 0xFFFFFF, true);
  // The panel is a direct child of the overlay, which lets refreshOverlay() tell it from the bars
  // by its pointer.
  errorPanel_ = overlay->addChild(std::move(panel));
  errorPanel_->setVisible(false);
  overlay_ = stage_.addChild(std::move(overlay));
}

template <class Fn>
void SymbolViewer::guarded(Fn&& fn) {
  // Only ProgrammingError is turned into a message; other exceptions pass through to the caller.
  try {
    fn();
  } catch (const rt::ProgrammingError& e) {
    fault(e.what());
  }
}

bool SymbolViewer::reload() {
  std::string why;
  std::unique_ptr<SymbolBuild> next = SymbolBuild::load(sources_, symbol_, why);
  // A null host stands for either failure, loading or instantiating, with the reason in why.
  // Nothing on the stage has been changed up to here.
  std::unique_ptr<RecordingHost> host = next ? next->instantiate(why) : nullptr;
  if (!host) {
    error_ = why;
    refreshOverlay();
    return false;
  }
  int frame = 1;
  bool playing = false;
  if (host_) {
    frame = host_->viewed().currentFrame();
    playing = host_->viewed().isPlaying();
    stage_.takeChild(host_).reset();  // before its build goes
  }
  build_ = std::move(next);
  // Index 0 puts the symbol under the overlay, which was added earlier.
  host_ = stage_.addChildAt(std::move(host), 0);
  // Cleared before the old position is restored: a fault during that sets error_ again, and
  // reload() then returns false although the new build is on the stage.
  error_.clear();
  ++goodBuilds_;
  // The edit is seen where the old build stood.
  guarded([&] {
    rt::MovieClip& v = host_->viewed();
    // The count already includes this build, so the first one has no earlier position to restore.
    if (goodBuilds_ > 1) {
      // The new build may be shorter: frame 12 of the old one becomes frame 8 if only 8 are left.
      // gotoAndStop() halts the clip, so play() has to come after it.
      if (frame > 1) v.gotoAndStop(std::min(frame, v.totalFrames()));
      if (playing) v.play();
    }
  });
  place();
  refreshOverlay();
  return error_.empty();
}

// A symbol laid out for a full-stage parent stays where it is; one drawn around its origin (a
// button, a popup body) is moved to the middle of the stage so it can be seen whole.
void SymbolViewer::place() {
  // With the host at the origin, bounds measured in its space are also stage coordinates.
  host_->setPosition(0, 0);
  rt::Rect b = host_->viewed().getBounds(host_);
  rt::Rect stageRect{0, 0, 640, 960};
  bool inside = b.left() >= 0 && b.top() >= 0 && b.right() <= 640 && b.bottom() <= 960;
  // An empty symbol, or one wider or higher than the stage, also stays at the origin.
  if (b.isEmpty() || inside || b.width > stageRect.width || b.height > stageRect.height) return;
  // Bounds of x -50, y -20, width 100 and height 40 are centred on the origin, so the host moves
  // to (320, 480).
  host_->setPosition(320 - (b.x + b.width / 2), 480 - (b.y + b.height / 2));
}

void SymbolViewer::onFrame() {
  // The count starts at kPollFrames, so the first look at the files comes on the twelfth call.
  if (--framesToPoll_ <= 0) {
    framesToPoll_ = kPollFrames;
    if (watch_.changed()) reload();
  }
  refreshOverlay();
}

bool SymbolViewer::onKey(const std::string& key) {
  // A known key returns true even with no symbol on show; the moves themselves then do nothing.
  if (key == "Right")
    step(1);
  else if (key == "Left")
    step(-1);
  else if (key == "Up")
    toLabel(-1);
  else if (key == "Down")
    toLabel(1);
  else if (key == "Space")
    togglePlay();
  else if (key == "Home")
    toFrame(1);
  else if (key == "End")
    toFrame(shown() ? shown()->totalFrames() : 1);
  else if (key == "R")
    reload();
  else if (key == "H")
    overlayShown_ = !overlayShown_;
  else
    return false;
  refreshOverlay();
  return true;
}

void SymbolViewer::fault(const std::string& message) {
  // There is no clip to stop before the first good build.
  if (rt::MovieClip* v = shown()) v->stop();
  error_ = message;
  refreshOverlay();
}

void SymbolViewer::step(int frames) {
  rt::MovieClip* v = shown();
  if (!v) return;
  guarded([&] {
    // The sign gives the direction: -3 calls prevFrame() three times, and 0 does nothing. A fault
    // on the way ends the remaining steps.
    for (int i = 0; i < std::abs(frames); ++i) frames > 0 ? v->nextFrame() : v->prevFrame();
  });
}

void SymbolViewer::toFrame(int frame) {
  rt::MovieClip* v = shown();
  if (!v) return;
  // Numbers out of range go to the nearest end. std::clamp requires totalFrames() to be at least
  // 1.
  guarded([&] { v->gotoAndStop(std::clamp(frame, 1, v->totalFrames())); });
}

void SymbolViewer::toLabel(int direction) {
  rt::MovieClip* v = shown();
  if (!v) return;
  // A target of 0 means no label was found, as frames count from 1. With labels on frames 1, 5 and
  // 9 and the clip on 5, down gives 9 and up gives 1; on 9, down leaves the clip alone. The labels
  // may come in any order.
  int now = v->currentFrame(), target = 0;
  for (const auto& [label, frame] : build_->definition().labels) {
    if (direction > 0 && frame > now && (target == 0 || frame < target)) target = frame;
    if (direction < 0 && frame < now && frame > target) target = frame;
  }
  if (target > 0) toFrame(target);
}

void SymbolViewer::togglePlay() {
  rt::MovieClip* v = shown();
  if (!v) return;
  if (v->isPlaying())
    v->stop();
  else
    v->play();
}

std::string SymbolViewer::statusLine() const {
  const rt::MovieClip* v = shown();
  if (!v) return symbol_ + ": no good build yet";
  return symbol_ + "   " + frameText(*v) + "   " + (v->isPlaying() ? "playing" : "stopped") + "   build " +
         std::to_string(goodBuilds_);
}

std::string SymbolViewer::pickLine() const {
  const rt::MovieClip* v = shown();
  if (!v || !pointerSeen_) return "";
  const rt::DisplayObject* t = stage_.hitTarget(stage_.pointerPosition());
  if (t != v && !v->contains(t)) return "under the pointer: nothing of " + symbol_;
  std::string path = rt::reachablePath(*v, *t);
  const rt::MovieClip* clip = v;
  // Climbs from the target to the nearest enclosing movie clip, since the line ends with a frame
  // number. A text field inside a button clip thus reports the button's frame; without a clip in
  // between it is the symbol's own.
  for (const rt::DisplayObject* o = t; o && o != v; o = o->parent())
    if (auto* c = dynamic_cast<const rt::MovieClip*>(o)) {
      clip = c;
      break;
    }
  return "tap " + (path.empty() ? "(the symbol itself)" : path) + "   " + clip->describe() + " " + frameText(*clip);
}

std::string SymbolViewer::callLine() const {
  if (!build_ || build_->recorder().calls().empty()) return "";
  return "last call: " + build_->recorder().calls().back();
}

void SymbolViewer::refreshOverlay() {
  setIfChanged(*statusText_, statusLine());
  setIfChanged(*pickText_, pickLine());
  setIfChanged(*callText_, callLine());
  std::string shownError;
  if (!error_.empty())
    shownError = (goodBuilds_ > 0 ? "The last good build stays on screen.\n" : "Nothing to show yet.\n") + error_;
  setIfChanged(*errorText_, shownError);
  // The panel follows error_ alone, whatever overlayShown_ says.
  if (errorPanel_->visible() != !error_.empty()) errorPanel_->setVisible(!error_.empty());
  // The bars hide with H; an error never does.
  for (size_t i = 0; i < overlay_->numChildren(); ++i) {
    rt::DisplayObject* c = overlay_->getChildAt(i);
    if (c != errorPanel_ && c->visible() != overlayShown_) c->setVisible(overlayShown_);
  }
}

}  // namespace qm
