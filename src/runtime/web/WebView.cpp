// The web view's page engine: litehtml lays the page out and calls back here to measure and draw
// text (Pango), boxes, borders and images (Cairo); pages and images come through the runtime's web
// client, so every byte obeys its time-outs, caps and schemes. A page is checked against its limits,
// laid out and drawn on one worker thread shared by every view, one layout at a time per view, so
// no frame waits for it.
#include "runtime/web/WebView.h"

#include <cairo.h>
#include <litehtml/litehtml.h>
#include <litehtml/url.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/Picture.h"
#include "runtime/net/HttpClient.h"
#include "runtime/render/SurfaceImage.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/Runtime.h"
#include "runtime/web/PageCheck.h"

namespace rt {

namespace {

// Our own small user-agent sheet: the block, list, table and hidden elements, headings, links.
const char* kMasterCss = R"(
html, body, div, p, ul, ol, li, h1, h2, h3, h4, h5, h6, center, blockquote, pre, form, header, footer, section,
nav, article, aside, main, figure, dl, dt, dd, hr, address, table, tr, td, th { display: block; }
head, script, style, title, meta, link, noscript, template { display: none; }
li { display: list-item; list-style-type: disc; }
table { display: table; border-spacing: 2px; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
thead { display: table-header-group; } tbody { display: table-row-group; } tfoot { display: table-footer-group; }
body { margin: 8px; }
p, ul, ol, dl, blockquote { margin-top: 1em; margin-bottom: 1em; }
ul, ol { padding-left: 40px; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 0.83em 0; font-weight: bold; }
h4, h5, h6 { font-weight: bold; margin: 1em 0; }
b, strong, th { font-weight: bold; }
i, em { font-style: italic; }
center { text-align: center; }
a { color: #0645ad; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
hr { border-top: 1px solid #888; margin: 0.5em 0; }
pre { white-space: pre; font-family: monospace; }
br { display: block; }
)";

// What a litehtml font handle points to: made by create_font, freed by delete_font. The metrics
// are kept because draw_text needs the descent to place the baseline.
struct Font {
  PangoFontDescription* desc = nullptr;
  unsigned decoration = 0;
  litehtml::font_metrics metrics;
};

// The largest picture the view decodes, read from the header before any pixel is.
constexpr int kMaxImageSide = 4096;
// The largest font a page gets: litehtml's sizes are ints, Pango's are 1/1024 of them.
constexpr int kMaxFontPx = 1000;

struct OverBudget {};

// Cairo's read callback; the closure pairs the bytes with the offset reached so far. A read past
// the end fails as a whole, so a truncated picture ends in an error status instead of reading
// beyond the string.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* src = static_cast<std::pair<const std::string*, size_t>*>(closure);
  if (src->second + length > src->first->size()) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(src->first->data() + src->second, length, data);
  src->second += length;
  return CAIRO_STATUS_SUCCESS;
}

uint32_t bigEndian32(const std::string& b, size_t at) {
  return uint32_t(static_cast<unsigned char>(b[at])) << 24 | uint32_t(static_cast<unsigned char>(b[at + 1])) << 16 |
         uint32_t(static_cast<unsigned char>(b[at + 2])) << 8 | uint32_t(static_cast<unsigned char>(b[at + 3]));
}

}  // namespace

std::string pngHeaderProblem(const std::string& bytes) {
  static const char sig[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 33 || bytes.compare(0, 8, sig, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) return "not a PNG";
  uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
  if (w == 0 || h == 0) return "a PNG of no pixels";
  if (w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide))
    return "a PNG of " + std::to_string(w) + " x " + std::to_string(h) + ", over " + std::to_string(kMaxImageSide) +
           " x " + std::to_string(kMaxImageSide);
  return "";
}

namespace {

// A PNG from memory, or null with the reason (not a PNG, damaged, or too large to decode).
cairo_surface_t* decodePng(const std::string& bytes, std::string& why) {
  why = pngHeaderProblem(bytes);
  if (!why.empty()) return nullptr;
  std::pair<const std::string*, size_t> src{&bytes, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &src);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) > kMaxImageSide ||
      cairo_image_surface_get_height(s) > kMaxImageSide) {
    cairo_surface_destroy(s);
    why = "a damaged PNG";
    return nullptr;
  }
  return s;
}

// With a page at /news/today.html, "b.png" becomes /news/b.png on the same host. Without a base
// the reference is returned unchanged.
std::string resolveUrl(const std::string& base, const std::string& ref) {
  if (base.empty()) return ref;
  return litehtml::resolve(litehtml::url(base), litehtml::url(ref)).string();
}

// What a layout may use of the view's pictures: decoded ones, or bytes still to decode.
struct ImageInput {
  cairo_surface_t* surface = nullptr;  // a reference of the layout's own
  std::shared_ptr<const std::string> bytes;
};

// One layout of one page, made whole on a worker thread: the page is checked against its limits,
// parsed, laid out at the view's width and drawn into a picture of the view's size, with a time
// budget that every call back from litehtml checks. Nothing in it is shared with the main thread
// until the worker is done; afterwards the main thread keeps the document for taps only.
class PageLayout final : public litehtml::document_container {
 public:
  PageLayout(std::string html, std::string base, int w, int h, std::map<std::string, ImageInput> images,
             double budgetMs)
      : html_(std::move(html)),
        baseUrl_(std::move(base)),
        width_(w),
        height_(h),
        images_(std::move(images)),
        budgetMs_(budgetMs) {}
  ~PageLayout() {
    doc.reset();
    if (surface) cairo_surface_destroy(surface);
    for (auto& [url, img] : images_)
      if (img.surface) cairo_surface_destroy(img.surface);
    releaseMeasure();
  }
  PageLayout(const PageLayout&) = delete;
  PageLayout& operator=(const PageLayout&) = delete;

