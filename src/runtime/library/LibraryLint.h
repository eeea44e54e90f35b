// The library lint: holds a loaded symbol library against the classes linked to it and against the
// art folder, and reports every problem at once, each with its file and JSON path. It builds the
// symbols, so the caller first puts in place whatever the linked classes expect (the game's root);
// it neither loads the library (Library::loadDirectoryReportingAll does) nor runs a single frame.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/display/Operations.h"
#include "runtime/library/Library.h"

namespace rt {

class LibraryLint {
 public:
  // Every file under `artDir` must be a picture some symbol uses.
  LibraryLint(Library& library, std::string artDir);

  // The problems, in this order: linkage and needed children, pictures, calls, builds, unused art.
  std::vector<std::string> run();
  // Layout findings of the last run that do not stop the library from working: a control whose touch
  // region something drawn above it covers (taps there may not reach it).
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  // Where a dotted child path leads inside a symbol's definition.
  struct Resolved {
    const ChildDef* def = nullptr;
    const SymbolDef* owner = nullptr;  // the symbol whose definition holds `def`
    std::string failure;               // why it leads nowhere ("" with def null: reported elsewhere)
    std::string where;                 // file and JSON path of the failure
  };
  Resolved resolve(const SymbolDef& from, const std::string& path) const;

  void checkLinkage();
  void checkPictures();
  void buildAll();
  void checkCalls();
  void checkUnusedArt();

  void record(const DisplayObject& built);
  void checkOverlaps(const DisplayObject& built);
  bool closureHas(const std::string& symbol, const std::set<std::string>& names) const;
  std::string describe(const std::string& symbol) const;
  void problem(const std::string& where, const std::string& what);
  void callProblem(const std::string& symbol, const std::string& where, const std::string& what);

  Library& library_;
  std::string artDir_;
  std::vector<std::string> problems_;
  std::vector<std::string> warnings_;
  std::set<std::string> warned_;                             // each finding once, however many holders build it
  std::map<std::string, std::vector<std::string>> parents_;  // symbol -> symbols that place it
  std::set<std::string> unbuildable_;
  std::set<std::string> brokenAlready_;  // symbols with a reported missing child or bad call
  std::set<std::string> pictures_;       // every picture a symbol names
  std::set<std::string> built_;          // symbols some build has reached
};

}  // namespace rt
