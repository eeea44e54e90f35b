/*
 * Turns text with formatted spans into measured Pango layouts. The constructor sets up one font
 * map and context, and layout() creates its layouts from that shared context, using describe() for
 * the base format and for spans alike. The finished Pango object then passes to PangoTextLayout,
 * which measures and later releases it.
 */
#include "runtime/render/PangoTextEngine.h"

#include <algorithm>

#include "runtime/render/PangoTextLayout.h"

namespace rt {

PangoTextEngine::PangoTextEngine() : fontMap_(pango_cairo_font_map_new()), context_(nullptr) {
  context_ = pango_font_map_create_context(fontMap_);
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
  // Unhinted metrics and unrounded positions: the same advances at every output scale.
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context_, opts);
  cairo_font_options_destroy(opts);
  pango_context_set_round_glyph_positions(context_, FALSE);
  pango_context_set_language(context_, pango_language_from_string("zh-cn"));
  pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
}

PangoTextEngine::~PangoTextEngine() {
  g_object_unref(context_);
  g_object_unref(fontMap_);
}

PangoFontDescription* PangoTextEngine::describe(const CharFormat& f) const {
  PangoFontDescription* d = pango_font_description_new();
  // The default face stays the fallback, so any named face still shows CJK text.
  const std::string& def = TextEngine::defaultFont();
  // Pango tries families in list order; an empty name or the default itself yields the default
  // alone, not a doubled entry.
  std::string family = f.font.empty() || f.font == def ? def : f.font + "," + def;
  pango_font_description_set_family(d, family.c_str());
  pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size keeps the screen's DPI out of the result; 12 becomes 12288 Pango units, and
  // anything under 1 is raised to 1.
  pango_font_description_set_absolute_size(d, std::max(1.0, f.size) * PANGO_SCALE);
  return d;
}

std::unique_ptr<TextLayout> PangoTextEngine::layout(const TextLayoutInput& in) {
  PangoLayout* l = pango_layout_new(context_);
  PangoFontDescription* base = describe(in.baseFormat);
  pango_layout_set_font_description(l, base);
  pango_font_description_free(base);
  pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
  // A width of 200 becomes 204800 units; zero or less becomes -1, which turns wrapping off.
  pango_layout_set_width(l, in.wrapWidth > 0 ? int(in.wrapWidth * PANGO_SCALE) : -1);
  pango_layout_set_spacing(l, int(in.leading * PANGO_SCALE));
  pango_layout_set_alignment(l, PANGO_ALIGN_LEFT);

  PangoAttrList* attrs = pango_attr_list_new();
  for (const TextSpan& s : in.spans) {
    if (s.begin >= s.end) continue;
    PangoFontDescription* d = describe(s.format);
    PangoAttribute* fa = pango_attr_font_desc_new(d);
    pango_font_description_free(d);
    // A new attribute covers the whole text until its range is set; Pango counts these indices in
    // UTF-8 bytes.
    fa->start_index = static_cast<guint>(s.begin);
    fa->end_index = static_cast<guint>(s.end);
    pango_attr_list_insert(attrs, fa);
    // Colour changes must split runs so each run draws in one colour.
    uint32_t c = s.format.color;
    // Times 257 stretches 8 bits to the full 16: 0xFF becomes 0xFFFF and 0x80 becomes 0x8080.
    PangoAttribute* ca = pango_attr_foreground_new(guint16(((c >> 16) & 0xFF) * 257), guint16(((c >> 8) & 0xFF) * 257),
                                                   guint16((c & 0xFF) * 257));
    ca->start_index = fa->start_index;
    ca->end_index = fa->end_index;
    pango_attr_list_insert(attrs, ca);
  }
  pango_layout_set_attributes(l, attrs);
  pango_attr_list_unref(attrs);
  pango_layout_set_text(l, in.text.data(), int(in.text.size()));
  return std::make_unique<PangoTextLayout>(l, in.spans, in.baseFormat);
}

std::unique_ptr<TextEngine> createDefaultTextEngine() { return std::make_unique<PangoTextEngine>(); }

}  // namespace rt

// Fontconfig keeps its configuration until process exit by design; leak checks of sanitizer
// builds must not report it. Only consulted by LeakSanitizer.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
