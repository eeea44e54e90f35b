/*
 * Reads symbol definitions from JSON, checks them and builds display objects from them. Parsing
 * reports a malformed value by throwing a DefError, which loadTextReporting() catches symbol by
 * symbol; a file's symbols are stored only if the whole file is good. References between symbols
 * are left to checkAll(), which can run once all files are loaded. build() makes a linked class or
 * a plain MovieClip, and createChild() calls back into it for nested symbols. A Scope makes the
 * library the current one while it builds.
 */
#include "runtime/library/Library.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include <cxxabi.h>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/system/FileRead.h"

namespace rt {

namespace {

using json = nlohmann::json;

// The library that Library::current() returns. Scope sets it and puts the former value back, and
// it is null when no Scope is open.
Library* g_current = nullptr;

// A malformed definition: where (JSON pointer) and what was expected.
struct DefError {
  // Empty for the document's root, which messages show as "/".
  std::string path;
  std::string message;
};

// Adds one step to a JSON pointer. The key "a/b" under "/symbols" gives "/symbols/a~1b", so a
// slash in a name is not read as another level.
std::string child(const std::string& path, const std::string& key) {
  std::string k = key;
  // JSON pointer escaping.
  for (size_t i = 0; (i = k.find('~', i)) != std::string::npos; i += 2) k.replace(i, 1, "~0");
  // The '~' pass must come before this one; the other way round, the "~1" written here would
  // become "~01".
  for (size_t i = 0; (i = k.find('/', i)) != std::string::npos; i += 2) k.replace(i, 1, "~1");
  return path + "/" + k;
}
std::string child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// Unwinds to the nearest catch in loadTextReporting(), so one symbol's parsing ends at its first
// problem.
[[noreturn]] void fail(const std::string& path, const std::string& msg) { throw DefError{path, msg}; }

double number(const json& v, const std::string& path) {
  if (!v.is_number()) fail(path, "expected a number");
  double d = v.get<double>();
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // as well.
  if (!(std::abs(d) <= Library::kMaxNumber)) fail(path, "numbers must lie within -1000000..1000000");
  return d;
}
// Read in 64 bits and range-checked before narrowing, so that 4294967357 is not taken as 61.
int integer(const json& v, const std::string& path, int lo, int hi, const char* range) {
  if (!v.is_number_integer()) fail(path, "expected an integer");
  // An unsigned value is held against hi before it is turned into a signed one: from 2^63 up it
  // would come out negative there. This needs hi to be zero or more.
  bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(hi) && int64_t(v.get<uint64_t>()) >= lo
                                        : v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
  if (!inRange) fail(path, range);
  return int(v.get<int64_t>());
}
// The caller may replace the message, since the same limits also serve for a symbol's frame count.
int frameNumber(const json& v, const std::string& path, const char* range = "frames run from 1 to 100000") {
  return integer(v, path, 1, Library::kMaxFrames, range);
}
// A frame number written as a key ("scripts": {"14": ...}).
bool frameKey(const std::string& key, int& out) {
  // The number must take up the whole key: "14" is accepted, while "14a", "0" and a value too
  // large for int are not.
  auto r = std::from_chars(key.data(), key.data() + key.size(), out);
  return r.ec == std::errc() && r.ptr == key.data() + key.size() && out >= 1 && out <= Library::kMaxFrames;
}
bool boolean(const json& v, const std::string& path) {
  if (!v.is_boolean()) fail(path, "expected true or false");
  return v.get<bool>();
}
std::string text(const json& v, const std::string& path) {
  if (!v.is_string()) fail(path, "expected a string");
  return v.get<std::string>();
}
const json& object(const json& v, const std::string& path) {
  if (!v.is_object()) fail(path, "expected an object");
  return v;
}
const json& array(const json& v, const std::string& path) {
  if (!v.is_array()) fail(path, "expected an array");
  return v;
}

// Refuses keys outside the list, so that a misspelt optional key is an error and not a setting
// silently left at its default. The error points at the key itself and lists the allowed ones.
void onlyKeys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) {
      std::string list;
      for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      fail(child(path, it.key()), "unknown key (allowed: " + list + ")");
    }
  }
}

uint32_t color(const json& v, const std::string& path) {
  std::string s = text(v, path);
  // Exactly six hex digits: "#FF8000" gives 0xFF8000, and the short form "#F80" is refused by its
  // length.
  if (s.size() == 7 && s[0] == '#') {
    uint32_t out = 0;
    auto r = std::from_chars(s.data() + 1, s.data() + 7, out, 16);
    if (r.ec == std::errc() && r.ptr == s.data() + 7) return out;
  }
  fail(path, "expected a colour written as \"#RRGGBB\"");
}

// Turns a "shape" list into primitives, kept in the order of the list because createChild() draws
// them in that order.
std::vector<GraphicsPrimitive> parseShape(const json& v, const std::string& path) {
  std::vector<GraphicsPrimitive> out;
  const json& list = array(v, path);
  for (size_t i = 0; i < list.size(); ++i) {
    std::string p = child(path, i);
    const json& o = object(list[i], p);
    onlyKeys(o, p, {"rect", "roundRect", "ellipse", "fill", "alpha", "line"});
    GraphicsPrimitive g;
    // Reads the numbers of the kind that was found. n is 4 or 5, so the first four always exist;
    // the fifth, which only roundRect has, is the corner radius.
    auto rectFrom = [&](const char* key, size_t n) {
      std::string rp = child(p, key);
      const json& a = array(o[key], rp);
      if (a.size() != n) fail(rp, "expected " + std::to_string(n) + " numbers");
      std::vector<double> nums;
      for (size_t j = 0; j < n; ++j) nums.push_back(number(a[j], child(rp, j)));
      g.rect = {nums[0], nums[1], nums[2], nums[3]};
      if (n == 5) g.cornerRadius = nums[4];
    };
    // Counted before one is chosen, because the chain below would otherwise take the first kind
    // and silently drop a second.
    int kinds = int(o.contains("rect")) + int(o.contains("roundRect")) + int(o.contains("ellipse"));
    if (kinds != 1) fail(p, "expected exactly one of \"rect\", \"roundRect\", \"ellipse\"");
    if (o.contains("rect")) {
      g.kind = GraphicsPrimitive::Kind::Rect;
      rectFrom("rect", 4);
    } else if (o.contains("roundRect")) {
      g.kind = GraphicsPrimitive::Kind::RoundRect;
      rectFrom("roundRect", 5);
    } else {
      g.kind = GraphicsPrimitive::Kind::Ellipse;
      rectFrom("ellipse", 4);
    }
    if (o.contains("fill")) {
      g.filled = true;
      g.fillColor = color(o["fill"], child(p, "fill"));
    }
    if (o.contains("alpha")) g.fillAlpha = number(o["alpha"], child(p, "alpha"));
    if (o.contains("line")) {
      std::string lp = child(p, "line");
      const json& l = object(o["line"], lp);
      onlyKeys(l, lp, {"width", "color", "alpha"});
      // Writing "line" at all asks for a line, so without a width it gets 1.
      g.lineWidth = l.contains("width") ? number(l["width"], child(lp, "width")) : 1;
      if (l.contains("color")) g.lineColor = color(l["color"], child(lp, "color"));
      if (l.contains("alpha")) g.lineAlpha = number(l["alpha"], child(lp, "alpha"));
    }
    // A line of width 0 or less counts as none, so a shape that has only that and no fill is
    // refused.
    if (!g.filled && g.lineWidth <= 0) fail(p, "a shape needs \"fill\" or \"line\"");
    out.push_back(g);
  }
  return out;
}

