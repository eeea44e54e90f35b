#include "runtime/render/RenderWarmup.h"

#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <cstring>

#include "runtime/display/TextEngine.h"

namespace rt {

namespace {

void warmUp() {
  // A layout in the default face, measured: fontconfig reads its configuration and cache, and the
  // face's file is opened and parsed. All of it is shared with the game's own font map.
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* d = pango_font_description_from_string(TextEngine::defaultFont().c_str());
  pango_font_description_set_absolute_size(d, 24 * PANGO_SCALE);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  pango_layout_set_text(layout, "鹭湖庄 Quillmere", -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  g_object_unref(context);
  g_object_unref(map);

  // The SVG library's own start-up (types, XML parser, style machinery), on a tiny picture.
  static const char kSvg[] =
      "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'><rect width='2' height='2'/></svg>";
  if (RsvgHandle* svg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(kSvg), std::strlen(kSvg), nullptr)) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
    cairo_t* cr = cairo_create(s);
    RsvgRectangle viewport{0, 0, 2, 2};
    rsvg_handle_render_document(svg, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    g_object_unref(svg);
  }
}

}  // namespace

RenderWarmup::RenderWarmup() : worker_(warmUp) {}

RenderWarmup::~RenderWarmup() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace rt
