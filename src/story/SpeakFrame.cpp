/*
 * Draws the entry that the inherited interpreter has stopped on, and keeps it moving tick by tick.
 * show reads nameString and textID, so a step must have set them first; it fills the plate and the
 * typewriter, sets the pace and locks taps. play_loop then writes the text and counts the lock
 * down. The share button works from the saved log instead of from the text on screen.
 */
#include "story/SpeakFrame.h"

#include "online/MyTweet.h"
#include "rules/Pro.h"
#include "runtime/library/Library.h"
#include "runtime/render/Framebuffer.h"
#include "runtime/render/Renderer.h"
#include "sound/SoundMaster.h"
#include "store/ReaderSettings.h"
#include "store/SharedObjectManager.h"
#include "story/TextIdentifier.h"
#include "ui/MyClickManager.h"

namespace qm {

using json = nlohmann::json;

namespace {
// A missing key or a value that is not a string reads as empty, so a malformed entry shows blank
// text instead of throwing.
std::string textOf(const json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

const std::vector<rt::NeededChild>& SpeakFrame::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"namePlate", rt::NeededChild::Clip},
      {"namePlate.nameText", rt::NeededChild::Text},
      {"bodyText", rt::NeededChild::Text},
      {"back.backImage", rt::NeededChild::Clip},
      {"kamaboko"},
      {"back.tweetButton"},
  };
  return needs;
}

SpeakFrame::SpeakFrame(const Services& services)
    : MovieClip("SpeakFrame"), SpeakInterpreter(services.store, services.sound, services.session), services_(services) {
  // Holds the playhead on frame 1 until startEffect sends it to a label.
  addFrameScript(1, [this] { stop(); });
  namePlate_ = &child<rt::MovieClip>("namePlate");
  nameText_ = &child<rt::TextField>("namePlate.nameText");
  bodyText_ = &child<rt::TextField>("bodyText");
  backImage_ = &child<rt::MovieClip>("back.backImage");
  speakTextWrite = std::make_unique<TextWrite>(bodyText_);
  // These children ignore the mouse because the tap target is backImage_, which lies in the same
  // box.
  nameText_->setMouseEnabled(false);
  bodyText_->setMouseEnabled(false);
  child("kamaboko").setMouseEnabled(false);
  services_.clicks.addEventListener(&child("back.tweetButton"), [this](rt::PointerEvent&) { onTweetButton(); });
  for (const auto& [name, color] : Pro::NAME_COLOR_STRING) speakTextWrite->setColor(name, color);
}

SpeakFrame::~SpeakFrame() = default;

rt::DisplayObject& SpeakFrame::tapTarget() { return *backImage_; }

// Only the frame's own tap target is switched; the share button keeps working during the lockout.
void SpeakFrame::setTaps(bool on) { services_.clicks.setClickFlg(backImage_, on); }

// Draws the entry the interpreter stopped on; it has already logged the line and started its SE.
void SpeakFrame::show(const json& e) {
  setSpeakerNameAndBack(nameString);
  speakTextWrite->clearText();
  speakTextWrite->addText(textOf(e, "Body"));
  // Order matters from here: the base speed of 1 clears a slow pace left by the previous entry,
  // the effect may raise it to 3, and applyReaderSpeed then scales the result.
  speakTextWrite->setWriteSpeed(1);
  if (e.contains("Effect")) startEffect(textOf(e, "Effect"));
  // An entry without "FontSize" leaves the size as it was; one whose value is not a number returns
  // to the default size.
  if (e.contains("FontSize")) {
    const json& f = e["FontSize"];
    if (f.is_number())
      speakTextWrite->setFontSize(f.get<double>());
    else
      speakTextWrite->setDefaultFontSize();
  }
  applyReaderSpeed();
  speakTextWrite->writeStart();
  if (services_.reader.textSpeed() == ReaderSettings::TextSpeed::Instant) speakTextWrite->textAllWrite();
  isInterval = true;
  intervalTime = MAX_INTERVAL;
  setTaps(false);
  // A room question has its whole text written at once, whatever the reader's speed.
  if (textID == TextIdentifier::CHOICES_IN_ROOM) speakTextWrite->textAllWrite();
}

void SpeakFrame::applyReaderSpeed() {
  // The reader's pace over the line's own: slower doubles every character's frames, faster writes two
  // characters a tick; the story's "SlowSpeak" stays three times slower than the pace around it.
  ReaderSettings::TextSpeed pace = services_.reader.textSpeed();
  // Multiplies the current wait instead of setting a fixed one, which is why it has to run after
  // startEffect.
  if (pace == ReaderSettings::TextSpeed::Slow) speakTextWrite->setWriteSpeed(speakTextWrite->defaultWait * 2);
  // Set for every pace, so that a change from Fast to another one goes back to one character a
  // tick.
  speakTextWrite->setCharactersPerTick(pace == ReaderSettings::TextSpeed::Fast ? 2 : 1);
}

void SpeakFrame::setSpeakerNameAndBack(const std::string& name) {
  // The frame number is capped at the clip's length, so a clip of four frames stops on its fourth.
  backImage_->gotoAndStop(std::min(6, backImage_->totalFrames()));
  if (name.empty()) {
    namePlate_->setVisible(false);
    return;
  }
  namePlate_->setVisible(true);
  auto it = Pro::NAME_COLOR.find(name);
  // A speaker with no entry in the colour table gets a white name.
  uint32_t color = it != Pro::NAME_COLOR.end() ? it->second : 0xFFFFFF;
  nameText_->setHtmlText("");
  // Set as plain text, so markup characters in a name are shown and not interpreted.
  nameText_->setText(name);
  rt::TextFormat f;
  f.color = color;
  nameText_->setTextFormat(f);
}

void SpeakFrame::startEffect(const std::string& effect) {
  if (effect == "SpeakFrameQuake")
    gotoAndPlay("SpeakFrameQuake");
  else if (effect == "SlowSpeak")
    speakTextWrite->setWriteSpeed(3);
}

void SpeakFrame::play_loop() {
  // isStopSpeaking freezes the typewriter only; the tap lockout below still runs out.
  if (!isStopSpeaking) speakTextWrite->writeLoop();
  if (isInterval) {
    --intervalTime;
    // Counting from 6, the seventh tick reaches -1 and opens the taps again.
    if (intervalTime < 0) {
      intervalTime = MAX_INTERVAL;
      isInterval = false;
      setTaps(true);
    }
  }
}

void SpeakFrame::resetProperties() { speakTextWrite->clearText(); }

void SpeakFrame::onTweetButton() {
  services_.sound.playSE("click");
  // The line just spoken: the log's last entry, as "name「text」" and a carriage return.
  TextList names = services_.store.getSpeakLogName(), bodies = services_.store.getSpeakLogBody();
  std::string line;
  // The name is used only when both lists have the same length, which also guarantees that names
  // is not empty when back() is called. Otherwise the line goes out without a speaker.
  if (!bodies.empty()) line = (names.size() == bodies.size() ? names.back() : "") + "「" + bodies.back() + "」\r";
  std::unique_ptr<rt::DisplayObject> picture = rt::Library::current().instantiate("SNSImage");
  rt::Framebuffer fb(600, 400);
  // The picture is drawn off screen, unscaled and at the origin, into the 600 by 400 buffer.
  rt::Renderer().render(*picture, fb, rt::Matrix{});
  services_.tweets._send_for_image(line, fb);
}

}  // namespace qm