// Keys that are absent leave the defaults of TextFieldDef in place. The words for align and
// autoSize are checked here, where the error can still point at the value.
TextFieldDef parseText(const json& v, const std::string& path) {
  const json& o = object(v, path);
  onlyKeys(o, path,
           {"width", "height", "font", "size", "color", "align", "bold", "multiline", "wordWrap", "autoSize", "leading",
            "text", "html", "selectable"});
  TextFieldDef t;
  if (o.contains("width")) t.width = number(o["width"], child(path, "width"));
  if (o.contains("height")) t.height = number(o["height"], child(path, "height"));
  if (o.contains("font")) t.font = text(o["font"], child(path, "font"));
  if (o.contains("size")) t.size = number(o["size"], child(path, "size"));
  if (o.contains("color")) t.color = color(o["color"], child(path, "color"));
  if (o.contains("align")) {
    t.align = text(o["align"], child(path, "align"));
    if (t.align != "left" && t.align != "center" && t.align != "right")
      fail(child(path, "align"), "expected \"left\", \"center\" or \"right\"");
  }
  if (o.contains("bold")) t.bold = boolean(o["bold"], child(path, "bold"));
  if (o.contains("multiline")) t.multiline = boolean(o["multiline"], child(path, "multiline"));
  if (o.contains("wordWrap")) t.wordWrap = boolean(o["wordWrap"], child(path, "wordWrap"));
  if (o.contains("autoSize")) {
    t.autoSize = text(o["autoSize"], child(path, "autoSize"));
    if (t.autoSize != "none" && t.autoSize != "left" && t.autoSize != "center" && t.autoSize != "right")
      fail(child(path, "autoSize"), "expected \"none\", \"left\", \"center\" or \"right\"");
  }
  if (o.contains("leading")) t.leading = number(o["leading"], child(path, "leading"));
  if (o.contains("text")) t.text = text(o["text"], child(path, "text"));
  if (o.contains("html")) t.html = boolean(o["html"], child(path, "html"));
  if (o.contains("selectable")) t.selectable = boolean(o["selectable"], child(path, "selectable"));
  return t;
}

// Fills in just the values that are written and leaves the others unset, which resolveTrack()
// needs to tell "not mentioned" from a real value. Keyframes and popup poses both come through
// here.
void parseTrackValues(const json& o, const std::string& p, TrackValues& v) {
  if (o.contains("x")) v.x = number(o["x"], child(p, "x"));
  if (o.contains("y")) v.y = number(o["y"], child(p, "y"));
  // Read first so that a single axis can override it: "scale" 2 with "scaleX" 3 gives 3 across and
  // 2 down.
  if (o.contains("scale")) v.scaleX = v.scaleY = number(o["scale"], child(p, "scale"));
  if (o.contains("scaleX")) v.scaleX = number(o["scaleX"], child(p, "scaleX"));
  if (o.contains("scaleY")) v.scaleY = number(o["scaleY"], child(p, "scaleY"));
  if (o.contains("rotation")) v.rotation = number(o["rotation"], child(p, "rotation"));
  if (o.contains("alpha")) v.alpha = number(o["alpha"], child(p, "alpha"));
  if (o.contains("visible")) v.visible = boolean(o["visible"], child(p, "visible"));
}

// Every keyframe ends up carrying every value the track uses, starting from the placement.
void resolveTrack(ChildDef& c) {
  TrackValues cur;
  bool usesX = false, usesY = false, usesSX = false, usesSY = false, usesR = false, usesA = false;
  // True when the track starts after frame 1 or when a keyframe mentions visibility. The loop
  // below must look at the keyframes as written, before the second loop gives each of them a
  // visible value. The track must not be empty here.
  c.trackShowsAndHides = c.track.front().frame > 1;
  for (const Keyframe& k : c.track) {
    c.trackShowsAndHides |= bool(k.values.visible);
    usesX |= bool(k.values.x), usesY |= bool(k.values.y), usesSX |= bool(k.values.scaleX);
    usesSY |= bool(k.values.scaleY), usesR |= bool(k.values.rotation), usesA |= bool(k.values.alpha);
  }
  // Only properties that some keyframe mentions are seeded from the placement. The others stay
  // unset in the whole track, so the resolved keyframes hold no value for them.
  if (usesX) cur.x = c.x;
  if (usesY) cur.y = c.y;
  if (usesSX) cur.scaleX = c.scaleX;
  if (usesSY) cur.scaleY = c.scaleY;
  if (usesR) cur.rotation = c.rotation;
  if (usesA) cur.alpha = c.alpha;
  for (Keyframe& k : c.track) {
    // Placed at x 10, with keyframes at frame 1 (alpha 0) and frame 5 (x 50), a child ends up with
    // x 10 and alpha 0 at frame 1, and x 50 and alpha 0 at frame 5.
    auto carry = [](std::optional<double>& into, const std::optional<double>& from) {
      if (from) into = from;
    };
    carry(cur.x, k.values.x), carry(cur.y, k.values.y), carry(cur.scaleX, k.values.scaleX);
    carry(cur.scaleY, k.values.scaleY), carry(cur.rotation, k.values.rotation), carry(cur.alpha, k.values.alpha);
    // Visibility is not carried on: a keyframe that does not mention it shows the child, even
    // right after one that hid it.
    bool vis = k.values.visible.value_or(true);
    k.values = cur;
    k.values.visible = vis;
  }
}

// The popup clip convention, written once in a symbol's "popup": frame 1 is the closed pose, the
// opening run goes from frame 2 to the shown frame, the closing run from the frame after it to the last.
struct PopupFrames {
  // With these defaults the child opens over frames 2 to 14 and closes over frames 15 to 21.
  int frames = 21;
  int shown = 14;
};

