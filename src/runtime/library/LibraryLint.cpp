/*
 * Checks a loaded symbol library and gathers its faults as lines of text, first by reading the
 * definitions and then by building symbols. A reverse map from each child symbol to the symbols
 * that place it is filled first, since the call check and the build pass both read it. The linkage
 * and call checks also note which symbols are already known to be broken, so they run before the
 * build pass, which uses that set to avoid telling one cause twice. The art check comes after the
 * picture check because it compares the folder with the picture names gathered there. Covered
 * buttons go to a separate list of warnings, not into the returned problems.
 */
#include "runtime/library/LibraryLint.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "runtime/display/MovieClip.h"

namespace rt {

namespace {

// Stands in for a missing picture while the lint builds, so that one missing file is reported by
// the picture check and does not stop every symbol above it from being built and checked.
class MissingPicture : public ImageAsset {
 public:
  explicit MissingPicture(std::string name) : name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  double width() const override { return 0; }
  double height() const override { return 0; }
  uint8_t alphaAt(double, double) const override { return 0; }

 private:
  std::string name_;
};

// Asks the real provider first and hands out an empty picture for whatever it cannot find, so
// image() never answers null here. The real provider may be null, in which case every picture is
// an empty one. It is not owned.
class TolerantImages : public ImageProvider {
 public:
  explicit TolerantImages(ImageProvider* real) : real_(real) {}
  std::shared_ptr<const ImageAsset> image(const std::string& name) override {
    if (real_)
      if (auto found = real_->image(name)) return found;
    return std::make_shared<MissingPicture>(name);
  }

 private:
  ImageProvider* real_;
};

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when a kind is added. The last return only serves a value outside the enum.
const char* kindName(ChildDef::Kind k) {
  switch (k) {
    case ChildDef::Kind::Symbol: return "clip";
    case ChildDef::Kind::Shape: return "shape";
    case ChildDef::Kind::Picture: return "picture";
    case ChildDef::Kind::Text: return "text field";
  }
  return "child";
}

// Any accepts every child; the other wishes each accept exactly one kind, with Clip matching a
// Symbol child.
bool kindFits(NeededChild::Kind want, ChildDef::Kind is) {
  switch (want) {
    case NeededChild::Any: return true;
    case NeededChild::Clip: return is == ChildDef::Kind::Symbol;
    case NeededChild::Text: return is == ChildDef::Kind::Text;
    case NeededChild::Picture: return is == ChildDef::Kind::Picture;
    case NeededChild::Shape: return is == ChildDef::Kind::Shape;
  }
  return false;
}

const char* neededName(NeededChild::Kind k) {
  switch (k) {
    case NeededChild::Any: return "child";
    case NeededChild::Clip: return "clip";
    case NeededChild::Text: return "text field";
    case NeededChild::Picture: return "picture";
    case NeededChild::Shape: return "shape";
  }
  return "child";
}

// Counts the single-character inserts, deletes and replacements that turn a into b, keeping one
// row of the usual table. After i rounds, row[j] is the distance from the first i characters of a
// to the first j of b. For "stop" and "step" the result is 1.
size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous round's row[j - 1], which the loop below has overwritten by the time it
    // is needed; up saves the next one before row[j] changes.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// " (did you mean "finishShowView"?)" when one name is close to the misspelt one.
std::string suggestion(const std::string& wrong, const std::vector<std::string>& names) {
  std::string best;
  // Starting at 4 with a strict comparison accepts distances up to 3, and on a tie the earlier
  // name wins.
  size_t bestDistance = 4;
  for (const std::string& n : names)
    if (size_t d = editDistance(wrong, n); d < bestDistance) best = n, bestDistance = d;
  return best.empty() ? std::string() : " (did you mean \"" + best + "\"?)";
}

// "panel.title" gives two parts. An empty path gives none, so resolve() then returns neither a
// child nor a failure.
std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> out;
  std::stringstream in(path);
  std::string part;
  while (std::getline(in, part, '.')) out.push_back(part);
  return out;
}

}  // namespace

// The library is taken as non-const because buildAll() instantiates symbols and swaps the image
// provider for a while.
LibraryLint::LibraryLint(Library& library, std::string artDir) : library_(library), artDir_(std::move(artDir)) {}

