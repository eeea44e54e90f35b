// A Pango layout with the measurements a field reads, kept for drawing: the renderer draws it
// run by run (so each run takes its colour through the colour transform of the moment).
// Only render/ includes this header.
#pragma once

#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "runtime/display/TextLayout.h"

namespace rt {

class PangoTextLayout : public TextLayout {
 public:
  // Takes over the layout.
  PangoTextLayout(PangoLayout* layout, std::vector<TextSpan> spans, CharFormat baseFormat);
  ~PangoTextLayout() override;
  PangoTextLayout(const PangoTextLayout&) = delete;
  PangoTextLayout& operator=(const PangoTextLayout&) = delete;

  double width() const override { return width_; }
  double height() const override { return height_; }
  const std::vector<TextLineMetrics>& lines() const override { return lines_; }

  PangoLayout* pangoLayout() const { return layout_; }
  // The colour of the run holding this byte of the text.
  uint32_t colorAt(size_t byte) const;

 private:
  PangoLayout* layout_;
  std::vector<TextSpan> spans_;
  CharFormat base_;
  double width_ = 0, height_ = 0;
  std::vector<TextLineMetrics> lines_;
};

}  // namespace rt