// The standard popup motion of one child: from a pose at frame 1 (held to the start of the opening
// run) to its placement at the shown frame, and from there to a closing pose on the last frame.
void parsePopupTrack(const json& v, const std::string& pp, const PopupFrames& popup, ChildDef& c) {
  const json& po = object(v, pp);
  onlyKeys(po, pp, {"opensFrom", "closesTo", "opensAt"});
  if (!po.contains("opensFrom")) fail(pp, "expected \"opensFrom\": the pose the child opens from");
  TrackValues from, to;
  // Reads one pose. "visible" is not among its keys, so resolveTrack() makes all the popup's
  // keyframes visible.
  auto pose = [&](const char* key, TrackValues& into) {
    std::string kp = child(pp, key);
    const json& ko = object(po[key], kp);
    onlyKeys(ko, kp, {"x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha"});
    parseTrackValues(ko, kp, into);
  };
  pose("opensFrom", from);
  if (po.contains("closesTo"))
    pose("closesTo", to);
  else
    to = from;
  int opensAt = 2;
  if (po.contains("opensAt"))
    opensAt = integer(po["opensAt"], child(pp, "opensAt"), 2, popup.shown - 1,
                      "the opening run starts between frame 2 and the frame before the shown one");
  // Shown, the child stands as placed in every property either pose moves.
  TrackValues open;
  auto placed = [&](std::optional<double>& into, const std::optional<double>& a, const std::optional<double>& b,
                    double value) {
    // A property that neither pose mentions stays unset and out of the track. If only the closing
    // pose moves x, the shown keyframe gets the placed x, and resolveTrack() gives the same x to
    // the keyframes before it.
    if (a || b) into = value;
  };
  placed(open.x, from.x, to.x, c.x), placed(open.y, from.y, to.y, c.y);
  placed(open.scaleX, from.scaleX, to.scaleX, c.scaleX), placed(open.scaleY, from.scaleY, to.scaleY, c.scaleY);
  placed(open.rotation, from.rotation, to.rotation, c.rotation), placed(open.alpha, from.alpha, to.alpha, c.alpha);
  // With 21 frames, 14 shown and opening at 2, the keyframes are 1 (closed), 2 (closed, tweening),
  // 14 (placed), 15 (tweening) and 21 (closing pose). The shown keyframe does not tween, so the
  // pose is still the placed one when the closing run starts.
  c.track = {{1, from, false}, {opensAt, from, true}, {popup.shown, open, false}};
  // The keyframe after the shown one is empty, and resolveTrack() fills it with the shown pose.
  // When the last frame directly follows the shown one there is no room for it, and the shown
  // keyframe itself tweens to the end.
  if (popup.shown + 1 < popup.frames)
    c.track.push_back({popup.shown + 1, {}, true});
  else
    c.track.back().tween = true;
  // A closing pose that leaves out a property of the opening pose keeps it as placed, because
  // resolveTrack() carries the shown value forward.
  c.track.push_back({popup.frames, to, false});
  resolveTrack(c);
}

// "anchor": which point of the child's bounds x and y place.
void parseAnchor(const json& v, const std::string& p, ChildDef& c) {
  // Pairs of x and y as fractions, 0 at the left or top and 1 at the right or bottom: "bottom" is
  // half across and fully down.
  static const std::map<std::string, std::pair<double, double>> points = {
      {"topLeft", {0, 0}}, {"top", {0.5, 0}},      {"topRight", {1, 0}}, {"left", {0, 0.5}},     {"center", {0.5, 0.5}},
      {"right", {1, 0.5}}, {"bottomLeft", {0, 1}}, {"bottom", {0.5, 1}}, {"bottomRight", {1, 1}}};
  auto it = points.find(text(v, p));
  if (it == points.end())
    fail(p,
         "expected one of \"topLeft\", \"top\", \"topRight\", \"left\", \"center\", \"right\", "
         "\"bottomLeft\", \"bottom\", \"bottomRight\"");
  c.anchored = true;
  c.anchorX = it->second.first;
  c.anchorY = it->second.second;
}

// Parses one entry of "children". popup is null unless the symbol has a "popup" block, and
// "popupTrack" is refused without it. Names of symbols, masks and hit areas are only recorded
// here, since what they name may come later in the file or in another file.
ChildDef parseChild(const json& v, const std::string& p, const PopupFrames* popup) {
  const json& o = object(v, p);
  onlyKeys(o, p, {"name",          "symbol", "shape",   "picture",  "text",  "x",         "y",
                  "scale",         "scaleX", "scaleY",  "rotation", "alpha", "visible",   "mouseEnabled",
                  "mouseChildren", "mask",   "hitArea", "anchor",   "track", "popupTrack"});
  ChildDef c;
  // Kept beyond parsing, so that checkAll() and createChild() can still say where the child was
  // written.
  c.jsonPath = p;
  int kinds =
      int(o.contains("symbol")) + int(o.contains("shape")) + int(o.contains("picture")) + int(o.contains("text"));
  if (kinds != 1) fail(p, "a child needs exactly one of \"symbol\", \"shape\", \"picture\", \"text\"");
  if (o.contains("name")) c.name = text(o["name"], child(p, "name"));
  if (o.contains("symbol")) {
    c.kind = ChildDef::Kind::Symbol;
    c.symbol = text(o["symbol"], child(p, "symbol"));
  } else if (o.contains("shape")) {
    c.kind = ChildDef::Kind::Shape;
    c.shape = parseShape(o["shape"], child(p, "shape"));
  } else if (o.contains("picture")) {
    c.kind = ChildDef::Kind::Picture;
    c.picture = text(o["picture"], child(p, "picture"));
  } else {
    c.kind = ChildDef::Kind::Text;
    c.text = parseText(o["text"], child(p, "text"));
  }
  // The placement has to be read before either kind of track, because both take their starting
  // values from it.
  if (o.contains("x")) c.x = number(o["x"], child(p, "x"));
  if (o.contains("y")) c.y = number(o["y"], child(p, "y"));
  if (o.contains("scale")) c.scaleX = c.scaleY = number(o["scale"], child(p, "scale"));
  if (o.contains("scaleX")) c.scaleX = number(o["scaleX"], child(p, "scaleX"));
  if (o.contains("scaleY")) c.scaleY = number(o["scaleY"], child(p, "scaleY"));
  if (o.contains("rotation")) c.rotation = number(o["rotation"], child(p, "rotation"));
  if (o.contains("alpha")) c.alpha = number(o["alpha"], child(p, "alpha"));
  if (o.contains("visible")) c.visible = boolean(o["visible"], child(p, "visible"));
  if (o.contains("mouseEnabled")) c.mouseEnabled = boolean(o["mouseEnabled"], child(p, "mouseEnabled"));
  if (o.contains("mouseChildren")) {
    if (c.kind != ChildDef::Kind::Symbol) fail(child(p, "mouseChildren"), "only symbol children have children");
    c.mouseChildren = boolean(o["mouseChildren"], child(p, "mouseChildren"));
  }
  if (o.contains("mask")) c.mask = text(o["mask"], child(p, "mask"));
  if (o.contains("hitArea")) {
    if (c.kind != ChildDef::Kind::Symbol) fail(child(p, "hitArea"), "only symbol children can have a hit area");
    c.hitArea = text(o["hitArea"], child(p, "hitArea"));
  }
  if (o.contains("anchor")) parseAnchor(o["anchor"], child(p, "anchor"), c);
  if (o.contains("popupTrack")) {
    std::string pp = child(p, "popupTrack");
    // Both would add keyframes to the same c.track, which must stay in increasing frame order.
    if (o.contains("track")) fail(pp, "a child has either \"track\" or \"popupTrack\", not both");
    if (!popup) fail(pp, "\"popupTrack\" needs the symbol's \"popup\" frames");
    parsePopupTrack(o["popupTrack"], pp, *popup, c);
  }
  if (o.contains("track")) {
    std::string tp = child(p, "track");
    const json& t = array(o["track"], tp);
    if (t.empty()) fail(tp, "a track needs at least one keyframe");
    // Frame numbers start at 1, so 0 lets the first keyframe through. A repeated frame fails the
    // test below as well as an earlier one.
    int last = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      std::string kp = child(tp, i);
      const json& ko = object(t[i], kp);
      onlyKeys(ko, kp, {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "tween"});
      if (!ko.contains("frame")) fail(kp, "a keyframe needs \"frame\"");
      Keyframe k;
      k.frame = frameNumber(ko["frame"], child(kp, "frame"));
      if (k.frame <= last) fail(child(kp, "frame"), "keyframes must be in increasing frame order, from 1");
      last = k.frame;
      parseTrackValues(ko, kp, k.values);
      if (ko.contains("tween")) k.tween = boolean(ko["tween"], child(kp, "tween"));
      c.track.push_back(k);
    }
    resolveTrack(c);
  }
  return c;
}