std::vector<std::string> LibraryLint::run() {
  problems_.clear();
  warnings_.clear();
  warned_.clear();
  // Only the set of unbuildable symbols is kept; the problem texts of checkAll() are not added to
  // this list.
  unbuildable_ = library_.checkAll().unbuildable;
  parents_.clear();
  for (const std::string& name : library_.symbolNames())
    for (const ChildDef& c : library_.symbol(name).children)
      if (c.kind == ChildDef::Kind::Symbol) {
        // A symbol that places the same child several times is listed once, so that a bad call to
        // "@parent" is told once per holder.
        auto& list = parents_[c.symbol];
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
      }
  checkLinkage();
  checkPictures();
  checkCalls();
  buildAll();
  checkUnusedArt();
  return problems_;
}

// The place brings its own trailing ": " or is empty, so the two strings are simply joined.
void LibraryLint::problem(const std::string& where, const std::string& what) { problems_.push_back(where + what); }

// Also marks the symbol that holds the script as broken, which keeps buildAll() from reporting a
// failed build of it, or of anything that contains it, a second time.
void LibraryLint::callProblem(const std::string& symbol, const std::string& where, const std::string& what) {
  problem(where, what);
  brokenAlready_.insert(symbol);
}

// Follows a dotted path through the definitions without building anything. For "panel.title" it
// finds the child "panel" in from, moves to the symbol that child places, and finds "title" there;
// owner is then that inner symbol, whose file and jsonPath locate the child. There are three
// outcomes: def is set on success, failure and where are set when the path breaks, and all are
// empty when an unknown symbol lies on the way. Callers must keep the last two apart. The pointers
// lead into the library's own definitions.
LibraryLint::Resolved LibraryLint::resolve(const SymbolDef& from, const std::string& path) const {
  Resolved r;
  const SymbolDef* current = &from;
  std::string walked;
  for (const std::string& part : split(path)) {
    if (r.def) {
      if (r.def->kind != ChildDef::Kind::Symbol) {
        r.failure = "\"" + walked + "\" is a " + kindName(r.def->kind) + ", which has no children";
        r.where = r.owner->file + ": " + r.def->jsonPath + ": ";
        r.def = nullptr;
        return r;
      }
      current = library_.find(r.def->symbol);
      if (!current) return {};  // an unknown symbol, reported by the library's own check
    }
    // When children share a name, the first in definition order is taken.
    auto it = std::find_if(current->children.begin(), current->children.end(),
                           [&](const ChildDef& c) { return c.name == part; });
    if (it == current->children.end()) {
      r.failure = "symbol '" + current->name + "' has no child \"" + part + "\"";
      // A break further down the path is placed at the child that led into the symbol; a break at
      // the first part is placed at the children list of the starting symbol.
      r.where = r.def ? r.owner->file + ": " + r.def->jsonPath + "/symbol: "
                      : from.file + ": /symbols/" + from.name + "/children: ";
      // Callers test def alone for success, so the last child that was found must not stay in it.
      r.def = nullptr;
      return r;
    }
    walked += (walked.empty() ? "" : ".") + part;
    r.def = &*it;
    r.owner = current;
  }
  return r;
}

std::string LibraryLint::describe(const std::string& symbol) const {
  std::string cls = library_.linkedClassName(symbol);
  return "symbol '" + symbol + "' (" + (cls.empty() ? std::string("a plain clip") : "class " + cls) + ")";
}

void LibraryLint::checkLinkage() {
  for (const std::string& name : library_.linkedSymbols()) {
    std::string cls = library_.linkedClassName(name);
    const SymbolDef* def = library_.find(name);
    if (!def) {
      problem("", "class " + cls + " is linked to symbol '" + name + "', which no library file defines");
      continue;
    }
    // Each lookup is checked for existence and then for kind.
    for (const NeededChild& need : library_.neededChildren(name)) {
      Resolved r = resolve(*def, need.path);
      std::string lead = "class " + cls + " looks up \"" + need.path + "\"";
      if (!r.def) {
        if (!r.failure.empty()) problem(r.where, lead + ", but " + r.failure);
        // Marked even when no failure text came back: the path then ran into an unknown symbol,
        // and a build failing for that reason should not be reported again.
        brokenAlready_.insert(name);
      } else if (!kindFits(need.kind, r.def->kind)) {
        problem(r.owner->file + ": " + r.def->jsonPath + ": ",
                lead + " as a " + neededName(need.kind) + ", but it is a " + kindName(r.def->kind));
        brokenAlready_.insert(name);
      }
    }
  }
}

