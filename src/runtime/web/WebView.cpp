// The web view's page engine: litehtml lays the page out and calls back here to measure and draw
// text (Pango), boxes, borders and images (Cairo); pages and images come through the runtime's web
// client, so every byte obeys its time-outs, caps and schemes.
#include "runtime/web/WebView.h"

#include <cairo.h>
#include <litehtml/litehtml.h>
#include <litehtml/url.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/Picture.h"
#include "runtime/net/HttpClient.h"
#include "runtime/render/SurfaceImage.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/Runtime.h"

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

// A cache entry for one picture address. A request other than 0 means it is on its way, a surface
// means it is ready, and neither means it failed, was refused or was cancelled. The entry owns its
// surface.
struct Image {
  cairo_surface_t* surface = nullptr;  // null while loading or when it failed
  HttpRequestId request = 0;
};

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

// A PNG from memory, or null (not a PNG, damaged, or larger than the view could ever need).
cairo_surface_t* decodePng(const std::string& bytes) {
  static const char sig[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 24 || bytes.compare(0, 8, sig, 8) != 0) return nullptr;
  std::pair<const std::string*, size_t> src{&bytes, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &src);
  // Cairo returns a surface object even on failure, with the error in its status, so the rejected
  // one must be destroyed as well.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) > 4096 ||
      cairo_image_surface_get_height(s) > 4096) {
    cairo_surface_destroy(s);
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

}  // namespace