// Splits on whitespace with no quoting, so one argument of a script command cannot contain a
// space.
std::vector<std::string> tokens(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

// Checks the form of one command: its word, its number of words and the special targets. Whether a
// frame, label or child exists is left to checkAll(), because parseSymbol() does not yet know the
// final frame count at this point.
ScriptCommand parseCommand(const json& v, const std::string& p) {
  ScriptCommand c;
  c.source = text(v, p);
  c.jsonPath = p;
  auto t = tokens(c.source);
  if (t.empty()) fail(p, "empty script command");
  using Op = ScriptCommand::Op;
  const std::string& w = t[0];
  auto want = [&](size_t lo, size_t hi) {
    if (t.size() < lo || t.size() > hi) fail(p, "wrong number of words in \"" + c.source + "\"");
  };
  if (w == "stop")
    want(1, 1), c.op = Op::Stop;
  else if (w == "play")
    want(1, 1), c.op = Op::Play;
  else if (w == "nextFrame")
    want(1, 1), c.op = Op::NextFrame;
  else if (w == "prevFrame")
    want(1, 1), c.op = Op::PrevFrame;
  else if (w == "removeSelf")
    want(1, 1), c.op = Op::RemoveSelf;
  else if (w == "gotoAndPlay" || w == "gotoAndStop") {
    want(2, 2);
    c.op = w == "gotoAndPlay" ? Op::GotoAndPlay : Op::GotoAndStop;
    // Kept as text, since it may be a label; checkAll() decides whether it reads as a number.
    c.frame = t[1];
  } else if (w == "hide" || w == "show") {
    want(1, 2);
    c.op = w == "hide" ? Op::Hide : Op::Show;
    // With "hide" or "show" alone the path stays empty, and checkAll() then looks for no child.
    if (t.size() == 2) c.childPath = t[1];
  } else if (w == "call" || w == "call?") {
    if (t.size() < 3) fail(p, "\"" + c.source + "\": expected call TARGET OPERATION [ARGUMENTS...]");
    c.op = Op::Call;
    c.optional = w == "call?";
    c.target = t[1];
    c.operation = t[2];
    c.args.assign(t.begin() + 3, t.end());
    // Tokens are never empty, so the first character exists. Of the words that start with '@',
    // just these three are accepted, so a misspelt one is not taken for a child path.
    if (c.target[0] == '@' && c.target != "@parent" && c.target != "@scene" && c.target != "@self")
      fail(p, "unknown target \"" + c.target + "\" (use @parent, @scene, @self or a child path)");
  } else {
    fail(p, "unknown script command \"" + w +
                "\" (stop, play, gotoAndPlay, gotoAndStop, nextFrame, prevFrame, call, call?, hide, show, removeSelf)");
  }
  return c;
}

// Parses one symbol. The popup block is read first because the children need its frames, and the
// frame count is settled last, once tracks, labels and scripts have shown the highest frame in
// use.
std::unique_ptr<SymbolDef> parseSymbol(const std::string& name, const json& v, const std::string& p,
                                       const std::string& file) {
  const json& o = object(v, p);
  onlyKeys(o, p, {"frames", "labels", "scripts", "children", "pictureFrames", "popup", "note"});
  auto def = std::make_unique<SymbolDef>();
  def->name = name;
  def->file = file;
  std::optional<PopupFrames> popup;
  std::string popupPath = child(p, "popup");
  if (o.contains("popup")) {
    const json& po = object(o["popup"], popupPath);
    onlyKeys(po, popupPath, {"frames", "shown", "onShown", "onClosed"});
    if (o.contains("frames")) fail(child(p, "frames"), "a popup gives its frame count in \"popup\"");
    PopupFrames f;
    if (po.contains("frames")) f.frames = frameNumber(po["frames"], child(popupPath, "frames"));
    if (f.frames < 3) fail(child(popupPath, "frames"), "a popup has at least 3 frames: closed, shown and closing");
    // With "frames" 10 and no "shown", the default 14 would lie past the end, so the definition
    // must then name the shown frame itself.
    if (po.contains("shown"))
      f.shown = integer(po["shown"], child(popupPath, "shown"), 2, f.frames - 1,
                        "the shown frame lies between frame 2 and the frame before the last");
    else if (f.shown > f.frames - 1)
      fail(popupPath, "expected \"shown\": the default 14 is not before the last frame");
    popup = f;
  }
  if (o.contains("children")) {
    std::string cp = child(p, "children");
    const json& list = array(o["children"], cp);
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
      ChildDef c = parseChild(list[i], child(cp, i), popup ? &*popup : nullptr);
      // Masks, hit areas and script paths find children by name, so a name may occur once in a
      // symbol. Children without a name are exempt.
      if (!c.name.empty() && !names.insert(c.name).second)
        fail(child(child(cp, i), "name"), "two children are named \"" + c.name + "\"");
      def->children.push_back(std::move(c));
    }
  }
  if (o.contains("pictureFrames")) {
    // One picture per frame, as button looks, meters and stamps are drawn.
    std::string pp = child(p, "pictureFrames");
    // These children are added after the ones from "children", so they come later in the symbol's
    // child list.
    const json& list = array(o["pictureFrames"], pp);
    if (list.empty()) fail(pp, "expected at least one picture");
    for (size_t i = 0; i < list.size(); ++i) {
      ChildDef c;
      c.kind = ChildDef::Kind::Picture;
      c.picture = text(list[i], child(pp, i));
      c.name = "frame" + std::to_string(i + 1);
      c.jsonPath = child(pp, i);
      // Picture f is visible on frame f alone. Of three pictures, the second is hidden at 1, shown
      // at 2 and hidden at 3; the first needs no hiding keyframe before it and the last none after
      // it. Each keyframe sets its own visibility, so resolveTrack() is not needed.
      int f = int(i) + 1;
      c.trackShowsAndHides = true;
      c.track.push_back({1, {}, false});
      c.track.back().values.visible = f == 1;
      if (f > 1) {
        c.track.push_back({f, {}, false});
        c.track.back().values.visible = true;
      }
      if (size_t(f) < list.size()) {
        c.track.push_back({f + 1, {}, false});
        c.track.back().values.visible = false;
      }
      def->children.push_back(std::move(c));
    }
    // A lower bound: a "frames" or "popup" count further down may be larger, but not smaller.
    def->frames = int(list.size());
  }
  // Grows to the highest frame that a track, label or script uses. A track's last keyframe is its
  // highest, since keyframes are in increasing order.
  int maxUsed = def->frames;
  for (const ChildDef& c : def->children)
    if (!c.track.empty()) maxUsed = std::max(maxUsed, c.track.back().frame);
  if (o.contains("labels")) {
    std::string lp = child(p, "labels");
    const json& l = object(o["labels"], lp);
    for (auto it = l.begin(); it != l.end(); ++it) {
      int f = frameNumber(it.value(), child(lp, it.key()));
      // checkAll() takes a goto target made up of digits as a frame number, so a label such as
      // "12" could never be reached. The first character alone decides, which rules out "2nd" too.
      if (!it.key().empty() && std::isdigit(static_cast<unsigned char>(it.key()[0])))
        fail(child(lp, it.key()), "a label must not start with a digit (it would read as a frame number)");
      def->labels[it.key()] = f;
      maxUsed = std::max(maxUsed, f);
    }
  }
  if (o.contains("scripts")) {
    std::string sp = child(p, "scripts");
    const json& s = object(o["scripts"], sp);
    for (auto it = s.begin(); it != s.end(); ++it) {
      std::string fp = child(sp, it.key());
      int f = 0;
      if (!frameKey(it.key(), f)) fail(fp, "script keys are frame numbers from 1 to 100000");
      const json& cmds = array(it.value(), fp);
      for (size_t i = 0; i < cmds.size(); ++i) def->scripts[f].push_back(parseCommand(cmds[i], child(fp, i)));
      maxUsed = std::max(maxUsed, f);
    }
  }
  if (popup) {
    // The convention's stops and reports, in the frames it fixes.
    auto steps = [&](int frame, const char* key) {
      std::string sp = child(child(p, "scripts"), std::to_string(frame));
      // Must run after "scripts" has been read, or a script written by hand for one of these
      // frames would be mixed with the popup's own commands instead of being reported.
      if (def->scripts.count(frame))
        fail(sp, "frame " + std::to_string(frame) +
                     "'s script comes from \"popup\"; put its calls in \"onShown\" or "
                     "\"onClosed\"");
      ScriptCommand stop;
      stop.source = "stop";
      stop.jsonPath = popupPath;
      std::vector<ScriptCommand>& list = def->scripts[frame];
      // The stop leads the list, and the commands of "onShown" or "onClosed" follow it in their
      // written order.
      list.push_back(stop);
      if (key && o["popup"].contains(key)) {
        std::string kp = child(popupPath, key);
        const json& cmds = array(o["popup"][key], kp);
        for (size_t i = 0; i < cmds.size(); ++i) list.push_back(parseCommand(cmds[i], child(kp, i)));
      }
    };
    // The closed frame has only its stop, and there is no key for adding calls to it.
    steps(1, nullptr);
    steps(popup->shown, "onShown");
    steps(popup->frames, "onClosed");
    // The popup's count is fixed by its block, so a track, label or script beyond it is an error
    // and does not lengthen the symbol.
    if (popup->frames < maxUsed)
      fail(child(popupPath, "frames"),
           std::to_string(popup->frames) + " frames, but frame " + std::to_string(maxUsed) + " is used");
    def->frames = popup->frames;
  } else if (o.contains("frames")) {
    std::string fp = child(p, "frames");
    int frames = frameNumber(o["frames"], fp, "a symbol has at least one frame and at most 100000");
    if (frames < maxUsed)
      fail(fp, std::to_string(frames) + " frames, but frame " + std::to_string(maxUsed) + " is used");
    def->frames = frames;
  } else {
    // With neither "popup" nor "frames", the highest frame in use sets the length: a label at 5
    // and a script at 8 give at least 8 frames.
    def->frames = maxUsed;
  }
  return def;
}

}  // namespace

