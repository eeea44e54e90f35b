#include "runtime/system/Runtime.h"

#include "runtime/display/Errors.h"
#include "runtime/display/MovieClip.h"
#include "runtime/net/HttpClient.h"

namespace rt {

namespace {
Runtime* g_runtime = nullptr;
}

Runtime::Runtime(Clock& clock, int w, int h)
    : clock_(clock), stage_(std::make_unique<Stage>(w, h)), previous_(g_runtime) {
  g_runtime = this;
}

Runtime::~Runtime() {
  stage_->removeChildren();
  flushDeferredDeletes();
  stage_.reset();
  flushDeferredDeletes();
  http_.reset();  // last: objects torn down above may still cancel their requests
  g_runtime = previous_;
}

HttpClient& Runtime::http() {
  if (!http_) http_ = makeCurlHttpClient();
  return *http_;
}

void Runtime::installHttp(std::unique_ptr<HttpClient> client) { http_ = std::move(client); }

Runtime& Runtime::current() {
  if (!g_runtime) throw ProgrammingError("no runtime is running");
  return *g_runtime;
}
Runtime* Runtime::currentOrNull() { return g_runtime; }

uint64_t Runtime::addDeliverHook(std::function<void()> hook) {
  uint64_t id = nextHookId_++;
  deliverHooks_.emplace_back(id, std::make_shared<std::function<void()>>(std::move(hook)));
  return id;
}

void Runtime::removeDeliverHook(uint64_t id) {
  std::erase_if(deliverHooks_, [id](const auto& h) { return h.first == id; });
}

void Runtime::deliver() {
  MovieClip::runPendingFrameOneScripts();
  // By index, holding each hook while it runs: a hook may add or remove hooks (added ones run too).
  for (size_t i = 0; i < deliverHooks_.size(); ++i) {
    auto hook = deliverHooks_[i].second;
    (*hook)();
  }
  if (http_) http_->poll();
  timers_.deliverDue(clock_.nowMs());
  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& fn : posted) fn();
  MovieClip::runPendingFrameOneScripts();
}

// Walks a snapshot of each child list; a child removed by an earlier script in this tick is
// skipped, and children added during the tick start advancing next tick. The snapshots live in
// buffers kept from tick to tick, one per depth, so an idle frame allocates nothing.
void Runtime::advanceClips(Sprite& container) {
  static std::vector<std::vector<WeakRef<DisplayObject>>> buffers;
  static size_t depth = 0;
  if (buffers.size() <= depth) buffers.resize(depth + 1);
  std::vector<WeakRef<DisplayObject>> kids = std::move(buffers[depth]);
  kids.clear();
  // Only containers can be clips or hold them; the pictures, shapes and text beside them (most of a
  // screen) are left out of the snapshot, which costs a reference each.
  for (DisplayObject* c : container.children())
    if (dynamic_cast<Sprite*>(c)) kids.push_back(c->weak());
  ++depth;
  struct Restore {
    std::vector<WeakRef<DisplayObject>>& kids;
    ~Restore() {
      --depth;
      kids.clear();
      buffers[depth] = std::move(kids);
    }
  } restore{kids};
  for (auto& ref : kids) {
    DisplayObject* c = ref.get();
    if (!c || c->parent() != &container) continue;
    if (auto* clip = dynamic_cast<MovieClip*>(c)) clip->advance();
    c = ref.get();
    if (!c || c->parent() != &container) continue;
    if (auto* s = dynamic_cast<Sprite*>(c); s && s->numChildren() > 0) advanceClips(*s);
  }
}

void Runtime::tick() {
  deliver();
  if (stage_->frameRate() > 0) {
    ++frames_;
    advanceClips(*stage_);
    MovieClip::runPendingFrameOneScripts();
    stage_->dispatchFrame();
    MovieClip::runPendingFrameOneScripts();
  }
  if (render_) render_();
  flushDeferredDeletes();
}

}  // namespace rt
