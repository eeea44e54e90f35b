// One build of the symbol library for looking at one symbol: the art and the symbol files as they
// are on disk now, every symbol built as a RecordingClip (no game class), and a stand-in parent per
// instance. A build is immutable; to see edits, make a new one (the viewer keeps the last good one).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CallRecorder.h"
#include "RecordingHost.h"
#include "runtime/library/Library.h"
#include "runtime/render/ArtLibrary.h"

namespace qm {

// Where a build reads from.
struct SymbolSources {
  std::string libraryDir;               // assets/library: every *.json
  std::string artDir;                   // assets/art
  std::vector<std::string> extraFiles;  // more symbol files (a tool's own)
};

class SymbolBuild {
 public:
  // Null with `error` set when a file is unreadable or malformed or the symbol does not exist.
  static std::unique_ptr<SymbolBuild> load(const SymbolSources& sources, const std::string& symbol, std::string& error);
  ~SymbolBuild();

  // A new stand-in parent holding one instance of the symbol, its frame 1 scripts run. Null with
  // `error` set when building fails (a missing picture, a script's call to a missing child).
  std::unique_ptr<RecordingHost> instantiate(std::string& error);

  const std::string& symbolName() const { return symbol_; }
  const rt::SymbolDef& definition() const { return library_.symbol(symbol_); }
  CallRecorder& recorder() { return *recorder_; }

 private:
  SymbolBuild(const SymbolSources& sources, std::string symbol);

  std::string symbol_;
  rt::ArtLibrary art_;
  rt::Library library_;
  std::unique_ptr<CallRecorder> recorder_;
};

}  // namespace qm