Library::Library() = default;
Library::~Library() {
  // Keeps current() from returning a library that no longer exists; it throws instead.
  if (g_current == this) g_current = nullptr;
}

namespace {

// Builds the document through the public event interface so that every failure the reader can
// raise (syntax, a number like 1e400 out of range, bad UTF-8) arrives with its position.
class DocumentBuilder : public json::json_sax_t {
 public:
  // Keeps a reference, so the document must outlive the builder.
  explicit DocumentBuilder(json& root) : root_(root) {}

  bool null() override { return put(nullptr); }
  bool boolean(bool v) override { return put(v); }
  bool number_integer(number_integer_t v) override { return put(v); }
  bool number_unsigned(number_unsigned_t v) override { return put(v); }
  bool number_float(number_float_t v, const string_t&) override { return put(v); }
  bool string(string_t& v) override { return put(std::move(v)); }
  bool binary(binary_t& v) override { return put(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string& token, const json::exception& e) override {
    // If the reader stopped at byte 20 after a three-byte token, the error is placed at 17. The
    // min keeps the unsigned subtraction from wrapping when the token is longer than the position.
    errorAt = position - std::min(position, token.size());  // where the offending token starts
    error = e.what();
    return false;
  }

  size_t errorAt = 0;
  std::string error;

 private:
  // Stores a value as the root, under the last key read or at the end of an array, and returns its
  // address in the tree. open() keeps that address on the stack so that later values land inside
  // the new container.
  json* place(json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& top = *stack_.back();
    if (top.is_object()) {
      // Takes the slot by key, so if a key is given twice the later value replaces the earlier
      // one.
      json& slot = top[key_];
      slot = std::move(v);
      return &slot;
    }
    top.push_back(std::move(v));
    return &top.back();
  }
  bool put(json v) {
    place(std::move(v));
    return true;
  }
  bool open(json v) {
    stack_.push_back(place(std::move(v)));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  json& root_;
  std::vector<json*> stack_;  // the open containers; a child container is filled before its parent grows
  std::string key_;
};

// "line 3, column 14" of a byte offset (columns count characters, not bytes).
std::string lineAndColumn(const std::string& text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n')
      ++line, column = 1;
    else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      ++column;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// For callers that want a plain answer: the status carries the first problem and the others are
// not passed on.
Status Library::loadText(const std::string& jsonText, const std::string& sourceName) {
  return loadTextReporting(jsonText, sourceName, nullptr);
}

// Loads one document, all or nothing: if one symbol is bad, none of the document's symbols is
// stored. The status holds the first problem, and all, when given, receives every problem found.
Status Library::loadTextReporting(const std::string& jsonText, const std::string& sourceName,
                                  std::vector<std::string>* all) {
  auto refuse = [&](const std::string& message) {
    if (all) all->push_back(message);
    return Status::error(message);
  };
  json doc;
  DocumentBuilder builder(doc);
  if (!json::sax_parse(jsonText, &builder))
    return refuse(sourceName + ": " + lineAndColumn(jsonText, builder.errorAt) + ": not valid JSON: " + builder.error);
  std::map<std::string, std::unique_ptr<SymbolDef>> parsed;
  std::vector<std::string> problems;
  auto report = [&](const DefError& e) {
    problems.push_back(sourceName + ": " + (e.path.empty() ? "/" : e.path) + ": " + e.message);
  };
  // Collects the names of good and bad symbols alike, since a single problem keeps the whole
  // document out.
  std::vector<std::string> names;
  try {
    const json& root = object(doc, "");
    onlyKeys(root, "", {"symbols", "note"});
    if (!root.contains("symbols")) fail("", "expected a \"symbols\" object");
    const json& syms = object(root["symbols"], "/symbols");
    for (auto it = syms.begin(); it != syms.end(); ++it) {
      names.push_back(it.key());
      std::string p = child("/symbols", it.key());
      // Each symbol on its own, so that one run reports the first problem of every symbol.
      try {
        // A symbol from an earlier load is never replaced; the message names the file that defined
        // it.
        if (symbols_.count(it.key()))
          fail(p, "symbol \"" + it.key() + "\" is already defined in " + symbols_[it.key()]->file);
        parsed[it.key()] = parseSymbol(it.key(), it.value(), p, sourceName);
      } catch (const DefError& e) {
        report(e);
      }
    }
  } catch (const DefError& e) {
    report(e);
  } catch (const json::exception& e) {
    problems.push_back(sourceName + ": " + e.what());
  }
  if (!problems.empty()) {
    // Remembers what was refused, so that checkAll() does not add a "no symbol named" message for
    // each child that uses a symbol whose real problem is already reported. Names already loaded
    // from another file are left out, because those symbols do exist.
    for (const std::string& n : names)
      if (!symbols_.count(n)) refused_.insert(n);
    if (all) all->insert(all->end(), problems.begin(), problems.end());
    return Status::error(problems.front());
  }
  // Reached only without problems, so symbols_ changes here or not at all.
  for (auto& [k, v] : parsed) symbols_[k] = std::move(v);
  return Status::success();
}

namespace {
// Regular files only, and no bigger than a library file has reason to be.
Status readLibraryFile(const std::string& path, std::string& text) {
  ReadResult r = readRegularFile(path, Library::kMaxFileBytes, "library file");
  if (r.state == ReadResult::State::Missing) return Status::error(path + ": cannot be read: no such file");
  if (r.state == ReadResult::State::Failed) return Status::error(r.message);
  text = std::move(r.bytes);
  return Status::success();
}
}  // namespace

Status Library::loadFile(const std::string& path) {
  std::string text;
  if (Status s = readLibraryFile(path, text); !s) return s;
  return loadText(text, path);
}

namespace {
Status libraryFiles(const std::string& dir, std::vector<std::filesystem::path>& files) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Status::error(dir + ": no such symbol library folder");
  // Takes the .json files directly in the folder and does not go into subfolders.
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  if (ec) return Status::error(dir + ": " + ec.message());
  // Directory order is unspecified. Sorting makes it repeatable which of two definitions of a
  // symbol counts as the first and which problem is reported first.
  std::sort(files.begin(), files.end());
  return Status::success();
}
}  // namespace

// Stops at the first file that fails, with the symbols of earlier files still loaded. Validation
// waits until the last file is in, because a symbol may use one from a later file.
Status Library::loadDirectory(const std::string& dir) {
  std::vector<std::filesystem::path> files;
  if (Status s = libraryFiles(dir, files); !s) return s;
  for (const auto& f : files)
    if (Status s = loadFile(f.string()); !s) return s;
  return validate();
}

// Carries on past bad files, so one run lists the problems of the whole folder, followed by those
// of the references between symbols. An unreadable folder gives a single message, and an empty
// result means no problems.
std::vector<std::string> Library::loadDirectoryReportingAll(const std::string& dir) {
  std::vector<std::string> all;
  std::vector<std::filesystem::path> files;
  if (Status s = libraryFiles(dir, files); !s) return {s.message()};
  for (const auto& f : files) {
    std::string text;
    if (Status s = readLibraryFile(f.string(), text); !s)
      all.push_back(s.message());
    else
      loadTextReporting(text, f.string(), &all);
  }
  Check check = checkAll();
  all.insert(all.end(), check.problems.begin(), check.problems.end());
  return all;
}

Status Library::validate() const {
  Check check = checkAll();
  return check.problems.empty() ? Status::success() : Status::error(check.problems.front());
}

// Checks what needs all symbols at once, in two passes: first the names and frames each symbol
// refers to, then which symbols contain which. problems holds the messages; unbuildable holds the
// symbols that could not be built, including those that contain such a symbol. A bad script target
// is a problem but does not make its symbol unbuildable.
Library::Check Library::checkAll() const {
  Check out;
  auto where = [](const SymbolDef& s, const std::string& p) { return s.file + ": " + p + ": "; };
  auto problem = [&](const SymbolDef& s, const std::string& p, const std::string& what) {
    out.problems.push_back(where(s, p) + what);
  };
  for (const auto& entry : symbols_) {
    const std::string& name = entry.first;
    const auto& s = entry.second;  // a plain name, so lambdas below may capture it
    std::string sp = "/symbols/" + name;
    for (const ChildDef& c : s->children) {
      if (c.kind == ChildDef::Kind::Symbol && !symbols_.count(c.symbol)) {
        out.unbuildable.insert(name);
        // The symbol stays marked unbuildable either way; just the message is dropped when the
        // missing one was refused on loading.
        if (!refused_.count(c.symbol)) problem(*s, c.jsonPath + "/symbol", "no symbol named \"" + c.symbol + "\"");
      }
      auto sibling = [&](const std::string& n) {
        return std::any_of(s->children.begin(), s->children.end(), [&](const ChildDef& o) { return o.name == n; });
      };
      if (!c.mask.empty() && !sibling(c.mask)) {
        out.unbuildable.insert(name);
        problem(*s, c.jsonPath + "/mask", "no sibling named \"" + c.mask + "\"");
      }
      if (!c.hitArea.empty() && !sibling(c.hitArea)) {
        // The name is looked for among the siblings first and then among the direct children of
        // the child's own symbol, which may itself be missing.
        const SymbolDef* inner = find(c.symbol);
        bool own = inner && std::any_of(inner->children.begin(), inner->children.end(),
                                        [&](const ChildDef& o) { return o.name == c.hitArea; });
        if (!own) {
          out.unbuildable.insert(name);
          problem(*s, c.jsonPath + "/hitArea", "no sibling or own child named \"" + c.hitArea + "\"");
        }
      }
      if (!c.track.empty() && c.track.back().frame > s->frames)
        problem(*s, c.jsonPath + "/track", "keyframe past the last frame " + std::to_string(s->frames));
    }
    for (const auto& [frame, cmds] : s->scripts) {
      for (size_t i = 0; i < cmds.size(); ++i) {
        const ScriptCommand& c = cmds[i];
        const std::string& cp = c.jsonPath;
        if (c.op == ScriptCommand::Op::GotoAndPlay || c.op == ScriptCommand::Op::GotoAndStop) {
          int f = 0;
          // "12" is checked against the frame range and "open" against the labels. A word that is
          // only partly a number, such as "12a", counts as a label.
          auto r = std::from_chars(c.frame.data(), c.frame.data() + c.frame.size(), f);
          bool isNumber = r.ec == std::errc() && r.ptr == c.frame.data() + c.frame.size();
          if (isNumber && (f < 1 || f > s->frames))
            problem(*s, cp, "frame " + c.frame + " outside 1.." + std::to_string(s->frames));
          if (!isNumber && !s->labels.count(c.frame)) problem(*s, cp, "no frame label \"" + c.frame + "\"");
        }
        if ((c.op == ScriptCommand::Op::Hide || c.op == ScriptCommand::Op::Show) && !c.childPath.empty()) {
          // Only the first step of a dotted path is checked: for "panel.button" that is "panel".
          std::string first = c.childPath.substr(0, c.childPath.find('.'));
          bool found =
              std::any_of(s->children.begin(), s->children.end(), [&](const ChildDef& o) { return o.name == first; });
          if (!found) problem(*s, cp, "no child named \"" + first + "\"");
        }
      }
    }
  }

  // Containment, walked with an explicit stack (a chain of 100,000 symbols must not exhaust the
  // real one): a symbol that contains itself would build forever; past a bounded nesting depth or
  // object count a build would exhaust the stack or memory.
  enum Mark { New, OnPath, Done };
  struct Info {
    Mark mark = New;
    int depth = 0;     // longest chain of symbols from here, this one included
    long objects = 0;  // objects one build of it makes (saturates above the bound)
  };
  std::unordered_map<const SymbolDef*, Info> info;
  struct Frame {
    const SymbolDef* def;
    // The next child to visit. It moves on before the walk goes down, so on the way back the
    // symbol resumes with the following child.
    size_t next = 0;
  };
  for (const auto& [rootName, rootDef] : symbols_) {
    // Already covered as part of an earlier symbol's tree, so each symbol is walked once however
    // many others use it.
    if (info[rootDef.get()].mark != New) continue;
    std::vector<Frame> stack{{rootDef.get()}};
    info[rootDef.get()].mark = OnPath;
    while (!stack.empty()) {
      // Pushing to the stack may move its frames, so top must not be used after the push below.
      // def refers to the symbol itself and stays valid.
      Frame& top = stack.back();
      const SymbolDef& def = *top.def;
      if (top.next < def.children.size()) {
        const ChildDef& c = def.children[top.next++];
        const SymbolDef* inner = c.kind == ChildDef::Kind::Symbol ? find(c.symbol) : nullptr;
        if (!inner) continue;
        Info& in = info[inner];
        // OnPath means the symbol is still open further down the stack, so it contains itself. For
        // A, B and C on the stack and a child B in C, the loop is reported as B -> C -> B, without
        // A.
        if (in.mark == OnPath) {
          std::vector<std::string> loop;
          for (const Frame& f : stack)
            if (!loop.empty() || f.def == inner) loop.push_back(f.def->name);
          loop.push_back(c.symbol);
          std::string cycle;
          for (size_t i = 0; i < loop.size(); ++i) {
            // A long loop is named by its ends.
            if (loop.size() > 12 && i == 6) {
              // A loop list of 21 names (20 symbols, the first repeated at the end) prints names 0
              // to 5, this note, and then names 15 to 20.
              cycle += "... (" + std::to_string(loop.size() - 1) + " symbols) -> ";
              i = loop.size() - 6;
            }
            cycle += loop[i] + (i + 1 < loop.size() ? " -> " : "");
          }
          // Takes in the symbols above the loop too, since building one of those would run into
          // it.
          for (const Frame& f : stack) out.unbuildable.insert(f.def->name);
          problem(def, c.jsonPath + "/symbol", "symbol \"" + c.symbol + "\" contains itself: " + cycle);
        } else if (in.mark == New) {
          in.mark = OnPath;
          stack.push_back({inner});
        }
        continue;
      }
      // All children done: this symbol's depth and size follow from theirs.
      int d = 1;
      long n = 1;
      bool childrenWithinBounds = true;
      for (const ChildDef& c : def.children) {
        const SymbolDef* inner = c.kind == ChildDef::Kind::Symbol ? find(c.symbol) : nullptr;
        if (!inner) {
          // A shape, picture or text counts as one object. Stopping at one above the cap still
          // shows that it was passed, and keeps the sum from overflowing when large symbols are
          // nested.
          n = std::min(n + 1, kMaxObjectsPerBuild + 1);
          continue;
        }
        const Info& in = info[inner];
        // A button of two shapes has depth 1 and 3 objects; a panel of four such buttons has depth
        // 2 and 1 + 4 * 3 = 13 objects.
        d = std::max(d, in.depth + 1);
        n = std::min(n + in.objects, kMaxObjectsPerBuild + 1);
        childrenWithinBounds = childrenWithinBounds && in.depth <= kMaxNesting && in.objects <= kMaxObjectsPerBuild;
        // Children are finished before their parents, so the mark travels up through all the
        // symbols that contain a broken one.
        if (out.unbuildable.count(c.symbol)) out.unbuildable.insert(def.name);
      }
      Info& self = info[&def];
      self.depth = d;
      self.objects = n;
      self.mark = Done;
      // A symbol already marked, for a missing child or a loop, gets no further message about its
      // size.
      if (!out.unbuildable.count(def.name) && (d > kMaxNesting || n > kMaxObjectsPerBuild)) {
        out.unbuildable.insert(def.name);
        // Said once, at the symbol that crosses the bound, not at every symbol above it.
        if (childrenWithinBounds && d > kMaxNesting)
          problem(def, "/symbols/" + def.name,
                  "symbols nest more than " + std::to_string(kMaxNesting) + " deep from here");
        if (childrenWithinBounds && n > kMaxObjectsPerBuild)
          problem(def, "/symbols/" + def.name,
                  "one build of this symbol would make more than " + std::to_string(kMaxObjectsPerBuild) + " objects");
      }
      stack.pop_back();
    }
  }
  return out;
}

// Null when there is no such symbol. The pointer belongs to the library.
const SymbolDef* Library::find(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second.get();
}

// For callers to whom a missing symbol is a mistake in the program; find() is the one that can
// answer "none".
const SymbolDef& Library::symbol(const std::string& name) const {
  const SymbolDef* s = find(name);
  if (!s) throw ProgrammingError("no symbol named '" + name + "' in the library (assets/library/*.json)");
  return *s;
}

std::vector<std::string> Library::symbolNames() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : symbols_) out.push_back(k);
  return out;
}

// Registers the class that build() uses for a symbol. A second link of the same name replaces the
// first, and the symbol need not be loaded yet.
void Library::link(const std::string& symbolName, Factory factory, ClassFacts facts) {
  if (!facts.name.empty()) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If the name
    // cannot be demangled, it is kept as given.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(facts.name.c_str(), nullptr, nullptr, &status),
                                                    std::free);
    if (status == 0 && readable) facts.name = readable.get();
  }
  factories_[symbolName] = {std::move(factory), std::move(facts)};
}

