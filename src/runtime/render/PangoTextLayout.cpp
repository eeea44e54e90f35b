/*
 * Measures a Pango layout once, at construction, and keeps the results as Pango's integers divided
 * by PANGO_SCALE. The layout itself is held for drawing and released at destruction. The spans
 * stay too, so colorAt() can name the colour at a byte.
 */
#include "runtime/render/PangoTextLayout.h"

#include <algorithm>

namespace rt {

PangoTextLayout::PangoTextLayout(PangoLayout* layout, std::vector<TextSpan> spans, CharFormat baseFormat)
    : layout_(layout), spans_(std::move(spans)), base_(std::move(baseFormat)) {
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  height_ = double(logical.height) / PANGO_SCALE;
  const int spacing = pango_layout_get_spacing(layout_);
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    PangoRectangle ext;
    pango_layout_iter_get_line_extents(it, nullptr, &ext);
    int baseline = pango_layout_iter_get_baseline(it);
    TextLineMetrics m;
    m.x = 0;
    m.y = double(ext.y) / PANGO_SCALE;
    m.width = double(ext.width) / PANGO_SCALE;
    m.height = double(ext.height) / PANGO_SCALE;
    // The baseline counts from the layout's top: line top 20, baseline 35 and height 19 give
    // ascent 15 and descent 4.
    m.ascent = double(baseline - ext.y) / PANGO_SCALE;
    m.descent = m.height - m.ascent;
    m.begin = static_cast<size_t>(line->start_index);
    m.length = static_cast<size_t>(line->length);
    m.leading = double(spacing) / PANGO_SCALE;
    width_ = std::max(width_, m.width);
    lines_.push_back(m);
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  if (!lines_.empty()) lines_.back().leading = 0;
}

PangoTextLayout::~PangoTextLayout() { g_object_unref(layout_); }

uint32_t PangoTextLayout::colorAt(size_t byte) const {
  // Finds the first span ending past the byte, which needs spans sorted and not overlapping. With
  // [0,3) and [5,8), byte 3 lands on the second, whose begin is 5, and gets the base colour.
  auto it = std::upper_bound(spans_.begin(), spans_.end(), byte, [](size_t b, const TextSpan& s) { return b < s.end; });
  if (it == spans_.end() || it->begin > byte) return base_.color;
  return it->format.color;
}

}  // namespace rt
