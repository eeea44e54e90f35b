// The text engine behind TextField: lays out formatted text and measures it. The display tree
// talks to it only through these types; the renderer's Pango engine is the default one.
// It neither draws nor knows about fields (boxes, alignment and auto-size are the field's).
#pragma once

#include <memory>
#include <string>

#include "runtime/display/TextLayout.h"

namespace rt {

class TextEngine {
 public:
  virtual ~TextEngine() = default;
  virtual std::unique_ptr<TextLayout> layout(const TextLayoutInput& input) = 0;

  // The engine fields use: the installed one, else the built-in default (made on first use).
  static TextEngine& current();
  // Installs an engine for a scope (tests, tools); the previous one comes back at its end.
  class Scope {
   public:
    explicit Scope(TextEngine& engine);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TextEngine* previous_;
  };
  // Family used when a format names none.
  static const std::string& defaultFont();
};

// Provided by the renderer (Pango); works without a window.
std::unique_ptr<TextEngine> createDefaultTextEngine();

}  // namespace rt
