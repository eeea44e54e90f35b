/*
 * Picks the engine that lays out text: an installed one wins, and because each scope restores the
 * pointer it found, nested scopes must end in reverse order.
 */
#include "runtime/display/TextEngine.h"

namespace rt {

namespace {
TextEngine* g_installed = nullptr;
}

TextEngine& TextEngine::current() {
  if (g_installed) return *g_installed;
  static std::unique_ptr<TextEngine> builtIn = createDefaultTextEngine();
  return *builtIn;
}

TextEngine::Scope::Scope(TextEngine& engine) : previous_(g_installed) { g_installed = &engine; }
TextEngine::Scope::~Scope() { g_installed = previous_; }

const std::string& TextEngine::defaultFont() {
  static const std::string name = "Noto Sans CJK SC";
  return name;
}

}  // namespace rt
