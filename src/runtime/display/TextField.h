// A fixed-size text box with one designed format. Drawing and measuring come with the text
// engine of the renderer; without one (early headless tools) measurements are zero.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/library/SymbolDef.h"

namespace rt {

class TextField : public DisplayObject {
 public:
  TextField() = default;
  explicit TextField(const TextFieldDef& def) : def_(def), text_(def.text) {}

  bool isInteractive() const override { return true; }
  double fieldWidth() const { return def_.width; }
  double fieldHeight() const { return def_.height; }
  void setFieldSize(double w, double h) {
    def_.width = w;
    def_.height = h;
    markRenderDirty();
  }
  const std::string& text() const { return text_; }
  void setText(std::string t) {
    text_ = std::move(t);
    markRenderDirty();
  }
  const TextFieldDef& format() const { return def_; }

  Rect contentBounds() const override { return {0, 0, def_.width, def_.height}; }
  bool hitTestContent(Point local) const override { return contentBounds().contains(local); }
  std::string describe() const override { return "TextField"; }

 private:
  TextFieldDef def_;
  std::string text_;
};

}  // namespace rt
