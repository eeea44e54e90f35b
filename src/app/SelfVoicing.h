// Reading the game aloud for a player who cannot (or would rather not) read the screen: each line
// shown (its speaker first), the answers of a question, the item a popup names and the label of the
// control the focus ring lands on, through a speech back end (rt::Speech). The reader setting
// `selfVoicing` switches it (V, or the settings page), off by default; the switch is said aloud and
// a small mark shows while it is on. The text it would say is also what Shift+C puts on the
// clipboard, on or off. It never acts on the game: it only listens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "store/ReaderSettings.h"
#include "story/Talk.h"

namespace rt {
class Speech;
class Stage;
class TextField;
}  // namespace rt

namespace qm {

class SceneController;

class SelfVoicing : public rt::Sprite, public TalkWatcher {
 public:
  static constexpr const char* kOnSaid = "自动朗读已开启";
  static constexpr const char* kOffSaid = "自动朗读已关闭";

  SelfVoicing(rt::Stage& stage, SceneController& scenes, ReaderSettings& settings, std::unique_ptr<rt::Speech> speech);
  ~SelfVoicing() override;
  SelfVoicing(const SelfVoicing&) = delete;
  SelfVoicing& operator=(const SelfVoicing&) = delete;

  bool on() const;
  // V: switches the reader setting (which says so aloud).
  void toggle();
  // Shift+C: the text it would say now goes to the clipboard; false when there is none or it fails.
  bool copyToClipboard();
  // The focus ring landed on a control with this label.
  void focused(const std::string& label);
  // What it would say now (the newest line, answers, popup or label).
  const std::string& current() const { return current_; }

  rt::Speech& speech() { return *speech_; }
  // Another back end (tests record what is said).
  void useSpeech(std::unique_ptr<rt::Speech> speech);

  void lineShown(const Talk& talk, bool firstOfTalk) override;
  void lineLeft(const Talk&) override {}
  void talkGone(const Talk&) override {}

 private:
  void offer(std::string text);
  void settingChanged();
  // Each frame: a question's answers or a popup that has just come up.
  void watch();

  rt::Stage& stage_;
  SceneController& scenes_;
  ReaderSettings& settings_;
  std::unique_ptr<rt::Speech> speech_;
  std::string current_;
  bool wasOn_ = false;
  ReaderSettings::Subscription subscription_;
  rt::ListenerId frame_ = 0;
  rt::ListenerId deactivate_ = 0;
  const void* choicesSeen_ = nullptr;  // the question whose answers were last offered
  const void* popupSeen_ = nullptr;    // the top popup last looked at
};

}  // namespace qm
