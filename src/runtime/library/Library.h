// The symbol library: every layout "drawn in the editor", loaded from assets/library/*.json, plus
// the linkage of C++ classes to symbol names. Instantiating a linked symbol anywhere in a tree
// builds its class, so a scene's layout and its behaviour stay one object.
// The file format is described in docs/symbols.md.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Errors.h"
#include "runtime/library/ImageAsset.h"
#include "runtime/library/SymbolDef.h"
#include "runtime/system/Status.h"

namespace rt {

class Library {
 public:
  using Factory = std::function<std::unique_ptr<DisplayObject>()>;

  Library();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Loads every *.json of a folder (in name order), then checks references across files.
  Status loadDirectory(const std::string& dir);
  // Loads one file's symbols; call validate() once all files are in.
  Status loadFile(const std::string& path);
  Status loadText(const std::string& jsonText, const std::string& sourceName);
  // Cross-file checks: child symbols exist, no symbol contains itself, goto targets exist.
  Status validate() const;

  const SymbolDef* find(const std::string& name) const;
  // A symbol the program needs: a missing one is a programming error.
  const SymbolDef& symbol(const std::string& name) const;
  std::vector<std::string> symbolNames() const;

  // Linkage: instantiating `symbolName` builds T, whose constructor passes the name to MovieClip.
  template <class T>
  void link(const std::string& symbolName) {
    link(symbolName, [] { return std::unique_ptr<DisplayObject>(std::make_unique<T>()); });
  }
  void link(const std::string& symbolName, Factory factory);
  bool isLinked(const std::string& symbolName) const { return factories_.count(symbolName) > 0; }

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
  std::unique_ptr<DisplayObject> build(const std::string& name);

  std::map<std::string, std::unique_ptr<SymbolDef>> symbols_;
  std::map<std::string, Factory> factories_;
  ImageProvider* images_ = nullptr;
};

}  // namespace rt
