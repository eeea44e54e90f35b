/*
 * Turns the lines of running talks into small captioned pictures and lays them out as contact
 * sheets. lineShown() picks a line and makes it pending; betweenFrames() draws it into scratch_
 * until the screen is still, then keep() files it under its sheet. A line left earlier is drawn at
 * once by lineLeft(), and talkGone() drops one whose talk has ended. Sheets pile up over all runs,
 * while setStage() clears what belongs to a single run; write() comes last.
 */
#include "app/Storyboard.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/Main.h"
#include "rules/Pro.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "scenecontrol/SceneController.h"
#include "scenes/ending/ENDScene.h"
#include "story/BadendView.h"

namespace qm {

using json = nlohmann::json;

namespace {

// Splits without decoding escapes: "/Research/2/Room/1/3" gives five parts. A pointer that does
// not begin with a slash gives none, and a trailing slash adds an empty last part.
std::vector<std::string> parts(const std::string& pointer) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < pointer.size() && pointer[at] == '/') {
    size_t next = pointer.find('/', at + 1);
    out.push_back(pointer.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
    if (next == std::string::npos) break;
    at = next;
  }
  return out;
}

bool isNumber(const std::string& s) {
  // At most five digits, so std::stoi in dayOf() cannot overflow; signs and empty text are
  // refused.
  return !s.empty() && s.size() < 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The start of a line's text, enough to know it again: up to `chars` characters.
std::string lineStart(const json& e, int chars) {
  std::string body = e.is_object() && e.contains("Body") && e["Body"].is_string() ? e["Body"].get<std::string>() : "";
  size_t cut = 0;
  // Steps over whole UTF-8 characters by their lead byte, so none is split: "已暂停" is nine bytes,
  // and with chars at 2 the cut falls at 6.
  for (int n = 0; cut < body.size() && n < chars; ++n) {
    unsigned char c = static_cast<unsigned char>(body[cut]);
    cut += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  // A sequence broken off at the end of the text could carry the cut past it.
  cut = std::min(cut, body.size());
  std::string start = body.substr(0, cut);
  std::replace(start.begin(), start.end(), '\n', ' ');  // one caption line
  return start + (cut < body.size() ? "…" : "");
}

// A key as a JSON pointer writes it.
std::string escaped(const std::string& key) {
  std::string out;
  // Each character is replaced once, so the "~" of an escape is not escaped again: "a/b~" becomes
  // "a~1b~0".
  for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

// Depth first under `at`: the pointer (relative to `at`) of the first value equal to `wanted`.
bool findEqual(const json& at, const json& wanted, std::string& path) {
  // The path is built on the way back, each level putting its own step in front, so the caller
  // must pass it in empty. A match at the root leaves it empty.
  if (at == wanted) return true;
  if (at.is_array()) {
    for (size_t i = 0; i < at.size(); ++i)
      if (findEqual(at[i], wanted, path)) {
        path = "/" + std::to_string(i) + path;
        return true;
      }
  } else if (at.is_object()) {
    // Plain values directly under a key are skipped, while array elements are compared whatever
    // their type.
    for (const auto& [key, value] : at.items())
      if (value.is_structured() && findEqual(value, wanted, path)) {
        path = "/" + escaped(key) + path;
        return true;
      }
  }
  return false;
}

}  // namespace

// The story is held by reference and must outlive the storyboard.
Storyboard::Storyboard(const json& story, int day) : story_(story), day_(day) {
  renderer_.setBackground(kSheetColor);
  Talk::addWatcher(this);
}

Storyboard::~Storyboard() { Talk::removeWatcher(this); }

// sheets_ stays as it is, so a line drawn in an earlier run is not drawn again in the next.
void Storyboard::setStage(rt::Stage* stage) {
  stage_ = stage;
  pending_ = {};
  speaker_.clear();
  background_.clear();
  portrait_.clear();
  badendDrawn_ = false;
}

std::string Storyboard::sheetOf(const std::string& source) {
  std::vector<std::string> p = parts(source);
  if (p.empty()) return "";
  if (p[0] == "Opening") return "opening";
  if (p[0] == "Tutorial") return "day1-morning";
  if (p[0] == "Ending" && p.size() >= 2 && isNumber(p[1])) return "ending-" + p[1];
  // The other sheets need three parts, so "/Round/3" gets none, while "/Ending/2" has already been
  // answered as "ending-2".
  if (p.size() < 3 || !isNumber(p[1])) return "";
  std::string day = "day" + p[1] + "-";
  if (p[0] == "Round") return day + "meeting";
  if (p[0] != "Research") return "";
  if (p[2] == "Start") return day + "morning";
  if (p[2] == "NoItem") return day + "map";
  if (p[2] == "Room" && p.size() >= 5 && isNumber(p[3]) && isNumber(p[4])) return day + "room-" + p[3] + "-" + p[4];
  return "";
}

int Storyboard::dayOf(const std::string& sheet) {
  if (sheet == "opening") return 1;
  if (sheet.rfind("ending-", 0) == 0) return 5;
  if (sheet.rfind("day", 0) != 0) return 0;
  size_t dash = sheet.find('-');
  // For "day12-map" the dash is at 5, so two characters from position 3 give "12".
  std::string n = sheet.substr(3, dash == std::string::npos ? std::string::npos : dash - 3);
  return isNumber(n) ? std::stoi(n) : 0;
}

std::string Storyboard::entryPath(const json& story, const std::string& source, const json& entry) {
  if (entry.is_object()) {
    auto at = entry.find("@at");
    if (at != entry.end() && at->is_string()) return at->get<std::string>();
  }
  json::json_pointer where;
  try {
    where = json::json_pointer(source);
  } catch (const json::exception&) {
    return "";
  }
  // Checked first because operator[] on a const json must not be given a missing key.
  if (!story.contains(where)) return "";
  std::string path;
  // Entries are compared by value, so of two identical ones without "@at" both get the first one's
  // path, and so the same caption.
  if (!findEqual(story[where], entry, path)) return "";
  return source + path;
}

bool Storyboard::wanted(const std::string& sheet, const std::string& caption) const {
  if (sheet.empty() || (day_ != 0 && dayOf(sheet) != day_)) return false;
  auto it = sheets_.find(sheet);
  return it == sheets_.end() || !it->second.captions.count(caption);
}

void Storyboard::lineShown(const Talk& talk, bool firstOfTalk) {
  // Compared before the three fields are overwritten. They are updated even for a line that is not
  // drawn, so each line is measured against the one just before it.
  bool changed = firstOfTalk || talk.speaker() != speaker_ || talk.backgroundName() != background_ ||
                 talk.characterName() != portrait_;
  speaker_ = talk.speaker();
  background_ = talk.backgroundName();
  portrait_ = talk.characterName();
  if (!changed || !talk.entry()) return;
  const json& e = *talk.entry();
  std::string sheet = sheetOf(talk.source());
  std::string path = entryPath(story_, talk.source(), e);
  std::string caption = (path.empty() ? talk.source() + " (spliced)" : path) + "\n" +
                        (talk.speaker().empty() ? "" : talk.speaker() + "：") + lineStart(e, 18);
  if (!wanted(sheet, caption)) return;
  pending_ = {&talk, sheet, caption, 0};
}

void Storyboard::lineLeft(const Talk& talk) {
  // Once betweenFrames() has kept the line, pending_ is empty and this does nothing.
  if (pending_.talk == &talk) capture(pending_.sheet, pending_.caption);
}

void Storyboard::talkGone(const Talk& talk) {
  // betweenFrames() calls through this pointer, so it must not outlast the talk.
  if (pending_.talk == &talk) pending_ = {};
}

void Storyboard::betweenFrames() {
  if (pending_.talk && stage_ && !pending_.talk->isTyping()) {
    // The first look always draws; a later one that draws nothing new finds the screen still.
    bool moved = renderer_.renderIfChanged(*stage_, scratch_, toThumb());
    // The first look merely sets the picture to compare with. From the second on, a still screen
    // is kept at once; one that keeps moving is kept at the thirteenth look, when settling reaches
    // 13 and passes kSettleFrames. scratch_ already holds the picture, so no further drawing is
    // needed.
    if (pending_.settling++ > 0 && (!moved || pending_.settling > kSettleFrames))
      keep(pending_.sheet, pending_.caption);
  }
  watchBadend();
}

void Storyboard::watchBadend() {
  Main* main = Main::getInstance();
  auto* end = main ? dynamic_cast<ENDScene*>(main->sceneController->getStartScene()) : nullptr;
  if (!end || !end->badendView().visible() || end->badendView().startText) {
    badendDrawn_ = false;
    return;
  }
  // Drawn once its story and title are told, as the player reads it before the last tap.
  if (badendDrawn_ || end->badendView().startTitleText) return;
  // Set before the wanted() test, so an end that is not wanted is not looked at again on every
  // frame. It is cleared when the view is hidden or starts telling its story.
  badendDrawn_ = true;
  int day = end->request().badEndDay, no = end->request().badEnd;
  // Ends are numbered on through the days, three to a day: day 2, end 1 becomes "day2-badend-4",
  // while the caption keeps the number within the day.
  std::string sheet = "day" + std::to_string(day) + "-badend-" + std::to_string((day - 1) * 3 + no);
  std::string caption = "/Round/" + std::to_string(day) + "/End/" + std::to_string(no) + "\n" +
                        lineStart(end->badendView().endObject, 18);
  if (wanted(sheet, caption)) capture(sheet, caption);
}

rt::Matrix Storyboard::toThumb() const {
  // Scaled by width alone: 240 / 640 is 0.375, which takes a height of 960 to exactly 360. Callers
  // must have checked stage_ first.
  const double scale = double(kThumbWidth) / stage_->stageWidth();
  return {scale, 0, 0, scale, 0, 0};
}

void Storyboard::capture(std::string sheet, std::string caption) {
  if (!stage_) {
    pending_ = {};
    return;
  }
  renderer_.render(*stage_, scratch_, toThumb());
  keep(std::move(sheet), std::move(caption));
}

void Storyboard::keep(std::string sheet, std::string caption) {
  pending_ = {};  // by value above: they may be the pending line's own
  // The one place a sheet is created, and it gets a frame at once, so no sheet in the map is
  // empty; write() divides by a column count that relies on this.
  Sheet& s = sheets_[sheet];
  s.captions.insert(caption);
  s.frames.push_back({caption, scratch_});
}

const std::vector<Storyboard::Frame>& Storyboard::frames(const std::string& sheet) const {
  // A shared empty list lets the method return a reference for an unknown sheet too. References to
  // single frames may go stale when the sheet grows.
  static const std::vector<Frame> none;
  auto it = sheets_.find(sheet);
  return it == sheets_.end() ? none : it->second.frames;
}

size_t Storyboard::frameCount() const {
  size_t n = 0;
  for (const auto& [name, s] : sheets_) n += s.frames.size();
  return n;
}

rt::Status Storyboard::write(const std::string& dir, std::vector<std::string>& written) const {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return rt::Status::error("the storyboard folder " + dir + " cannot be made: " + ec.message());
  rt::Renderer renderer;
  renderer.setBackground(kSheetColor);
  for (const auto& [name, s] : sheets_) {
    int n = int(s.frames.size());
    // Rows are rounded up: 14 frames give 6 columns and (14 + 5) / 6 = 3 rows, while 4 frames give
    // a narrower sheet of 4 columns and 1 row.
    int columns = std::min(n, kColumns), rows = (n + columns - 1) / columns;
    const int pitchX = kThumbWidth + kGap, pitchY = kThumbHeight + kCaptionHeight + kGap;
    // With 6 columns and 3 rows this is 8 + 6 × 248 = 1496 wide and 30 + 3 × 418 + 8 = 1292 high.
    rt::Framebuffer out(kGap + columns * pitchX, kTitleHeight + rows * pitchY + kGap);
    // Titles and captions in the runtime's own text, then the frames copied into their cells.
    rt::Sprite sheet;
    auto text = [&](const std::string& t, double x, double y, double w, double h, double size) {
      rt::TextFieldDef d;
      d.width = w;
      d.height = h;
      d.size = size;
      d.color = 0xFFFFFF;
      d.multiline = d.wordWrap = true;
      auto* f = sheet.addChild(std::make_unique<rt::TextField>(d));
      f->setPosition(x, y);
      f->setText(t);
    };
    text(name + " — " + std::to_string(n) + (n == 1 ? " frame" : " frames"), kGap, 4, out.width() - 2 * kGap,
         kTitleHeight - 4, 16);
    for (int i = 0; i < n; ++i)
      text(s.frames[size_t(i)].caption, kGap + (i % columns) * pitchX,
           kTitleHeight + (i / columns) * pitchY + kThumbHeight + 2, kThumbWidth, kCaptionHeight, 11);
    renderer.render(sheet, out, rt::Matrix{});
    for (int i = 0; i < n; ++i) {
      const rt::Framebuffer& pic = s.frames[size_t(i)].picture;
      // Frame 7 falls in column 1, row 1, so its corner is at (256, 448). The captions above use
      // the same sums, so both must change together.
      int x0 = kGap + (i % columns) * pitchX, y0 = kTitleHeight + (i / columns) * pitchY;
      // Copied row by row, in bytes at four to a pixel, because the two buffers have different
      // strides. Each picture has the thumbnail size of scratch_, so it fits its cell.
      for (int y = 0; y < pic.height(); ++y)
        std::memcpy(reinterpret_cast<char*>(out.data()) + size_t(y0 + y) * size_t(out.stride()) + size_t(x0) * 4,
                    reinterpret_cast<const char*>(pic.data()) + size_t(y) * size_t(pic.stride()),
                    size_t(pic.width()) * 4);
    }
    std::string file = dir + "/" + name + ".png";
    // The first failure ends the work; sheets written before it stay on disk and in `written`.
    if (rt::Status st = out.writePng(file); !st) return st;
    written.push_back(file);
  }
  return rt::Status::success();
}

}  // namespace qm
