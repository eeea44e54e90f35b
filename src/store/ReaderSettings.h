// The reader's own settings, beside the game's: text speed, auto-forward and its delay, skipping
// lines read before, music and effects volumes, self-voicing and full screen. Each lives in the main
// store under a key of its own and is saved as soon as it changes, so it survives a restart; a value
// that is missing reads as its default, and one that cannot be read (a wrong kind, out of range) also
// reads as its default and says so in the debug log. It knows nothing of what the settings do: the
// typewriter, the talk driver, the sound registry and the window read them and hear of changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class MyFileObject;

class ReaderSettings {
 public:
  enum class Setting {
    TextSpeed,
    AutoForward,
    AutoForwardDelay,
    SkipRead,
    MusicVolume,
    EffectsVolume,
    SelfVoicing,
    FullScreen
  };
  static constexpr int kSettings = 8;
  enum class TextSpeed { Slow, Normal, Fast, Instant };

  // The store keys, one per setting.
  static constexpr const char* KEY_TEXT_SPEED = "readerTextSpeed";
  static constexpr const char* KEY_AUTO_FORWARD = "readerAutoForward";
  static constexpr const char* KEY_AUTO_FORWARD_DELAY = "readerAutoForwardDelay";
  static constexpr const char* KEY_SKIP_READ = "readerSkipRead";
  static constexpr const char* KEY_MUSIC_VOLUME = "musicVolume";
  static constexpr const char* KEY_EFFECTS_VOLUME = "effectsVolume";
  static constexpr const char* KEY_SELF_VOICING = "selfVoicing";
  static constexpr const char* KEY_FULL_SCREEN = "fullScreen";
  static const char* keyOf(Setting s);

  // Auto-forward waits this long after a line is whole (tenths of a second).
  static constexpr int kDelayMin = 5, kDelayMax = 50, kDelayStep = 5, kDelayDefault = 15;
  // Volumes in percent, moved in steps.
  static constexpr int kVolumeMax = 100, kVolumeStep = 10;

  // Reads every setting from the store once (logging what falls back); writes nothing until a change.
  explicit ReaderSettings(MyFileObject& store);
  ReaderSettings(const ReaderSettings&) = delete;
  ReaderSettings& operator=(const ReaderSettings&) = delete;

  TextSpeed textSpeed() const { return ownPace_ ? TextSpeed::Normal : textSpeed_; }
  bool autoForward() const { return !ownPace_ && autoForward_; }
  int autoForwardDelayTenths() const { return delayTenths_; }
  bool skipRead() const { return !ownPace_ && skipRead_; }

  // For this run the talk goes at the game's own pace whatever the player chose (normal speed, no
  // auto-forward, no skipping, Ctrl held or not): an autoplay run reaches what it reaches in the
  // frames it always takes, on any data folder. The stored choices stay as they are.
  void keepTheGamesOwnPace() { ownPace_ = true; }
  bool keepsTheGamesOwnPace() const { return ownPace_; }
  int musicVolume() const { return musicVolume_; }
  int effectsVolume() const { return effectsVolume_; }
  bool selfVoicing() const { return selfVoicing_; }
  bool fullScreen() const { return fullScreen_; }

  // Setters store the value (cut to its range), save the store, and tell the listeners when it
  // changed.
  void setTextSpeed(TextSpeed s);
  void setAutoForward(bool on);
  void setAutoForwardDelayTenths(int tenths);
  void setSkipRead(bool on);
  void setMusicVolume(int percent);
  void setEffectsVolume(int percent);
  void setSelfVoicing(bool on);
  void setFullScreen(bool on);

  // Told of every change, with the setting that changed, for as long as the subscription it answers
  // lives. A subscription may outlive these settings (display objects are deleted after the root that
  // owns them); it then ends with nothing left to undo.
  using Listener = std::function<void(Setting)>;
  struct Listeners;
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { end(); }
    void end();

   private:
    friend class ReaderSettings;
    std::weak_ptr<Listeners> list_;
    uint64_t id_ = 0;
  };
  [[nodiscard]] Subscription subscribe(Listener listener);

  static const char* nameOf(TextSpeed s);  // the stored text: "slow", "normal", "fast", "instant"

 private:
  void store(Setting s);
  void changed(Setting s);

  MyFileObject& store_;
  TextSpeed textSpeed_ = TextSpeed::Normal;
  bool autoForward_ = false;
  int delayTenths_ = kDelayDefault;
  bool skipRead_ = false;
  int musicVolume_ = kVolumeMax;
  int effectsVolume_ = kVolumeMax;
  bool selfVoicing_ = false;
  bool fullScreen_ = false;
  bool ownPace_ = false;
  std::shared_ptr<Listeners> listeners_;
};

}  // namespace qm