void LibraryLint::checkPictures() {
  ImageProvider* images = library_.imageProvider();
  for (const std::string& name : library_.symbolNames()) {
    const SymbolDef& def = library_.symbol(name);
    for (const ChildDef& c : def.children) {
      if (c.kind != ChildDef::Kind::Picture) continue;
      // Noted before the lookup, so the set holds every picture name used, found or not;
      // checkUnusedArt() relies on that.
      pictures_.insert(c.picture);
      // Without a provider every picture child is reported as missing.
      if (!images || !images->image(c.picture))
        problem(def.file + ": " + c.jsonPath + ": ", "no picture \"" + c.picture + "\" in " + artDir_);
    }
  }
}

// Tells whether the symbol itself, or one nested in it at any depth, is in names. The seen set
// visits each symbol once, which also ends the walk when symbols contain each other. A name is
// compared before it is looked up, so an undefined symbol can match too.
bool LibraryLint::closureHas(const std::string& symbol, const std::set<std::string>& names) const {
  std::vector<std::string> todo{symbol};
  std::set<std::string> seen;
  while (!todo.empty()) {
    std::string n = todo.back();
    todo.pop_back();
    if (!seen.insert(n).second) continue;
    if (names.count(n)) return true;
    if (const SymbolDef* d = library_.find(n))
      for (const ChildDef& c : d->children)
        if (c.kind == ChildDef::Kind::Symbol) todo.push_back(c.symbol);
  }
  return false;
}

// Walks a built tree and notes the symbol of every clip in it, so that the second pass of
// buildAll() can skip symbols already built inside a holder.
void LibraryLint::record(const DisplayObject& built) {
  std::vector<const DisplayObject*> todo{&built};
  while (!todo.empty()) {
    const DisplayObject* o = todo.back();
    todo.pop_back();
    if (auto* clip = dynamic_cast<const MovieClip*>(o); clip && clip->symbol()) built_.insert(clip->symbol()->name);
    if (auto* s = dynamic_cast<const Sprite*>(o))
      for (const DisplayObject* c : s->children()) todo.push_back(c);
  }
}

namespace {
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
// The dotted path of `o` from `from` (one of its ancestors).
std::string pathFrom(const DisplayObject* from, const DisplayObject* o) {
  std::string out;
  for (; o && o != from; o = o->parent()) out = out.empty() ? o->name() : o->name() + "." + out;
  return out;
}
// Rounds to one decimal: 12.34 gives "12.3" and 12 gives "12".
std::string num(double v) {
  std::ostringstream s;
  s << std::round(v * 10) / 10;
  return s.str();
}
}  // namespace

// Frame 1 of each build, in drawing order: a control (a clip named "...Button") and anything drawn
// after it outside it, visible and taking touches, whose bounds cross its own. Each pair is told in
// the symbol whose definition holds both (the innermost clip that contains the two).
void LibraryLint::checkOverlaps(const DisplayObject& built) {
  struct Entry {
    const DisplayObject* obj;
    bool drawn;  // a leaf that paints: a shape, a picture or a text
  };
  std::vector<Entry> order;
  std::vector<const DisplayObject*> todo{&built};
  while (!todo.empty()) {
    const DisplayObject* o = todo.back();
    todo.pop_back();
    // Hidden, transparent, masking or touch-transparent parts cover nothing a tap would meet.
    if (!o->visible() || o->alpha() <= 0 || o->isMask() || !o->mouseEnabled()) continue;
    auto* s = dynamic_cast<const Sprite*>(o);
    // Parents enter the list before their children, and children are pushed in reverse so that
    // they pop in list order. A later index therefore means drawn later. Skipping an object above
    // also skips everything inside it.
    order.push_back({o, s == nullptr});
    if (s) {
      if (s->hitArea()) continue;  // its own touch region is defined apart from its drawing
      for (auto it = s->children().rbegin(); it != s->children().rend(); ++it) todo.push_back(*it);
    }
  }
  for (size_t i = 0; i < order.size(); ++i) {
    const DisplayObject* control = order[i].obj;
    if (control == &built || order[i].drawn || !endsWith(control->name(), "Button")) continue;
    // The cast holds because drawn is false only for objects that the walk found to be Sprites.
    auto* controlSprite = static_cast<const Sprite*>(control);
    for (size_t j = i + 1; j < order.size(); ++j) {
      const DisplayObject* over = order[j].obj;
      // A button's own contents also follow it in the list; they are part of the control and do
      // not count as covering it.
      if (!order[j].drawn || controlSprite->contains(over)) continue;
      // The innermost clip holding both, and the symbol it was built from.
      const DisplayObject* common = control->parent();
      while (common && !(static_cast<const Sprite*>(common)->contains(over))) common = common->parent();
      const MovieClip* holder = nullptr;
      // The common container may be a sprite without a symbol, so the search climbs on to the
      // nearest clip that has one.
      for (const DisplayObject* c = common; c && !holder; c = c->parent())
        if (auto* clip = dynamic_cast<const MovieClip*>(c); clip && clip->symbol()) holder = clip;
      if (!holder) continue;
      // Both bounds are taken in the holder's coordinates, or they could not be compared. A button
      // at 10,10 sized 100x40 and a shape at 100,30 sized 50x50 overlap from 100,30 to 110,50,
      // told as "over 100,30 10x20".
      Rect a = control->getBounds(holder), b = over->getBounds(holder);
      double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
      double x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
      if (a.isEmpty() || b.isEmpty() || x1 - x0 < 1 || y1 - y0 < 1) continue;  // touching edges cover nothing
      const SymbolDef& def = *holder->symbol();
      std::string line = def.file + ": /symbols/" + def.name + ": warning: " + pathFrom(holder, control) +
                         " is covered by " + pathFrom(holder, over) + ", drawn above it, over " + num(x0) + "," +
                         num(y0) + " " + num(x1 - x0) + "x" + num(y1 - y0);
      // The same symbol can be built inside several holders and give the same line each time; only
      // the first is kept.
      if (warned_.insert(line).second) warnings_.push_back(line);
    }
  }
}

