// The text engine of the renderer: Pango over Cairo, with layouts made independent of the output
// scale (no hinted metrics, unrounded glyph positions) so a field measures the same headless and
// in a window at any size. Only render/ includes this header; the Renderer draws its layouts.
#pragma once

#include <pango/pangocairo.h>

#include <memory>

#include "runtime/display/TextEngine.h"

namespace rt {

class PangoTextEngine : public TextEngine {
 public:
  PangoTextEngine();
  ~PangoTextEngine() override;
  PangoTextEngine(const PangoTextEngine&) = delete;
  PangoTextEngine& operator=(const PangoTextEngine&) = delete;

  std::unique_ptr<TextLayout> layout(const TextLayoutInput& input) override;

 private:
  PangoFontDescription* describe(const CharFormat& f) const;

  PangoFontMap* fontMap_;
  PangoContext* context_;
};

}  // namespace rt
