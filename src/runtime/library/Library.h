// The symbol library: every layout "drawn in the editor", loaded from assets/library/*.json, plus
// the linkage of C++ classes to symbol names. Instantiating a linked symbol anywhere in a tree
// builds its class, so a scene's layout and its behaviour stay one object.
// The file format is described in docs/symbols.md.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Errors.h"
#include "runtime/display/Operations.h"
#include "runtime/library/ImageAsset.h"
#include "runtime/library/NeededChild.h"
#include "runtime/library/SymbolDef.h"
#include "runtime/system/Status.h"

namespace rt {

class Library {
 public:
  using Factory = std::function<std::unique_ptr<DisplayObject>()>;

  // Bounds that keep a mistaken or hostile library from exhausting the stack or memory.
  static constexpr int kMaxFrames = 100000;  // frame numbers and frame counts
  static constexpr double kMaxNumber = 1e6;  // positions, sizes, scales, alphas
  static constexpr int kMaxNesting = 32;     // symbols inside symbols, the outer one included
  static constexpr long kMaxObjectsPerBuild = 20000;
  static constexpr size_t kMaxFileBytes = size_t(16) << 20;

  // Every cross-file problem at once, and the symbols that cannot be built because of them.
  struct Check {
    std::vector<std::string> problems;
    std::set<std::string> unbuildable;
  };

  Library();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Loads every *.json of a folder (in name order), then checks references across files.
  Status loadDirectory(const std::string& dir);
  // Loads one file's symbols; call validate() once all files are in.
  Status loadFile(const std::string& path);
  Status loadText(const std::string& jsonText, const std::string& sourceName);
  // Cross-file checks: child symbols exist, no symbol contains itself, goto targets exist, chains
  // and builds stay within the bounds above. validate() reports the first problem, checkAll() all.
  Status validate() const;
  Check checkAll() const;
  // What the lint loads with: every file, every symbol's first problem, then checkAll()'s.
  // A file with problems still adds nothing.
  std::vector<std::string> loadDirectoryReportingAll(const std::string& dir);

  const SymbolDef* find(const std::string& name) const;
  // A symbol the program needs: a missing one is a programming error.
  const SymbolDef& symbol(const std::string& name) const;
  std::vector<std::string> symbolNames() const;

  // Linkage: instantiating `symbolName` builds T, whose constructor passes the name to MovieClip.
  // What the lint knows of a linked class without building it.
  struct ClassFacts {
    std::string name;  // readable C++ name
    const OperationTable& (*operations)() = nullptr;
    bool scene = false;
    std::vector<NeededChild> needs;  // T::neededChildren(), when it has one
    template <class T>
    static ClassFacts of() {
      ClassFacts f{typeid(T).name(), &T::operationTable, T::kIsScene, {}};
      if constexpr (requires { T::neededChildren(); })
        for (const NeededChild& n : T::neededChildren()) f.needs.push_back(n);
      return f;
    }
  };
  template <class T>
  void link(const std::string& symbolName) {
    link(
        symbolName, [] { return std::unique_ptr<DisplayObject>(std::make_unique<T>()); }, ClassFacts::of<T>());
  }
  void link(const std::string& symbolName, Factory factory, ClassFacts facts);
  void link(const std::string& symbolName, Factory factory);
  bool isLinked(const std::string& symbolName) const { return factories_.count(symbolName) > 0; }
  std::vector<std::string> linkedSymbols() const;
  // The linked class's name ("" when the symbol is not linked) and the children it looks up.
  std::string linkedClassName(const std::string& symbolName) const;
  const std::vector<NeededChild>& neededChildren(const std::string& symbolName) const;
  // The operations an instance of the symbol offers (a plain clip's when it is not linked) and
  // whether it is a scene.
  const OperationTable& operationsOf(const std::string& symbolName) const;
  bool isSceneSymbol(const std::string& symbolName) const;

  // Builds a symbol (its linked class, else a plain MovieClip) and runs frame 1 scripts.
  std::unique_ptr<DisplayObject> instantiate(const std::string& name);
  template <class T>
  std::unique_ptr<T> create(const std::string& name) {
    auto obj = instantiate(name);
    if (!dynamic_cast<T*>(obj.get()))
      throw ProgrammingError("symbol '" + name + "' does not build the expected class; is it linked?");
    return std::unique_ptr<T>(static_cast<T*>(obj.release()));
  }
  // One child of a symbol, as its definition says (used while clips build their children).
  std::unique_ptr<DisplayObject> createChild(const ChildDef& def);
  // Held by a clip while it builds a symbol's children: bounds the nesting and the objects one
  // outermost build may make, whatever validate() was told.
  class BuildGuard {
   public:
    BuildGuard(Library& lib, const SymbolDef& def);
    ~BuildGuard();
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;

   private:
    Library& lib_;
  };

  // Where pictures come from; without a provider picture children are empty.
  void setImageProvider(ImageProvider* provider) { images_ = provider; }
  ImageProvider* imageProvider() const { return images_; }

  // The library that MovieClip(symbolName) builds from. Tests and tools install their own.
  static Library& current();
  static Library* currentOrNull();
  class Scope {
   public:
    explicit Scope(Library& lib);
    ~Scope();

   private:
    Library* previous_;
  };

 private:
  struct Linkage {
    Factory factory;
    ClassFacts facts;
  };
  std::unique_ptr<DisplayObject> build(const std::string& name);
  Status loadTextReporting(const std::string& jsonText, const std::string& sourceName, std::vector<std::string>* all);

  std::map<std::string, std::unique_ptr<SymbolDef>> symbols_;
  std::map<std::string, Linkage> factories_;
  std::set<std::string> refused_;  // symbols written in files that were refused: not reported again as missing
  ImageProvider* images_ = nullptr;
  std::vector<const SymbolDef*> building_;  // the symbols being built, outermost first
  long builtObjects_ = 0;                   // objects the outermost build has made so far
};

}  // namespace rt
