/*
 * Builds the card's rows once and keeps them showing what ReaderSettings holds. Each row's views
 * sit in rows_ at the index of its Row value, and taps, keys and refreshes all find them there.
 * open() registers the click handlers and puts the page on the stage, and close() takes the
 * handlers away again. A tap runs step() or flip(), which write to the settings and then redraw
 * with refresh(); a key goes through stage_.tap() on the same controls, so both inputs share one
 * path. The page counts as open exactly while it is visible.
 */
#include "views/ReaderSettingsPage.h"

#include <memory>

#include "runtime/display/Errors.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "runtime/library/SymbolDef.h"
#include "sound/SoundMaster.h"
#include "store/ReaderSettings.h"
#include "ui/MyClickManager.h"

namespace qm {

namespace {

using Row = ReaderSettingsPage::Row;

// Indexed by int(Row), so the order must be that of the Row enum.
constexpr const char* kLabels[ReaderSettingsPage::kRows] = {"文字速度", "自动前进", "自动前进间隔", "跳过已读",
                                                            "音乐音量", "音效音量", "语音朗读",     "全屏显示"};
// Indexed by int(TextSpeed), so a speed added to that enum needs its name here at the same
// position.
constexpr const char* kSpeedNames[] = {"慢", "标准", "快", "瞬间"};

// The card and the rows, in stage units; drawn as the settings popup's card is.
constexpr double kCardX = 30, kCardY = 70, kCardW = 580, kCardH = 830;
// Row i starts at 180 + i * 76. The last row, i = 7, starts at 712 and ends at 776, which leaves
// it clear of the close button at y 800.
constexpr double kFirstRowY = 180, kRowPitch = 76, kRowH = 64;
// The value box spans 390 to 530, so the right arrow begins exactly where the box ends.
constexpr double kLabelX = 66, kLessX = 326, kValueX = 390, kValueW = 140, kMoreX = 530, kSwitchX = 440;
constexpr uint32_t kCardFill = 0xf4ecd8, kCardLine = 0x8c7a52, kInk = 0x2b2436, kBar = 0xe8dcc0;

// Decides in build() whether a row gets a toggle or a pair of arrows with a value. The rows named
// here must be the ones flip() handles, and the rest the ones step() handles. Later code tests the
// toggle pointer instead of asking again.
bool isSwitch(Row r) {
  return r == Row::AutoForward || r == Row::SkipRead || r == Row::SelfVoicing || r == Row::FullScreen;
}

// Throws on an unknown symbol, so callers can use the result without a null check.
std::unique_ptr<rt::DisplayObject> make(const char* symbol) {
  std::unique_ptr<rt::DisplayObject> made = rt::Library::current().instantiate(symbol);
  if (!made) throw rt::ProgrammingError(std::string("ReaderSettingsPage: the library has no symbol ") + symbol);
  return made;
}

// Mouse input is turned off on the field, so a label or value is never itself the target of a
// touch.
std::unique_ptr<rt::TextField> text(double width, double height, double size, uint32_t color, const char* align,
                                    bool bold = false) {
  rt::TextFieldDef d;
  d.width = width;
  d.height = height;
  d.size = size;
  d.color = color;
  d.align = align;
  d.bold = bold;
  auto field = std::make_unique<rt::TextField>(d);
  field->setMouseEnabled(false);
  return field;
}

}  // namespace

ReaderSettingsPage::ReaderSettingsPage(rt::Stage& stage, ReaderSettings& settings, MyClickManager& clicks,
                                       SoundMaster* sounds)
    : stage_(stage), settings_(settings), clicks_(clicks), sounds_(sounds) {
  setName("readerSettings");
  setVisible(false);
  build();
  // Catches changes made from elsewhere while the page shows. Changes made while it is closed need
  // no work here, because open() refreshes before showing. The subscription starts after build(),
  // so refresh() finds its rows filled.
  listener_ = settings_.subscribe([this](ReaderSettings::Setting) {
    if (isOpen()) refresh();
  });
}

ReaderSettingsPage::~ReaderSettingsPage() {
  // Cleared first, so that closing during destruction does not call back into an owner that may be
  // going away itself.
  onClosed = nullptr;
  detach();
}

// Closes before ending the subscription, and runs once only: the destructor's call returns at once
// if the owner has detached the page already. A page open at this point still calls onClosed, as
// in any other close.
void ReaderSettingsPage::detach() {
  if (detached_) return;
  if (isOpen()) close();
  listener_.end();
  detached_ = true;
}

// Children are added from back to front. The backdrop must stay child 0, because open() and
// close() reach it with getChildAt(0), and the highlight bar comes before the rows so that it lies
// under their text and controls.
void ReaderSettingsPage::build() {
  auto* dim = addChild(std::make_unique<rt::Shape>());
  dim->setName("backdrop");
  dim->graphics().beginFill(0x0b0a10, 0.62);
  dim->graphics().drawRect(0, 0, stage_.stageWidth(), stage_.stageHeight());
  dim->graphics().endFill();
  auto* card = addChild(std::make_unique<rt::Shape>());
  card->setName("card");
  card->graphics().lineStyle(3, kCardLine);
  card->graphics().beginFill(kCardFill);
  card->graphics().drawRoundRect(kCardX, kCardY, kCardW, kCardH, 28);
  card->graphics().endFill();
  // A touch on the bare card must pass to the backdrop, whose empty handler swallows it.
  card->setMouseEnabled(false);
  auto* head = addChild(text(kCardW, 48, 32, kInk, "center", true));
  head->setName("heading");
  head->setPosition(kCardX, kCardY + 36);
  head->setText("阅读设置");
  highlightBar_ = addChild(std::make_unique<rt::Shape>());
  highlightBar_->setName("highlight");
  highlightBar_->graphics().beginFill(kBar);
  // The bar is 40 narrower than the card and 6 taller than a row; setHighlight() centres it with
  // offsets of 20 and -3, so these numbers change together.
  highlightBar_->graphics().drawRoundRect(0, 0, kCardW - 40, kRowH + 6, 16);
  highlightBar_->graphics().endFill();
  highlightBar_->setMouseEnabled(false);

  for (int i = 0; i < kRows; ++i) {
    Row row = Row(i);
    double y = kFirstRowY + i * kRowPitch;
    RowViews v;
    v.label = addChild(text(250, 40, 26, kInk, "left"));
    v.label->setName("label" + std::to_string(i + 1));
    v.label->setPosition(kLabelX, y + 12);
    v.label->setText(kLabels[i]);
    if (isSwitch(row)) {
      std::unique_ptr<rt::DisplayObject> made = make("SettingSoundButton");
      auto* clip = dynamic_cast<rt::MovieClip*>(made.get());
      // The cast is checked before made gives up ownership, so the throw still frees the object.
      // After release() the clip passes straight to owned.
      if (!clip) throw rt::ProgrammingError("ReaderSettingsPage: the symbol SettingSoundButton is not a clip");
      made.release();
      std::unique_ptr<rt::MovieClip> owned(clip);
      owned->setName("switch" + std::to_string(i + 1));
      // Makes the clip itself the target of a tap, not one of its parts; the click handler is
      // registered on the clip.
      owned->setMouseChildren(false);
      owned->setPosition(kSwitchX, y + 4);
      v.toggle = addChild(std::move(owned));
    } else {
      v.less = addChild(make("NoteArrowLeft"));
      v.less->setName("less" + std::to_string(i + 1));
      v.less->setPosition(kLessX, y + 4);
      v.value = addChild(text(kValueW, 40, 26, kInk, "center", true));
      v.value->setName("value" + std::to_string(i + 1));
      v.value->setPosition(kValueX, y + 12);
      v.more = addChild(make("NoteArrowRight"));
      v.more->setName("more" + std::to_string(i + 1));
      v.more->setPosition(kMoreX, y + 4);
    }
    // Pushed in Row order, which is what makes rows_[size_t(row)] valid. The pointers in RowViews
    // do not own; the page's child list does.
    rows_.push_back(v);
  }
  close_ = addChild(make("SettingCloseButton"));
  close_->setName("closeButton");
  // Centres a button taken to be 200 wide: on a stage 640 wide, x is 220.
  close_->setPosition((stage_.stageWidth() - 200) / 2.0, kCardY + kCardH - 100);
}

rt::DisplayObject* ReaderSettingsPage::control(Row row, Control c) {
  RowViews& v = rows_[size_t(row)];
  switch (c) {
    case Control::Less: return v.less;
    case Control::More: return v.more;
    case Control::Switch: return v.toggle;
  }
  return nullptr;
}

rt::DisplayObject& ReaderSettingsPage::closeButton() { return *close_; }

std::string ReaderSettingsPage::valueText(Row row) const {
  auto onOff = [](bool on) { return std::string(on ? "开" : "关"); };
  switch (row) {
    case Row::TextSpeed: return kSpeedNames[int(settings_.textSpeed())];
    case Row::AutoForward: return onOff(settings_.autoForward());
    case Row::AutoForwardDelay: {
      // The delay is kept in whole tenths of a second, so no floating point is needed: 15 gives 15
      // / 10 = 1 and 15 % 10 = 5, shown as "1.5 秒".
      int t = settings_.autoForwardDelayTenths();
      return std::to_string(t / 10) + "." + std::to_string(t % 10) + " 秒";
    }
    case Row::SkipRead: return onOff(settings_.skipRead());
    case Row::MusicVolume: return std::to_string(settings_.musicVolume()) + "%";
    case Row::EffectsVolume: return std::to_string(settings_.effectsVolume()) + "%";
    case Row::SelfVoicing: return onOff(settings_.selfVoicing());
    case Row::FullScreen: return onOff(settings_.fullScreen());
  }
  return "";
}

void ReaderSettingsPage::step(Row row, int d) {
  ReaderSettings& s = settings_;
  switch (row) {
    case Row::TextSpeed: {
      int n = int(s.textSpeed()) + d;
      // Checked before the cast, since a value outside the enum would index past kSpeedNames. A
      // step of -1 from 0 gives -1 and changes nothing.
      if (n >= 0 && n <= int(ReaderSettings::TextSpeed::Instant)) s.setTextSpeed(ReaderSettings::TextSpeed(n));
      break;
    }
    case Row::AutoForwardDelay:
      s.setAutoForwardDelayTenths(s.autoForwardDelayTenths() + d * ReaderSettings::kDelayStep);
      break;
    case Row::MusicVolume: s.setMusicVolume(s.musicVolume() + d * ReaderSettings::kVolumeStep); break;
    case Row::EffectsVolume: s.setEffectsVolume(s.effectsVolume() + d * ReaderSettings::kVolumeStep); break;
    default: break;
  }
  // Moves even when the value stayed the same, so that the keys carry on from the row last tapped.
  setHighlight(row);
  refresh();
}

// Serves the switch rows only; an arrow row falls to the default and keeps its value.
void ReaderSettingsPage::flip(Row row) {
  ReaderSettings& s = settings_;
  switch (row) {
    case Row::AutoForward: s.setAutoForward(!s.autoForward()); break;
    case Row::SkipRead: s.setSkipRead(!s.skipRead()); break;
    case Row::SelfVoicing: s.setSelfVoicing(!s.selfVoicing()); break;
    case Row::FullScreen: s.setFullScreen(!s.fullScreen()); break;
    default: break;
  }
  setHighlight(row);
  refresh();
}

// Redraws every row from the settings and remembers nothing between calls, so it may run at any
// time once build() is done.
void ReaderSettingsPage::refresh() {
  for (int i = 0; i < kRows; ++i) {
    Row row = Row(i);
    RowViews& v = rows_[size_t(i)];
    if (v.toggle) {
      // Frame 2 is on and frame 1 is off. The test compares against the text that valueText()
      // returns, so a change to the wording there must be made here too.
      v.toggle->gotoAndStop(valueText(row) == "开" ? 2 : 1);
      continue;
    }
    // Only arrow rows get this far, so value, less and more are all set.
    v.value->setText(valueText(row));
    // An arrow at its end of the range stays, faded, and does nothing.
    bool atLow = false, atHigh = false;
    switch (row) {
      case Row::TextSpeed:
        atLow = settings_.textSpeed() == ReaderSettings::TextSpeed::Slow;
        atHigh = settings_.textSpeed() == ReaderSettings::TextSpeed::Instant;
        break;
      case Row::AutoForwardDelay:
        atLow = settings_.autoForwardDelayTenths() <= ReaderSettings::kDelayMin;
        atHigh = settings_.autoForwardDelayTenths() >= ReaderSettings::kDelayMax;
        break;
      case Row::MusicVolume:
        atLow = settings_.musicVolume() <= 0;
        atHigh = settings_.musicVolume() >= ReaderSettings::kVolumeMax;
        break;
      case Row::EffectsVolume:
        atLow = settings_.effectsVolume() <= 0;
        atHigh = settings_.effectsVolume() >= ReaderSettings::kVolumeMax;
        break;
      default: break;
    }
    v.less->setAlpha(atLow ? 0.3 : 1.0);
    v.more->setAlpha(atHigh ? 0.3 : 1.0);
  }
  // The delay matters only with auto-forward on: faded, still to be set beforehand.
  RowViews& delay = rows_[size_t(Row::AutoForwardDelay)];
  // Only the label and the value fade with auto-forward; the arrows keep the alpha set in the loop
  // above.
  double faded = settings_.autoForward() ? 1.0 : 0.5;
  delay.label->setAlpha(faded);
  delay.value->setAlpha(faded);
}

void ReaderSettingsPage::setHighlight(Row row) {
  highlight_ = row;
  // For AutoForwardDelay, row 2, this gives x = 50 and y = 180 + 152 - 3 = 329.
  highlightBar_->setPosition(kCardX + 20, kFirstRowY + int(row) * kRowPitch - 3);
}

bool ReaderSettingsPage::open() {
  if (isOpen() || detached_) return false;
  // Held still by the page unless something under it holds the game already.
  held_ = stage_.frameRate() > 0;
  // The rate is saved before it is set to 0, because close() puts it back. When the rate was 0
  // already, held_ is false and close() leaves rate and sound as they are.
  if (held_) {
    frameRate_ = stage_.frameRate();
    stage_.setFrameRate(0);
    if (sounds_) {
      sounds_->suspendBGM();
      sounds_->suspendSEAll();
    }
  }
  clicks_.addEventListener(getChildAt(0), [](rt::PointerEvent&) {});  // the backdrop takes every other touch
  for (int i = 0; i < kRows; ++i) {
    Row row = Row(i);
    RowViews& v = rows_[size_t(i)];
    if (v.toggle) {
      // The row is captured by value, as the loop variable is gone by the time a tap comes.
      clicks_.addEventListener(v.toggle, [this, row](rt::PointerEvent&) { flip(row); });
    } else {
      clicks_.addEventListener(v.less, [this, row](rt::PointerEvent&) { step(row, -1); });
      clicks_.addEventListener(v.more, [this, row](rt::PointerEvent&) { step(row, +1); });
    }
  }
  clicks_.addEventListener(close_, [this](rt::PointerEvent&) { close(); });
  // Each opening starts at the first row, whatever was highlighted at the last close.
  setHighlight(Row::TextSpeed);
  refresh();
  setVisible(true);
  stage_.addChild(this);  // above everything, the pause menu included
  return true;
}

// Hides the page first, so a second call made while closing returns at once. The page stays on the
// stage, only invisible. onClosed runs last, when sound and frame rate are back and heldGame() is
// false.
void ReaderSettingsPage::close() {
  if (!isOpen()) return;
  setVisible(false);
  clicks_.removeEventListener(getChildAt(0));
  // A row has either arrows or a toggle, so the unused pointers are null and skipped. The cast
  // gives the braced list a single element type, which it needs to compile.
  for (RowViews& v : rows_)
    for (rt::DisplayObject* o : {v.less, v.more, static_cast<rt::DisplayObject*>(v.toggle)})
      if (o) clicks_.removeEventListener(o);
  clicks_.removeEventListener(close_);
  if (held_) {
    if (sounds_) {
      sounds_->rePlayBGM();
      sounds_->rePlaySEAll();
    }
    stage_.setFrameRate(frameRate_);
    held_ = false;
  }
  if (onClosed) onClosed();
}

void ReaderSettingsPage::highlightRowOf(const rt::DisplayObject* control) {
  for (int i = 0; i < kRows; ++i) {
    const RowViews& v = rows_[size_t(i)];
    // The null test matters because every row leaves some of its pointers null: without it, a null
    // control would match each row in turn and leave the highlight on the last.
    if (control && (control == v.less || control == v.more || control == v.toggle)) setHighlight(Row(i));
  }
}

// Returns true for each key the page knows, even when it changes nothing, such as Enter on an
// arrow row. The text that tap() may put in why is not read.
bool ReaderSettingsPage::onKey(const std::string& key) {
  if (!isOpen()) return false;
  std::string why;
  int h = int(highlight_);
  if (key == "Escape") {
    stage_.tap(*close_, why);
  } else if (key == "Up" || key == "Down") {
    // Up adds 7 instead of subtracting 1, because % on a negative number gives a negative result
    // in C++. From row 0, Up gives 7 % 8 = 7; from row 7, Down gives 8 % 8 = 0.
    setHighlight(Row((h + (key == "Up" ? kRows - 1 : 1)) % kRows));
  } else if (key == "Left" || key == "Right") {
    RowViews& v = rows_[size_t(h)];
    // On a switch row Left and Right do the same thing: both tap the toggle.
    rt::DisplayObject* c = v.toggle ? v.toggle : key == "Left" ? v.less : v.more;
    stage_.tap(*c, why);
  } else if (key == "Space" || key == "Enter") {
    // A switch flips; an arrow row takes Left and Right only.
    if (rt::DisplayObject* t = rows_[size_t(h)].toggle) stage_.tap(*t, why);
  } else {
    return false;
  }
  return true;
}

}  // namespace qm