void Library::link(const std::string& symbolName, Factory factory) { link(symbolName, std::move(factory), {}); }

std::vector<std::string> Library::linkedSymbols() const {
  std::vector<std::string> out;
  for (const auto& entry : factories_) out.push_back(entry.first);
  return out;
}

std::string Library::linkedClassName(const std::string& symbolName) const {
  auto it = factories_.find(symbolName);
  if (it == factories_.end()) return {};
  // Falls back to the symbol's name when the class was linked without facts; an unlinked symbol
  // gives an empty string.
  return it->second.facts.name.empty() ? symbolName : it->second.facts.name;
}

const std::vector<NeededChild>& Library::neededChildren(const std::string& symbolName) const {
  // Static, so that the returned reference stays valid when the symbol has no link.
  static const std::vector<NeededChild> none;
  auto it = factories_.find(symbolName);
  return it == factories_.end() ? none : it->second.facts.needs;
}

const OperationTable& Library::operationsOf(const std::string& symbolName) const {
  auto it = factories_.find(symbolName);
  // An unlinked symbol is built as a plain MovieClip, so the table of that class is the right
  // answer for it as well.
  if (it != factories_.end() && it->second.facts.operations) return it->second.facts.operations();
  return MovieClip::operationTable();
}

bool Library::isSceneSymbol(const std::string& symbolName) const {
  auto it = factories_.find(symbolName);
  return it != factories_.end() && it->second.facts.scene;
}

