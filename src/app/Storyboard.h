// The writers' storyboard: while autoplay runs play the story headless, it draws small the screen of
// each talk's first line and of each line where the background, the portrait or the speaker
// changes, once its typing is done, and the screen of each bad end once told; each frame is
// captioned with its story path. At the end it writes one contact sheet per day and scene.
// It sees the lines through the one TalkWatcher and reads the stage; it never taps or changes the
// game, so the runs play as they would without it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/render/Framebuffer.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/Status.h"
#include "story/Talk.h"

namespace rt {
class Stage;
}

namespace qm {

class Storyboard : public TalkWatcher {
 public:
  // A frame: the 640×960 stage at three eighths, where its dialogue text is still read.
  static constexpr int kThumbWidth = 240;
  static constexpr int kThumbHeight = 360;
  static constexpr int kColumns = 6;
  static constexpr int kGap = 8;
  static constexpr int kCaptionHeight = 50;  // three lines of captions: a long path wraps
  static constexpr int kTitleHeight = 30;
  static constexpr uint32_t kSheetColor = 0xFF202428;
  // Frames a whole line waits for the screen to stand still (a portrait fading in, a picture
  // zooming) before it is drawn as it is.
  static constexpr int kSettleFrames = 12;

  // `story` is the story the runs play (for the entries' paths); `day` keeps only that day's sheets
  // (0: every day). Watches every talk while it lives.
  Storyboard(const nlohmann::json& story, int day);
  ~Storyboard() override;
  Storyboard(const Storyboard&) = delete;
  Storyboard& operator=(const Storyboard&) = delete;

  // The stage the current run draws on, or null between runs.
  void setStage(rt::Stage* stage);
  // Between two frames: draws the line on show once its typing is done and the screen stands still
  // (or has moved for kSettleFrames), and a bad end once told. A tap that moves on draws it at once.
  void betweenFrames();

  // Writes DIR/SHEET.png for every sheet with frames; `written` gets the file names, in order.
  rt::Status write(const std::string& dir, std::vector<std::string>& written) const;
  size_t frameCount() const;

  // The sheet a talk that started at `source` (a JSON pointer) belongs to: "opening",
  // "day1-morning", "day1-map", "day1-room-1-2", "day1-meeting", "ending-1"; "" for none.
  static std::string sheetOf(const std::string& source);
  // The day of a sheet: "dayN-…" is N, the opening 1, the endings 5.
  static int dayOf(const std::string& sheet);
  // Where `entry` lies under the sequence at `source`, as a JSON pointer from the story's root:
  // its "@at" when it carries one, else the first element equal to it, found depth first under the
  // sequence; "" when it is not there (a line spliced in from elsewhere).
  static std::string entryPath(const nlohmann::json& story, const std::string& source, const nlohmann::json& entry);

  // TalkWatcher.
  void lineShown(const Talk& talk, bool firstOfTalk) override;
  void lineLeft(const Talk& talk) override;
  void talkGone(const Talk& talk) override;

  struct Frame {
    std::string caption;  // the story path, then the speaker and the line's start
    rt::Framebuffer picture;
  };
  // The frames of a sheet so far, in the order they were drawn (none for a sheet not begun).
  const std::vector<Frame>& frames(const std::string& sheet) const;

 private:
  struct Sheet {
    std::vector<Frame> frames;
    std::set<std::string> captions;  // a line seen again (a replayed day) is not drawn twice
  };
  struct Pending {
    const Talk* talk = nullptr;
    std::string sheet;
    std::string caption;
    int settling = 0;  // frames waited with the line whole
  };

  rt::Matrix toThumb() const;
  // Draws the stage now and keeps the picture.
  void capture(std::string sheet, std::string caption);
  // Keeps what scratch_ holds.
  void keep(std::string sheet, std::string caption);
  bool wanted(const std::string& sheet, const std::string& caption) const;
  void watchBadend();

  const nlohmann::json& story_;
  int day_;
  rt::Stage* stage_ = nullptr;
  rt::Renderer renderer_;
  rt::Framebuffer scratch_{kThumbWidth, kThumbHeight};
  std::map<std::string, Sheet> sheets_;
  Pending pending_;
  // The last shown line's speaker, background and portrait, to see what changes.
  std::string speaker_, background_, portrait_;
  bool badendDrawn_ = false;  // the bad end on show has been drawn
};

}  // namespace qm