void LibraryLint::buildAll() {
  TolerantImages tolerant(library_.imageProvider());
  ImageProvider* real = library_.imageProvider();
  // The library now points at a local object, so the real provider has to be put back before this
  // function returns. buildOne catches standard exceptions, which lets the remaining builds and
  // that last step go on after a failure.
  library_.setImageProvider(&tolerant);
  std::set<std::string> failed;
  auto buildOne = [&](const std::string& name) {
    try {
      std::unique_ptr<DisplayObject> built = library_.instantiate(name);
      record(*built);
      checkOverlaps(*built);
      built.reset();
      flushDeferredDeletes();
    } catch (const std::exception& e) {
      // A symbol that holds one already reported (a class missing a child, a bad call, a symbol
      // that failed to build on its own) fails for that reason: it is not said again.
      if (!closureHas(name, brokenAlready_) && !closureHas(name, failed))
        problem(library_.symbol(name).file + ": /symbols/" + name + ": ",
                std::string("building it fails: ") + e.what());
      // Added only after the test above: the closure includes the symbol itself, so adding it
      // sooner would silence its own report.
      failed.insert(name);
    }
  };
  // Children before their holders, so that a failure is told where it starts. Outermost symbols
  // are built as the game builds them, linked classes also on their own; plain nested symbols
  // are built inside their holders, and alone only when no build has reached them.
  std::vector<std::string> order;
  std::set<std::string> placed;
  for (const std::string& root : library_.symbolNames()) {
    // A depth-first walk with its own stack; each entry holds a symbol and the index of its next
    // child. If A holds B and B holds C, the order becomes C, B, A. Marking a symbol as placed
    // when it is pushed keeps it from entering twice, even through a cycle.
    std::vector<std::pair<std::string, size_t>> stack{{root, 0}};
    if (unbuildable_.count(root) || !placed.insert(root).second) continue;
    while (!stack.empty()) {
      // These are references into the stack, and a push may move its storage, so the loop starts
      // over right after one. For the same reason the name is copied into order before the pop.
      auto& [name, next] = stack.back();
      const SymbolDef& def = library_.symbol(name);
      if (next < def.children.size()) {
        const ChildDef& c = def.children[next++];
        if (c.kind == ChildDef::Kind::Symbol && library_.find(c.symbol) && placed.insert(c.symbol).second)
          stack.push_back({c.symbol, 0});
        continue;
      }
      order.push_back(name);
      stack.pop_back();
    }
  }
  for (const std::string& name : order)
    if (!parents_.count(name) || library_.isLinked(name)) buildOne(name);
  // Reaches, for example, a plain symbol whose only holder failed to build. built_ grows during
  // this loop, so a symbol met inside an earlier build is not built again.
  for (const std::string& name : order)
    if (!built_.count(name) && !failed.count(name)) buildOne(name);
  library_.setImageProvider(real);
}