std::unique_ptr<DisplayObject> Library::build(const std::string& name) {
  // Makes this library the current one for the factory and the constructors it runs. Nested builds
  // open their own Scope and restore this one.
  Scope scope(*this);
  auto it = factories_.find(name);
  if (it != factories_.end()) {
    std::unique_ptr<DisplayObject> obj = it->second.factory();
    auto* clip = dynamic_cast<MovieClip*>(obj.get());
    // A factory can return whatever it likes, so the result is checked: it must be a MovieClip
    // whose symbol has the requested name, otherwise the timeline and children would come from
    // another symbol.
    if (!clip || !clip->symbol() || clip->symbol()->name != name)
      throw ProgrammingError("the class linked to symbol '" + name + "' must be a MovieClip built from that symbol");
    return obj;
  }
  return std::make_unique<MovieClip>(symbol(name));
}

Library::BuildGuard::BuildGuard(Library& lib, const SymbolDef& def) : lib_(lib) {
  // The outermost build starts the object count afresh, and nested ones add to it. building_ runs
  // from the outermost symbol at the front to the innermost at the back.
  if (lib_.building_.empty()) lib_.builtObjects_ = 0;
  lib_.building_.push_back(&def);
  if (int(lib_.building_.size()) > kMaxNesting) {
    std::string outer = lib_.building_.front()->name;
    // The destructor does not run when a constructor throws, so the entry just pushed is removed
    // by hand. The name is copied first because the list is about to change.
    lib_.building_.pop_back();
    throw ProgrammingError("building symbol '" + outer + "': symbols nest more than " + std::to_string(kMaxNesting) +
                           " deep at '" + def.name + "' (" + def.file + ")");
  }
}