// Connects the web client, litehtml and the display list. load() starts a request, pageArrived()
// builds the document, and layoutAndPaint() draws it into a new surface shown by a Picture child.
// While the document is built, laid out and drawn, litehtml calls the overrides below; pictures
// that arrive later trigger another layoutAndPaint().
struct WebView::Impl final : public litehtml::document_container {
  explicit Impl(WebView& v) : view(v) {
    // A one-pixel surface that is never shown. It gives Pango a context, so that text can be
    // measured before any page surface exists.
    measure = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    measureCr = cairo_create(measure);
    layout = pango_cairo_create_layout(measureCr);
    ctx.load_master_stylesheet(kMasterCss);
  }
  virtual ~Impl() {
    // Requests go first, as their callbacks hold this object. The document goes next, while the
    // container can still serve delete_font for its fonts; the surfaces and the measuring objects
    // follow.
    cancelAll();
    doc.reset();
    for (auto& [url, img] : images)
      if (img.surface) cairo_surface_destroy(img.surface);
    g_object_unref(layout);
    cairo_destroy(measureCr);
    cairo_surface_destroy(measure);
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

  // --- loading ---
  void load(const std::string& url) {
    // Pictures still on their way keep coming: the next page most often shows them again.
    if (pageRequest) http().cancel(pageRequest);
    pageRequest = 0;
    HttpRequest req{url, kTimeoutMs, kMaxPageBytes, 5};
    pageRequest = http().get(req, [this](const HttpResponse& r) { pageArrived(r); });
  }

  // When nothing arrived, only onError is told, and the former document and its picture stay on
  // view.
  void pageArrived(const HttpResponse& r) {
    pageRequest = 0;
    if (!r.arrived()) {
      if (view.onError) view.onError(r.error);
      return;
    }
    // The address after redirects is the one that relative links and pictures must be resolved
    // against.
    view.location_ = r.finalUrl.empty() ? r.url : r.finalUrl;
    baseUrl = view.location_;
    caption.clear();
    // Pictures already here stay for the new page (a reloaded banner shows its picture at once);
    // the cache is emptied when it is full.
    if (images.size() >= size_t(kMaxImages)) {
      for (auto& [u, img] : images)
        if (img.surface) cairo_surface_destroy(img.surface);
      // Picture requests still running are not cancelled here; imageArrived() ignores an answer
      // whose entry is gone.
      images.clear();
    }
    // Forgets failed pictures before the new document is built, since load_image skips every
    // address that has an entry. This gives the new page a fresh try at them.
    std::erase_if(images, [](const auto& e) { return !e.second.surface && !e.second.request; });
    doc = litehtml::document::createFromUTF8(r.body.c_str(), this, &ctx);
    // litehtml reports the title through set_caption while it builds the document, so caption is
    // cleared before and read right after.
    view.title_ = caption;
    layoutAndPaint();
    // Called last, when title, document and picture are all in place for the handler to read.
    if (view.onComplete) view.onComplete();
  }

  // A failed or undecodable picture leaves its entry without a surface, which stops further
  // requests for it from the same page.
  void imageArrived(const std::string& url, const HttpResponse& r) {
    auto it = images.find(url);
    if (it == images.end()) return;
    it->second.request = 0;
    if (r.ok()) it->second.surface = decodePng(r.body);
    if (!it->second.surface)
      DebugLog::write("webview: image not shown: " + url + (r.error.empty() ? "" : ": " + r.error));
    // The picture's size was reported as 0 by 0 until now, so the page needs a new layout and not
    // just a repaint.
    if (doc) layoutAndPaint();
  }

  // Paints the top of the page at view port size on white; what lies below the view port is laid
  // out but not drawn. Sizes are raised to at least 1 so that an empty view port still gives a
  // usable surface.
  void layoutAndPaint() {
    int w = std::max(1, int(view.viewPort_.width)), h = std::max(1, int(view.viewPort_.height));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (doc) {
      doc->render(w);
      litehtml::position clip(0, 0, w, h);
      // The Cairo context travels through litehtml as the opaque hdc and comes back in each draw
      // callback.
      doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
    }
    cairo_destroy(cr);
    // The child is created on the first paint; later paints only swap its image.
    if (!picture) {
      picture = view.addChild(std::make_unique<Picture>(nullptr));
      picture->setName("page");
    }
    picture->setImage(std::make_shared<SurfaceImage>("web page " + view.location_, s));
  }

  // --- litehtml's callbacks ---
  litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override {
    auto* f = new Font;
    f->desc = pango_font_description_new();
    std::string family = faceName ? faceName : "";
    // The page's faces first, our CJK face as the fallback for what they lack.
    std::string families;
    // Quotes become spaces because Pango expects a plain comma-separated list. The value 'Arial',
    // serif ends up as Arial, serif and the CJK face, in that order.
    for (char c : family) families += c == '\'' || c == '"' ? ' ' : c;
    families += families.empty() ? "Noto Sans CJK SC" : ",Noto Sans CJK SC";
    pango_font_description_set_family(f->desc, families.c_str());
    // Absolute size means pixels, not points, in Pango units: size 16 is passed as 16 *
    // PANGO_SCALE.
    pango_font_description_set_absolute_size(f->desc, std::max(1, size) * PANGO_SCALE);
    pango_font_description_set_weight(f->desc, PangoWeight(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(f->desc,
                                     italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    f->decoration = decoration;
    PangoContext* pc = pango_layout_get_context(layout);
    PangoFontMetrics* m = pango_context_get_metrics(pc, f->desc, nullptr);
    f->metrics.ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(m));
    f->metrics.descent = PANGO_PIXELS(pango_font_metrics_get_descent(m));
    f->metrics.height = f->metrics.ascent + f->metrics.descent;
    // An estimate, not read from the font: size 16 gives 8.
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
  // Uses the shared measuring layout, so each call must set both font and text again. The width is
  // in whole pixels, and -1 means the text ends at its null character.
  int text_width(const char* text, litehtml::uint_ptr h) override {
    auto* f = reinterpret_cast<Font*>(h);
    pango_layout_set_font_description(layout, f->desc);
    pango_layout_set_text(layout, text, -1);
    int w = 0, hh = 0;
    pango_layout_get_pixel_size(layout, &w, &hh);
    return w;
  }
  void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr h, litehtml::web_color color,
                 const litehtml::position& pos) override {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    auto* f = reinterpret_cast<Font*>(h);
    cairo_save(cr);
    applyClip(cr);
    PangoLayout* l = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(l, f->desc);
    pango_layout_set_text(l, text, -1);
    setColor(cr, color);
    int baseline = PANGO_PIXELS(pango_layout_get_baseline(l));
    // Puts the baseline one descent above the bottom of the box, even when a fallback face makes
    // the Pango line taller. With y 100, height 20, descent 4 and baseline 15, top is 101, the
    // baseline falls at 116 and the underline starts at 117.
    double top = pos.y + pos.height - f->metrics.descent - baseline;
    cairo_move_to(cr, pos.x, top);
    pango_cairo_show_layout(cr, l);
    if (f->decoration & litehtml::font_decoration_underline) {
      cairo_rectangle(cr, pos.x, top + baseline + 1, pos.width, 1);
      cairo_fill(cr);
    }
    g_object_unref(l);
    cairo_restore(cr);
  }
  // Integer arithmetic at 96 pixels to the inch: 12 pt gives 16, and 10 pt gives 13 with the
  // fraction dropped.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const char* get_default_font_name() const override { return "Noto Sans CJK SC"; }
  // Draws a filled dot without looking at the marker type. A marker 10 wide gives r = 5 and a dot
  // of radius 3.5, centred in the height of its box.
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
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
    // get_image_size and draw_background build the cache key in the same way; if one differed, it
    // would miss the loaded picture.
    std::string url = resolveUrl(baseurl && *baseurl ? baseurl : baseUrl, src ? src : "");
    if (images.count(url)) return;
    if (int(images.size()) >= kMaxImages || !isHttpAddress(url)) {
      DebugLog::write("webview: image not loaded: " + url);
      // The empty entry makes later calls for this address return at the check above, without
      // another log line.
      images[url] = {};
      return;
    }
    Image& img = images[url];
    HttpRequest req{url, kTimeoutMs, kMaxImageBytes, 5};
    // The callback keeps its own copy of the address and looks the entry up again, because the
    // cache may have been emptied in the meantime.
    img.request = http().get(req, [this, url](const HttpResponse& r) { imageArrived(url, r); });
  }
  void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override {
    std::string url = resolveUrl(baseurl && *baseurl ? baseurl : baseUrl, src ? src : "");
    auto it = images.find(url);
    if (it != images.end() && it->second.surface) {
      sz.width = cairo_image_surface_get_width(it->second.surface);
      sz.height = cairo_image_surface_get_height(it->second.surface);
    } else {
      sz.width = sz.height = 0;
    }
  }
  // Paints the colour and then the picture over it, both limited to clip_box. This is the one
  // callback that puts pictures on the page, and it draws each one once, without tiling.
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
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
      std::string url = resolveUrl(bg.baseurl.empty() ? baseUrl : bg.baseurl, bg.image);
      auto it = images.find(url);
      if (it != images.end() && it->second.surface) {
        cairo_surface_t* s = it->second.surface;
        double iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
        // A size of 0 falls back to the picture's own size.
        double tw = bg.image_size.width > 0 ? bg.image_size.width : iw;
        double th = bg.image_size.height > 0 ? bg.image_size.height : ih;
        cairo_translate(cr, bg.position_x, bg.position_y);
        // Moved before scaling, so the position stays in page pixels, while the rectangle below is
        // in picture pixels. A picture 200 wide shown 100 wide gets a scale of 0.5 and is still
        // filled over its full 200.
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
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    applyClip(cr);
    // Each visible side is a solid rectangle whatever its line style, and rounded corners are
    // drawn square. Left and right come last, so their colours cover the corners.
    auto side = [&](const litehtml::border& s, double x, double y, double w, double h) {
      if (s.width <= 0 || s.style == litehtml::border_style_none || s.style == litehtml::border_style_hidden) return;
      setColor(cr, s.color);
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
    };
    side(b.top, p.x, p.y, p.width, b.top.width);
    side(b.bottom, p.x, p.y + p.height - b.bottom.width, p.width, b.bottom.width);
    side(b.left, p.x, p.y, b.left.width, p.height);
    side(b.right, p.x + p.width - b.right.width, p.y, b.right.width, p.height);
    cairo_restore(cr);
  }
  void set_caption(const char* c) override { caption = c ? c : ""; }
  void set_base_url(const char* u) override {
    // Resolved against the page's address, so a relative base works; an empty one leaves the
    // page's own address as the base.
    if (u && *u) baseUrl = resolveUrl(view.location_, u);
  }
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  // Only records the link. clickAt() reads it once litehtml has returned, so no navigation starts
  // inside litehtml's own call.
  void on_anchor_click(const char* url, const litehtml::element::ptr&) override {
    clicked = resolveUrl(baseUrl, url ? url : "");
  }
  void set_cursor(const char*) override {}
  // Works on single bytes and handles only upper and lower case; other transforms leave the text
  // as it is.
  void transform_text(std::string& text, litehtml::text_transform tt) override {
    for (char& c : text) {
      if (tt == litehtml::text_transform_uppercase) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (tt == litehtml::text_transform_lowercase) c = char(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  // External style sheets are not fetched: ad pages carry their styles inline.
  void import_css(std::string&, const std::string&, std::string&) override {}
  // Only remembers the rectangle, without its rounding. The draw callbacks apply the whole stack
  // through applyClip(), between their own save and restore.
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) override {
    clips.push_back(pos);
  }
  void del_clip() override {
    if (!clips.empty()) clips.pop_back();
  }
  void get_client_rect(litehtml::position& client) const override {
    client = litehtml::position(0, 0, int(view.viewPort_.width), int(view.viewPort_.height));
  }
  std::shared_ptr<litehtml::element> create_element(const char*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    // Null tells litehtml to create its own element for the tag.
    return nullptr;
  }
  void get_media_features(litehtml::media_features& m) const override {
    m.type = litehtml::media_type_screen;
    // Media queries see the view port as both the page and the device size.
    m.width = m.device_width = int(view.viewPort_.width);
    m.height = m.device_height = int(view.viewPort_.height);
    m.color = 8;
    m.monochrome = 0;
    m.color_index = 256;
    m.resolution = 96;
  }
  void get_language(std::string& language, std::string& culture) const override {
    language = "zh";
    culture = "";
  }

  // Successive Cairo clips intersect, so nested areas can only narrow. Call it after cairo_save,
  // or the clip would stay in force for later drawing.
  void applyClip(cairo_t* cr) const {
    for (const litehtml::position& c : clips) {
      cairo_rectangle(cr, c.x, c.y, c.width, c.height);
      cairo_clip(cr);
    }
  }
  static void setColor(cairo_t* cr, const litehtml::web_color& c) {
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
  }

  // The view owns this object through impl_, so the reference holds for its whole life.
  WebView& view;
  litehtml::context ctx;
  litehtml::document::ptr doc;
  cairo_surface_t* measure;
  cairo_t* measureCr;
  PangoLayout* layout;
  std::string caption, baseUrl, clicked;
  // Keyed by resolved address and kept from page to page; see pageArrived() for when entries are
  // dropped.
  std::map<std::string, Image> images;
  std::vector<litehtml::position> clips;
  // 0 when no page is on its way, which is what loading() tests.
  HttpRequestId pageRequest = 0;
  // Not owned here: the view holds it as a child.
  Picture* picture = nullptr;
};

WebView::WebView() : impl_(std::make_unique<Impl>(*this)) {
  // A tap is a press and a release on the same link, as a browser's click.
  addEventListener(PointerEvent::PRESS, [this](Event& e) {
    auto& p = static_cast<PointerEvent&>(e);
    if (!impl_->doc) return;
    litehtml::position::vector boxes;
    // litehtml reports the areas to redraw in boxes; they are not used, so a press does not
    // repaint the page.
    impl_->doc->on_lbutton_down(int(p.localX), int(p.localY), int(p.localX), int(p.localY), boxes);
  });
  addEventListener(PointerEvent::RELEASE, [this](Event& e) {
    auto& p = static_cast<PointerEvent&>(e);
    clickAt(p.localX, p.localY);
  });
}

WebView::~WebView() = default;

void WebView::setViewPort(const Rect& r) {
  // Compared before the old size is overwritten. A mere move keeps the painted page; a new width
  // or height needs a new layout.
  bool relayout = r.width != viewPort_.width || r.height != viewPort_.height;
  viewPort_ = r;
  setPosition(r.x, r.y);
  noteChanged();
  if (relayout && impl_->doc) impl_->layoutAndPaint();
}

// True means that the request was started, not that the page came. location_ changes at once,
// while the former page stays on view until pageArrived() replaces it.
bool WebView::loadURL(const std::string& url) {
  if (!isHttpAddress(url)) return false;
  location_ = url;
  impl_->load(url);
  return true;
}

void WebView::stop() { impl_->cancelAll(); }

bool WebView::loading() const { return impl_->pageRequest != 0; }

// Height of the laid-out page, which can exceed the view port; 0 before the first page.
int WebView::pageHeight() const { return impl_->doc ? impl_->doc->height() : 0; }

// Blank parts of the page count as hits too. The right and bottom edges are outside: at width 320,
// x = 319.5 hits and 320 does not.
bool WebView::hitTestContent(Point local) const {
  return local.x >= 0 && local.y >= 0 && local.x < viewPort_.width && local.y < viewPort_.height;
}

// Sends litehtml both a press and a release at one point, so a caller needs no pointer event
// first. True means a link was hit, even when onLocationChanging cancelled it or loadURL refused
// the address.
bool WebView::clickAt(double localX, double localY) {
  if (!impl_->doc) return false;
  // Cleared first, or a click beside any link would follow the one from an earlier click.
  impl_->clicked.clear();
  litehtml::position::vector boxes;
  int x = int(localX), y = int(localY);
  impl_->doc->on_lbutton_down(x, y, x, y, boxes);
  impl_->doc->on_lbutton_up(x, y, x, y, boxes);
  std::string url = impl_->clicked;
  if (url.empty()) return false;
  bool cancel = false;
  if (onLocationChanging) onLocationChanging(url, cancel);
  if (!cancel) loadURL(url);
  return true;
}

}  // namespace rt