  // On the worker thread.
  void run() {
    auto t0 = std::chrono::steady_clock::now();
    deadline_ = t0 + std::chrono::microseconds(int64_t(budgetMs_ * 1000));
    try {
      decodeImages();
      PageCheck check = checkPage(html_);
      if (!check.ok) {
        error = "page refused: " + check.reason;
        return;
      }
      html_.clear();
      ctx_.load_master_stylesheet(kMasterCss);
      checkBudget();
      doc = litehtml::document::createFromUTF8(check.page.c_str(), this, &ctx_);
      checkBudget();
      title = caption_;
      surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
      cairo_t* cr = cairo_create(surface);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      try {
        doc->render(width_);
        height = doc->height();
        litehtml::position clip(0, 0, width_, height_);
        doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
      } catch (...) {
        cairo_destroy(cr);
        throw;
      }
      cairo_destroy(cr);
      checkBudget();
    } catch (const OverBudget&) {
      error = "page refused: layout over its time budget";
    } catch (const std::exception& e) {
      error = std::string("page refused: ") + e.what();
    }
    if (!error.empty()) {
      // Never half laid out: a refused page leaves nothing to show or tap.
      doc.reset();
      if (surface) cairo_surface_destroy(surface);
      surface = nullptr;
      title.clear();
    }
    // The measuring objects belong to this thread's font map; a tap later makes its own.
    releaseMeasure();
    elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

  // Results, read by the main thread once the worker is done.
  litehtml::document::ptr doc;
  cairo_surface_t* surface = nullptr;  // owned
  std::string title, error;
  int height = 0;
  double elapsedMs = 0;
  std::vector<std::string> wanted;                  // pictures the page asked for that it did not have
  std::map<std::string, cairo_surface_t*> decoded;  // pictures decoded here (null: refused); not owned
  std::vector<std::string> notes;                   // for the debug log
  std::string clicked;                              // set by a tap (main thread)

  // --- litehtml's callbacks ---
  litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override {
    checkBudget();
    size = std::clamp(size, 1, kMaxFontPx);
    auto* f = new Font;
    f->desc = pango_font_description_new();
    std::string family = faceName ? faceName : "";
    // The page's faces first, our CJK face as the fallback for what they lack.
    std::string families;
    for (char c : family.substr(0, 256)) families += c == '\'' || c == '"' ? ' ' : c;
    families += families.empty() ? "Noto Sans CJK SC" : ",Noto Sans CJK SC";
    pango_font_description_set_family(f->desc, families.c_str());
    pango_font_description_set_absolute_size(f->desc, double(size) * PANGO_SCALE);
    pango_font_description_set_weight(f->desc, PangoWeight(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(f->desc,
                                     italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    f->decoration = decoration;
    PangoContext* pc = pango_layout_get_context(measureLayout());
    PangoFontMetrics* m = pango_context_get_metrics(pc, f->desc, nullptr);
    f->metrics.ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(m));
    f->metrics.descent = PANGO_PIXELS(pango_font_metrics_get_descent(m));
    f->metrics.height = f->metrics.ascent + f->metrics.descent;
    f->metrics.x_height = std::max(1, size / 2);
    pango_font_metrics_unref(m);
    if (fm) *fm = f->metrics;
    return reinterpret_cast<litehtml::uint_ptr>(f);
  }
  void delete_font(litehtml::uint_ptr h) override {
    auto* f = reinterpret_cast<Font*>(h);
    if (!f) return;
    pango_font_description_free(f->desc);
    delete f;
  }
  int text_width(const char* text, litehtml::uint_ptr h) override {
    checkBudget();
    auto* f = reinterpret_cast<Font*>(h);
    PangoLayout* ml = measureLayout();
    pango_layout_set_font_description(ml, f->desc);
    pango_layout_set_text(ml, text, -1);
    int w = 0, hh = 0;
    pango_layout_get_pixel_size(ml, &w, &hh);
    return w;
  }
  void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr h, litehtml::web_color color,
                 const litehtml::position& pos) override {
    checkBudget();
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    auto* f = reinterpret_cast<Font*>(h);
    cairo_save(cr);
    applyClip(cr);
    PangoLayout* l = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(l, f->desc);
    pango_layout_set_text(l, text, -1);
    setColor(cr, color);
    int baseline = PANGO_PIXELS(pango_layout_get_baseline(l));
    double top = double(pos.y) + pos.height - f->metrics.descent - baseline;
    cairo_move_to(cr, pos.x, top);
    pango_cairo_show_layout(cr, l);
    if (f->decoration & litehtml::font_decoration_underline) {
      cairo_rectangle(cr, pos.x, top + baseline + 1, pos.width, 1);
      cairo_fill(cr);
    }
    g_object_unref(l);
    cairo_restore(cr);
  }
  int pt_to_px(int pt) const override { return int(std::clamp<int64_t>(int64_t(pt) * 96 / 72, -1000000, 1000000)); }
  int get_default_font_size() const override { return 16; }
  const char* get_default_font_name() const override { return "Noto Sans CJK SC"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
    checkBudget();
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    applyClip(cr);
    setColor(cr, marker.color);
    double r = std::max(1, marker.pos.width) / 2.0;
    cairo_arc(cr, marker.pos.x + r, marker.pos.y + marker.pos.height / 2.0, r * 0.7, 0, 6.2832);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  void load_image(const char* src, const char* baseurl, bool) override {
    checkBudget();
    std::string url = resolveUrl(baseurl && *baseurl ? baseurl : baseUrl_, src ? src : "");
    if (images_.count(url) || std::find(wanted.begin(), wanted.end(), url) != wanted.end()) return;
    if (int(wanted.size()) >= WebView::kMaxImages || !isHttpAddress(url)) {
      if (notes.size() < 8) notes.push_back("webview: image not loaded: " + url);
      return;
    }
    wanted.push_back(url);
  }
  void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override {
    std::string url = resolveUrl(baseurl && *baseurl ? baseurl : baseUrl_, src ? src : "");
    cairo_surface_t* s = imageFor(url);
    sz.width = s ? cairo_image_surface_get_width(s) : 0;
    sz.height = s ? cairo_image_surface_get_height(s) : 0;
  }
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
    checkBudget();
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    applyClip(cr);
    cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
    cairo_clip(cr);
    if (bg.color.alpha) {
      setColor(cr, bg.color);
      cairo_paint(cr);
    }
    if (!bg.image.empty()) {
      cairo_surface_t* s = imageFor(resolveUrl(bg.baseurl.empty() ? baseUrl_ : bg.baseurl, bg.image));
      if (s) {
        double iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
        double tw = bg.image_size.width > 0 ? bg.image_size.width : iw;
        double th = bg.image_size.height > 0 ? bg.image_size.height : ih;
        cairo_translate(cr, bg.position_x, bg.position_y);
        cairo_scale(cr, tw / iw, th / ih);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_rectangle(cr, 0, 0, iw, ih);
        cairo_fill(cr);
      }
    }
    cairo_restore(cr);
  }
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& p, bool) override {
    checkBudget();
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    applyClip(cr);
    auto side = [&](const litehtml::border& s, double x, double y, double w, double h) {
      if (s.width <= 0 || s.style == litehtml::border_style_none || s.style == litehtml::border_style_hidden) return;
      setColor(cr, s.color);
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
    };
    double x = p.x, y = p.y, w = p.width, h = p.height;
    side(b.top, x, y, w, b.top.width);
    side(b.bottom, x, y + h - b.bottom.width, w, b.bottom.width);
    side(b.left, x, y, b.left.width, h);
    side(b.right, x + w - b.right.width, y, b.right.width, h);
    cairo_restore(cr);
  }
  void set_caption(const char* c) override { caption_ = c ? std::string(c).substr(0, 1024) : ""; }
  void set_base_url(const char* u) override {
    if (u && *u) baseUrl_ = resolveUrl(baseUrl_, u);
  }
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char* url, const litehtml::element::ptr&) override {
    clicked = resolveUrl(baseUrl_, url ? url : "");
  }
  void set_cursor(const char*) override {}
  void transform_text(std::string& text, litehtml::text_transform tt) override {
    for (char& c : text) {
      if (tt == litehtml::text_transform_uppercase) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (tt == litehtml::text_transform_lowercase) c = char(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  // External style sheets are not fetched: ad pages carry their styles inline.
  void import_css(std::string&, const std::string&, std::string&) override {}
  // Clips nest as deep as the page; past 256 they are counted, not kept (the outer ones still hold).
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) override {
    if (clips_.size() < 256)
      clips_.push_back(pos);
    else
      ++clipsDropped_;
  }
  void del_clip() override {
    if (clipsDropped_ > 0)
      --clipsDropped_;
    else if (!clips_.empty())
      clips_.pop_back();
  }
  void get_client_rect(litehtml::position& client) const override {
    client = litehtml::position(0, 0, width_, height_);
  }
  std::shared_ptr<litehtml::element> create_element(const char*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& m) const override {
    m.type = litehtml::media_type_screen;
    m.width = m.device_width = width_;
    m.height = m.device_height = height_;
    m.color = 8;
    m.monochrome = 0;
    m.color_index = 256;
    m.resolution = 96;
  }
  void get_language(std::string& language, std::string& culture) const override {
    language = "zh";
    culture = "";
  }

 private:
  PangoLayout* measureLayout() {
    if (!layout_) {
      measure_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
      measureCr_ = cairo_create(measure_);
      layout_ = pango_cairo_create_layout(measureCr_);
    }
    return layout_;
  }
  void releaseMeasure() {
    if (layout_) g_object_unref(layout_);
    if (measureCr_) cairo_destroy(measureCr_);
    if (measure_) cairo_surface_destroy(measure_);
    layout_ = nullptr;
    measureCr_ = nullptr;
    measure_ = nullptr;
  }
  void checkBudget() const {
    if (std::chrono::steady_clock::now() > deadline_) throw OverBudget{};
  }
  void decodeImages() {
    for (auto& [url, img] : images_) {
      if (img.surface || !img.bytes) continue;
      checkBudget();
      std::string why;
      img.surface = decodePng(*img.bytes, why);
      img.bytes.reset();
      if (!img.surface) notes.push_back("webview: image not shown: " + url + ": " + why);
      decoded[url] = img.surface;
    }
  }
  cairo_surface_t* imageFor(const std::string& url) const {
    auto it = images_.find(url);
    return it == images_.end() ? nullptr : it->second.surface;
  }
  void applyClip(cairo_t* cr) const {
    for (const litehtml::position& c : clips_) {
      cairo_rectangle(cr, c.x, c.y, c.width, c.height);
      cairo_clip(cr);
    }
  }
  static void setColor(cairo_t* cr, const litehtml::web_color& c) {
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
  }

  std::string html_, baseUrl_, caption_;
  int width_, height_;
  std::map<std::string, ImageInput> images_;
  double budgetMs_;
  std::chrono::steady_clock::time_point deadline_;
  litehtml::context ctx_;
  cairo_surface_t* measure_ = nullptr;
  cairo_t* measureCr_ = nullptr;
  PangoLayout* layout_ = nullptr;
  std::vector<litehtml::position> clips_;
  size_t clipsDropped_ = 0;
};

struct ImageEntry {
  cairo_surface_t* surface = nullptr;        // decoded, owned
  std::shared_ptr<const std::string> bytes;  // arrived, not yet decoded
  HttpRequestId request = 0;
  bool failed = false;
};

// A layout waiting for, or on, the worker.
struct LayoutJob {
  std::shared_ptr<PageLayout> layout;
  std::atomic<bool> done{false};
  uint64_t page = 0;  // the page it lays out
  bool newPage = false;
  bool reported = false;                          // its failure was told already (the watchdog)
  std::chrono::steady_clock::time_point started;  // written by the worker before `begun`
  std::atomic<bool> begun{false};
};

// The one thread every web view lays its pages out on, in turn. One thread for the whole run: the
// font machinery keeps some state per thread, which a thread per layout would leave behind each
// time. A job is shared with its view, so a view that goes away never waits for its job.
class LayoutWorker {
 public:
  static LayoutWorker& instance() {
    static LayoutWorker w;
    return w;
  }
  void submit(std::shared_ptr<LayoutJob> job) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      queue_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  ~LayoutWorker() {
    stop();
    if (thread_.joinable()) thread_.join();
  }

 private:
  LayoutWorker() : thread_([this] { loop(); }) {}
  // Drops the layouts not begun and waits for the one running, so that none runs on once the process
  // exits: the font machinery frees its shared tables in exit handlers of its own.
  void stop() {
    std::unique_lock<std::mutex> lock(mu_);
    stopping_ = true;
    queue_.clear();
    wake_.notify_one();
    idle_.wait(lock, [this] { return !running_; });
  }
  static void stopAtExit() { instance().stop(); }
  void loop() {
    for (;;) {
      std::shared_ptr<LayoutJob> job;
      {
        std::unique_lock<std::mutex> lock(mu_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_ || queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
      }
      job->started = std::chrono::steady_clock::now();
      job->begun.store(true, std::memory_order_release);
      job->layout->run();
      job->done = true;
      {
        std::lock_guard<std::mutex> lock(mu_);
        running_ = false;
      }
      idle_.notify_all();
      // Exit handlers run last-registered first: registered after the first layout, which made the
      // font machinery register its own, the stop runs before those tables are freed.
      if (!stopRegistered_) stopRegistered_ = std::atexit(&LayoutWorker::stopAtExit) == 0;
    }
  }
  std::mutex mu_;
  std::condition_variable wake_, idle_;
  std::deque<std::shared_ptr<LayoutJob>> queue_;
  bool stopping_ = false;
  bool running_ = false;
  bool stopRegistered_ = false;  // the worker's own
  std::thread thread_;
};

}  // namespace

struct WebView::Impl {
  explicit Impl(WebView& v) : view(v) {}
  ~Impl() {
    cancelAll();
    if (hook) {
      if (Runtime* r = Runtime::currentOrNull()) r->removeDeliverHook(hook);
    }
    shown.reset();
    for (auto& [url, img] : images)
      if (img.surface) cairo_surface_destroy(img.surface);
  }

  HttpClient& http() { return Runtime::current().http(); }

  void cancelAll() {
    // The view may be torn down when no runtime exists, and then there is no client left to cancel
    // with.
    Runtime* r = Runtime::currentOrNull();
    if (!r) return;
    if (pageRequest) r->http().cancel(pageRequest);
    pageRequest = 0;
    // Pictures already decoded stay. A cancelled one keeps an empty entry, so load_image does not
    // ask for it again until pageArrived() drops such entries.
    for (auto& [url, img] : images)
      if (img.request) r->http().cancel(img.request), img.request = 0;
  }

  void ensureHook() {
    if (hook) return;
    hook = Runtime::current().addDeliverHook([this] { pollLayout(); });
  }

  // --- loading ---
  void load(const std::string& url) {
    ensureHook();
    // Pictures still on their way keep coming: the next page most often shows them again.
    if (pageRequest) http().cancel(pageRequest);
    pageRequest = 0;
    ++page;  // a layout of the page before is not shown, nor told
    HttpRequest req{url, kTimeoutMs, kMaxPageBytes, 5};
    pageRequest = http().get(req, [this](const HttpResponse& r) { pageArrived(r); });
  }

  void pageArrived(const HttpResponse& r) {
    pageRequest = 0;
    if (!r.arrived()) {
      if (view.onError) view.onError(r.error);
      return;
    }
    view.location_ = r.finalUrl.empty() ? r.url : r.finalUrl;
    baseUrl = view.location_;
    html = r.body;
    // Pictures already here stay for the new page (a reloaded banner shows its picture at once);
    // the cache is emptied when it is full.
    if (images.size() >= size_t(kMaxImages)) {
      for (auto& [u, img] : images) {
        if (img.surface) cairo_surface_destroy(img.surface);
        if (img.request) http().cancel(img.request);
      }
      images.clear();
    }
    std::erase_if(images, [](const auto& e) { return !e.second.surface && !e.second.request && !e.second.bytes; });
    startLayout(true);
  }

  void imageArrived(const std::string& url, const HttpResponse& r) {
    auto it = images.find(url);
    if (it == images.end()) return;
    it->second.request = 0;
    if (r.ok()) {
      it->second.bytes = std::make_shared<const std::string>(r.body);
    } else {
      it->second.failed = true;
      DebugLog::write("webview: image not shown: " + url + (r.error.empty() ? "" : ": " + r.error));
    }
    if (!html.empty() && r.ok()) startLayout(false);
  }

  // A layout of the current page at the view's size; one runs at a time, the latest waits.
  void startLayout(bool newPage) {
    if (job) {
      waiting = true;
      waitingNewPage = waitingNewPage || newPage;
      return;
    }
    int w = std::clamp(int(view.viewPort_.width), 1, 4096), h = std::clamp(int(view.viewPort_.height), 1, 4096);
    std::map<std::string, ImageInput> in;
    for (auto& [url, img] : images) {
      ImageInput ii;
      if (img.surface) ii.surface = cairo_surface_reference(img.surface);
      ii.bytes = img.bytes;
      if (ii.surface || ii.bytes || img.request || img.failed) in[url] = std::move(ii);
    }
    job = std::make_shared<LayoutJob>();
    job->layout = std::make_shared<PageLayout>(html, baseUrl, w, h, std::move(in), kLayoutBudgetMs);
    job->page = page;
    job->newPage = newPage;
    submitted = std::chrono::steady_clock::now();
    LayoutWorker::instance().submit(job);
  }

  // Each tick: takes a finished layout, and tells a page whose layout ran past its budget.
  void pollLayout() {
    if (!job) return;
    if (!job->done) {
      // Its own time once it runs; a job stuck behind other views' layouts for long is late too.
      auto now = std::chrono::steady_clock::now();
      bool late = job->begun.load(std::memory_order_acquire)
                      ? now - job->started > std::chrono::milliseconds(int64_t(kLayoutBudgetMs) + 500)
                      : now - submitted > std::chrono::milliseconds(int64_t(kLayoutBudgetMs) * 6);
      if (job->newPage && !job->reported && job->page == page && late) {
        job->reported = true;
        ++page;  // what it makes later is not shown
        refuse("page refused: layout over its time budget");
      }
      return;
    }
    std::shared_ptr<LayoutJob> j = std::move(job);
    PageLayout& l = *j->layout;
    for (const std::string& note : l.notes) DebugLog::write(note);
    for (auto& [url, surface] : l.decoded) {
      auto it = images.find(url);
      if (it == images.end()) continue;
      if (it->second.surface) cairo_surface_destroy(it->second.surface);
      it->second.surface = surface ? cairo_surface_reference(surface) : nullptr;
      it->second.failed = surface == nullptr;
      it->second.bytes.reset();
    }
    if (j->page == page && !j->reported) {
      if (!l.error.empty()) {
        if (j->newPage)
          refuse(l.error);
        else
          DebugLog::write("webview: " + view.location_ + ": " + l.error);
      } else {
        show(j->layout, j->newPage);
      }
    }
    bool again = waiting, again_new = waitingNewPage;
    waiting = waitingNewPage = false;
    if (again && !html.empty()) startLayout(again_new);
  }

  void show(const std::shared_ptr<PageLayout>& l, bool newPage) {
    shown = l;
    if (newPage) view.title_ = l->title;
    setPicture(cairo_surface_reference(l->surface));
    for (const std::string& url : l->wanted) requestImage(url);
    if (newPage && view.onComplete) view.onComplete();
  }

  // A refused page leaves a blank view and nothing to tap; the reason goes to the log and the
  // error report.
  void refuse(const std::string& why) {
    DebugLog::write("webview: " + view.location_ + ": " + why);
    shown.reset();
    html.clear();
    view.title_.clear();
    int w = std::clamp(int(view.viewPort_.width), 1, 4096), h = std::clamp(int(view.viewPort_.height), 1, 4096);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    setPicture(s);
    if (view.onError) view.onError(why);
  }

  void requestImage(const std::string& url) {
    if (images.count(url) || int(images.size()) >= kMaxImages) return;
    ImageEntry& img = images[url];
    HttpRequest req{url, kTimeoutMs, kMaxImageBytes, 5};
    img.request = http().get(req, [this, url](const HttpResponse& r) { imageArrived(url, r); });
  }

  void setPicture(cairo_surface_t* s) {
    if (!picture) {
      picture = view.addChild(std::make_unique<Picture>(nullptr));
      picture->setName("page");
    }
    picture->setImage(std::make_shared<SurfaceImage>("web page " + view.location_, s));
  }

  bool layingOut() const { return job != nullptr || waiting; }

  WebView& view;
  std::string html, baseUrl;
  std::map<std::string, ImageEntry> images;
  std::shared_ptr<PageLayout> shown;  // the page on screen, for taps
  std::shared_ptr<LayoutJob> job;
  std::chrono::steady_clock::time_point submitted;
  bool waiting = false, waitingNewPage = false;
  uint64_t page = 0;
  uint64_t hook = 0;
  // 0 when no page is on its way, which is what loading() tests.
  HttpRequestId pageRequest = 0;
  // Not owned here: the view holds it as a child.
  Picture* picture = nullptr;
};

WebView::WebView() : impl_(std::make_unique<Impl>(*this)) {
  // A tap is a press and a release on the same link, as a browser's click.
  addEventListener(PointerEvent::PRESS, [this](Event& e) {
    auto& p = static_cast<PointerEvent&>(e);
    if (!impl_->shown) return;
    litehtml::position::vector boxes;
    impl_->shown->doc->on_lbutton_down(int(p.localX), int(p.localY), int(p.localX), int(p.localY), boxes);
  });
  addEventListener(PointerEvent::RELEASE, [this](Event& e) {
    auto& p = static_cast<PointerEvent&>(e);
    clickAt(p.localX, p.localY);
  });
}

WebView::~WebView() = default;

void WebView::setViewPort(const Rect& r) {
  bool relayout = r.width != viewPort_.width || r.height != viewPort_.height;
  viewPort_ = r;
  setPosition(r.x, r.y);
  noteChanged();
  if (relayout && !impl_->html.empty()) impl_->startLayout(false);
}

// True means that the request was started, not that the page came. location_ changes at once,
// while the former page stays on view until pageArrived() replaces it.
bool WebView::loadURL(const std::string& url) {
  if (!isHttpAddress(url)) return false;
  location_ = url;
  impl_->load(url);
  return true;
}

void WebView::stop() {
  impl_->cancelAll();
  if (impl_->job && impl_->job->newPage) ++impl_->page;  // its layout is neither shown nor told
}

bool WebView::loading() const {
  return impl_->pageRequest != 0 || (impl_->job && impl_->job->newPage && impl_->job->page == impl_->page) ||
         (impl_->waitingNewPage && impl_->waiting);
}

bool WebView::layingOut() const { return impl_->layingOut(); }

int WebView::pageHeight() const { return impl_->shown ? impl_->shown->height : 0; }

// Blank parts of the page count as hits too. The right and bottom edges are outside: at width 320,
// x = 319.5 hits and 320 does not.
bool WebView::hitTestContent(Point local) const {
  return local.x >= 0 && local.y >= 0 && local.x < viewPort_.width && local.y < viewPort_.height;
}

bool WebView::clickAt(double localX, double localY) {
  std::shared_ptr<PageLayout> shown = impl_->shown;  // a report below may load another page
  if (!shown) return false;
  shown->clicked.clear();
  litehtml::position::vector boxes;
  int x = int(localX), y = int(localY);
  shown->doc->on_lbutton_down(x, y, x, y, boxes);
  shown->doc->on_lbutton_up(x, y, x, y, boxes);
  std::string url = shown->clicked;
  if (url.empty()) return false;
  bool cancel = false;
  if (onLocationChanging) onLocationChanging(url, cancel);
  if (!cancel) loadURL(url);
  return true;
}

}  // namespace rt
