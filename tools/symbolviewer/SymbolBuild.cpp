#include "SymbolBuild.h"

#include <nlohmann/json.hpp>

#include "RecordingClip.h"
#include "runtime/display/Errors.h"

namespace qm {

SymbolBuild::SymbolBuild(const SymbolSources& sources, std::string symbol)
    : symbol_(std::move(symbol)), art_(sources.artDir) {
  // The library is given a pointer to art_, which is declared before it and so destroyed after it.
  library_.setImageProvider(&art_);
}

SymbolBuild::~SymbolBuild() = default;

std::unique_ptr<SymbolBuild> SymbolBuild::load(const SymbolSources& sources, const std::string& symbol,
                                               std::string& error) {
  std::unique_ptr<SymbolBuild> b(new SymbolBuild(sources, symbol));
  rt::Status s = b->library_.loadDirectory(sources.libraryDir);
  // Stops at the first file that fails, keeping its message in s.
  for (size_t i = 0; s && i < sources.extraFiles.size(); ++i) s = b->library_.loadFile(sources.extraFiles[i]);
  if (s && !sources.extraFiles.empty()) s = b->library_.validate();
  if (!s) {
    error = s.message();
    return nullptr;
  }
  if (!b->library_.find(symbol)) {
    error = "no symbol named \"" + symbol + "\" in " + sources.libraryDir;
    return nullptr;
  }
  nlohmann::json host = {
      {"symbols",
       {{RecordingHost::kSymbol, {{"children", {{{"name", RecordingHost::kViewedChild}, {"symbol", symbol}}}}}}}}};
  if (rt::Status h = b->library_.loadText(host.dump(), "the viewer's stand-in"); !h) {
    error = h.message();
    return nullptr;
  }
  b->recorder_ = std::make_unique<CallRecorder>(b->library_);
  CallRecorder* rec = b->recorder_.get();
  for (const std::string& name : b->library_.symbolNames()) {
    const rt::SymbolDef* def = b->library_.find(name);
    if (name == RecordingHost::kSymbol)
      b->library_.link(name, [def, rec] { return std::make_unique<RecordingHost>(*def, *rec); });
    else
      b->library_.link(name, [def, rec] { return std::make_unique<RecordingClip>(*def, *rec); });
  }
  return b;
}

std::unique_ptr<RecordingHost> SymbolBuild::instantiate(std::string& error) {
  try {
    return library_.create<RecordingHost>(RecordingHost::kSymbol);
  } catch (const rt::ProgrammingError& e) {
    error = e.what();
    // Recognised by the wording of the message, so a change to that text would lose the art
    // library's more detailed reason.
    if (error.find("no picture") != std::string::npos && !art_.lastError().empty())
      error += " (" + art_.lastError() + ")";
    return nullptr;
  }
}

}  // namespace qm