Library::BuildGuard::~BuildGuard() { lib_.building_.pop_back(); }

// The entry point for a whole tree. Frame-one scripts wait until the tree is complete;
// createChild() calls build() instead, so nested symbols do not run them early.
std::unique_ptr<DisplayObject> Library::instantiate(const std::string& name) {
  auto obj = build(name);
  MovieClip::runPendingFrameOneScripts();
  return obj;
}

std::unique_ptr<DisplayObject> Library::createChild(const ChildDef& def) {
  // Counts towards the whole outermost build, so many small symbols together can reach the cap.
  // The message names the outermost and innermost symbols, or "?" when no build is open.
  if (++builtObjects_ > kMaxObjectsPerBuild) {
    std::string outer = building_.empty() ? std::string("?") : building_.front()->name;
    std::string here = building_.empty() ? std::string("?") : building_.back()->name;
    throw ProgrammingError("building symbol '" + outer + "' made more than " + std::to_string(kMaxObjectsPerBuild) +
                           " objects; symbol '" + here + "' passed the cap");
  }
  std::unique_ptr<DisplayObject> obj;
  switch (def.kind) {
    case ChildDef::Kind::Symbol: obj = build(def.symbol); break;
    case ChildDef::Kind::Shape: {
      auto s = std::make_unique<Shape>();
      for (const GraphicsPrimitive& g : def.shape) {
        // Line and fill settings carry over from one drawing call to the next, so both are set
        // anew for each primitive; without endFill() an unfilled shape would take the fill of the
        // one before it.
        s->graphics().lineStyle(g.lineWidth, g.lineColor, g.lineAlpha);
        if (g.filled)
          s->graphics().beginFill(g.fillColor, g.fillAlpha);
        else
          s->graphics().endFill();
        switch (g.kind) {
          case GraphicsPrimitive::Kind::Rect:
            s->graphics().drawRect(g.rect.x, g.rect.y, g.rect.width, g.rect.height);
            break;
          case GraphicsPrimitive::Kind::RoundRect:
            s->graphics().drawRoundRect(g.rect.x, g.rect.y, g.rect.width, g.rect.height, g.cornerRadius);
            break;
          case GraphicsPrimitive::Kind::Ellipse:
            s->graphics().drawEllipse(g.rect.x, g.rect.y, g.rect.width, g.rect.height);
            break;
        }
      }
      obj = std::move(s);
      break;
    }
    case ChildDef::Kind::Picture: {
      std::shared_ptr<const ImageAsset> img;
      // Without an image provider the Picture is made with a null image and no error; with one, a
      // picture that cannot be had stops the build.
      if (images_) {
        img = images_->image(def.picture);
        if (!img) {
          // The decoder's reason tells a damaged or oversized file from a missing one.
          std::string why = images_->failureReason();
          throw ProgrammingError(
              why.empty() ? "no picture '" + def.picture + "' in assets/art (wanted at " + def.jsonPath + ")"
                          : "picture '" + def.picture + "' (wanted at " + def.jsonPath + ") cannot be used: " + why);
        }
      }
      obj = std::make_unique<Picture>(std::move(img));
      break;
    }
    case ChildDef::Kind::Text: obj = std::make_unique<TextField>(def.text); break;
  }
  obj->setName(def.name);
  obj->setPosition(def.x, def.y);
  obj->setScaleX(def.scaleX);
  obj->setScaleY(def.scaleY);
  obj->setRotation(def.rotation);
  obj->setAlpha(def.alpha);
  obj->setVisible(def.visible);
  // Set only if the definition says so. Otherwise the object keeps what its own constructor chose,
  // which matters for linked classes.
  if (def.mouseEnabled) obj->setMouseEnabled(*def.mouseEnabled);
  if (def.mouseChildren)
    if (auto* s = dynamic_cast<Sprite*>(obj.get())) s->setMouseChildren(*def.mouseChildren);
  return obj;
}

Library& Library::current() {
  // Throws when no Scope is open; currentOrNull() is for callers that can do without a library.
  if (!g_current) throw ProgrammingError("no symbol library is installed (Library::Scope)");
  return *g_current;
}
Library* Library::currentOrNull() { return g_current; }

// Scopes nest and must end in the reverse of the order they began, since each one restores the
// library it found.
Library::Scope::Scope(Library& lib) : previous_(g_current) { g_current = &lib; }
Library::Scope::~Scope() { g_current = previous_; }

}  // namespace rt