// Checks each scripted call against the operations its possible targets offer. A required call
// must be offered by every known target, and each one lacking it is reported; an optional call is
// accepted as soon as one target offers it.
void LibraryLint::checkCalls() {
  std::set<std::string> offeredAnywhere;
  for (const std::string& name : library_.symbolNames())
    for (const std::string& op : library_.operationsOf(name).names()) offeredAnywhere.insert(op);
  // Copied from a set, so the names are sorted and equally close suggestions resolve to the
  // alphabetically first.
  std::vector<std::string> anywhere(offeredAnywhere.begin(), offeredAnywhere.end());

  for (const std::string& name : library_.symbolNames()) {
    const SymbolDef& def = library_.symbol(name);
    for (const auto& [frame, commands] : def.scripts) {
      for (size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& cmd = commands[i];
        if (cmd.op != ScriptCommand::Op::Call) continue;
        std::string where = def.file + ": " + cmd.jsonPath + ": ";
        std::string lead = "\"" + cmd.source + "\": ";
        // Which symbols the target can be, as far as the library places them.
        std::vector<std::string> targets;
        if (cmd.target == "@self") {
          targets = {name};
        } else if (cmd.target == "@parent") {
          if (parents_.count(name)) targets = parents_.at(name);
        } else if (cmd.target == "@scene") {
          // Climbs from the holders, not from the symbol itself, and stops each branch at the
          // first scene it meets. For a button in a panel in two scenes, both scenes become
          // targets.
          std::vector<std::string> todo = parents_.count(name) ? parents_.at(name) : std::vector<std::string>{};
          std::set<std::string> seen;
          while (!todo.empty()) {
            std::string p = todo.back();
            todo.pop_back();
            if (!seen.insert(p).second) continue;
            if (library_.isSceneSymbol(p))
              targets.push_back(p);
            else if (parents_.count(p))
              todo.insert(todo.end(), parents_.at(p).begin(), parents_.at(p).end());
          }
        } else {
          Resolved r = resolve(def, cmd.target);
          if (!r.def) {
            if (!cmd.optional && !r.failure.empty()) callProblem(name, where, lead + "the target " + r.failure);
            continue;
          }
          if (r.def->kind != ChildDef::Kind::Symbol) {
            if (!cmd.optional)
              callProblem(name, where,
                          lead + "the target \"" + cmd.target + "\" is a " + kindName(r.def->kind) +
                              ", which offers no operations");
            continue;
          }
          targets = {r.def->symbol};
        }
        bool offered = false;
        for (const std::string& t : targets) {
          if (!library_.find(t)) continue;  // an unknown symbol, reported by the library's own check
          const OperationTable& ops = library_.operationsOf(t);
          if (ops.find(cmd.operation)) {
            offered = true;
          } else if (!cmd.optional) {
            std::string role = cmd.target == "@parent" ? "its parent " : cmd.target == "@scene" ? "its scene " : "";
            callProblem(name, where,
                        lead + role + describe(t) + " offers no operation \"" + cmd.operation + "\"" +
                            suggestion(cmd.operation, ops.names()));
          }
        }
        // Placed by code only, or an optional call no placement answers: a name no class offers
        // is a misspelling either way.
        bool unknownTarget = targets.empty() && !cmd.optional;
        bool optionalNowhere = cmd.optional && !offered;
        if ((unknownTarget || optionalNowhere) && !offeredAnywhere.count(cmd.operation))
          callProblem(
              name, where,
              lead + "no class offers an operation \"" + cmd.operation + "\"" + suggestion(cmd.operation, anywhere));
      }
    }
  }
}

void LibraryLint::checkUnusedArt() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(artDir_, ec)) {
    // A missing folder matters only when some symbol uses a picture.
    if (!pictures_.empty()) problem(artDir_ + ": ", "no such art folder");
    return;
  }
  std::vector<std::string> unused;
  for (auto it = fs::recursive_directory_iterator(artDir_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    // Relative with forward slashes on every platform, since it is compared as plain text with the
    // picture names in the library files.
    std::string rel = fs::relative(it->path(), artDir_, ec).generic_string();
    if (!pictures_.count(rel)) unused.push_back(rel);
  }
  if (ec) problem(artDir_ + ": ", ec.message());
  // Directory iteration has no guaranteed order; sorting keeps the report the same from run to
  // run.
  std::sort(unused.begin(), unused.end());
  for (const std::string& rel : unused) problem(artDir_ + "/" + rel + ": ", "no symbol uses this picture");
}

}  // namespace rt
