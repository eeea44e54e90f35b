// The parsed form of a symbol from assets/library/*.json: what the editor would have laid out.
// Definitions are immutable once loaded; clips keep pointers into them for their whole life.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Graphics.h"

namespace rt {

// One step of a frame script. Parsed and checked when the library loads.
struct ScriptCommand {
  enum class Op { Stop, Play, GotoAndPlay, GotoAndStop, NextFrame, PrevFrame, Call, Hide, Show, RemoveSelf };
  Op op = Op::Stop;
  std::string frame;      // goto: a frame number or a label
  std::string target;     // call: "@parent", "@scene", "@self" or a child path
  std::string operation;  // call
  std::vector<std::string> args;
  bool optional = false;  // "call?": skipped when the target or the operation is missing
  std::string childPath;  // hide/show: empty = the clip itself
  std::string source;     // the text as written, for messages
  std::string jsonPath;   // where it was written (a popup's generated steps: the "popup" key)
};

// Values a keyframe sets. Unset fields carry over from the previous keyframe.
struct TrackValues {
  std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
  std::optional<bool> visible;
};

struct Keyframe {
  int frame = 1;
  TrackValues values;
  bool tween = false;  // interpolate linearly to the next keyframe
};

struct TextFieldDef {
  double width = 100, height = 30;
  std::string font;  // empty = the default face
  double size = 24;
  uint32_t color = 0x000000;
  std::string align = "left";  // left, center, right
  bool bold = false;
  bool multiline = false;
  bool wordWrap = false;
  std::string autoSize = "none";  // none, left, center, right
  double leading = 0;
  std::string text;
  bool html = false;
  bool selectable = false;
};

struct ChildDef {
  enum class Kind { Symbol, Shape, Picture, Text };
  Kind kind = Kind::Symbol;
  std::string name;
  std::string symbol;   // Kind::Symbol
  std::string picture;  // Kind::Picture: file under assets/art
  std::vector<GraphicsPrimitive> shape;
  TextFieldDef text;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  std::optional<bool> mouseEnabled, mouseChildren;
  std::string mask;     // name of a sibling that masks this child
  std::string hitArea;  // name of a sibling (or own child) that is this child's touch region
  // "anchor": the point of the child's built look (0..1 of its bounds across and down) that x and
  // y place; tracks' x and y place the same point.
  bool anchored = false;
  double anchorX = 0, anchorY = 0;
  std::vector<Keyframe> track;
  // The track shows and hides the child: it starts after frame 1 or a keyframe names "visible".
  bool trackShowsAndHides = false;
  std::string jsonPath;  // where it was written, for messages
};

struct SymbolDef {
  std::string name;
  std::string file;
  int frames = 1;
  std::map<std::string, int> labels;
  std::map<int, std::vector<ScriptCommand>> scripts;
  std::vector<ChildDef> children;
};

}  // namespace rt
