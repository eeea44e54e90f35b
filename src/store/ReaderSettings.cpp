/*
 * Reads the settings from the store once, then answers from its own members. A setter that really
 * changes something updates its member, writes it to the store, flushes, and only then tells the
 * listeners. Listeners sit in a shared list that each subscription sees through a weak pointer, so
 * either the settings or the subscription may go first.
 */
#include "store/ReaderSettings.h"

#include <algorithm>
#include <utility>

#include "runtime/system/DebugLog.h"
#include "store/MyFileObject.h"

namespace qm {

// Ids start at 1 and are not reused, so 0 can mean no subscription, and ending an old one cannot
// remove a newer listener.
struct ReaderSettings::Listeners {
  struct Entry {
    uint64_t id;
    Listener fn;
  };
  std::vector<Entry> entries;
  uint64_t nextId = 1;
};

namespace {

// The constructor matches the stored text against this list, so a new speed must be added here as
// well as in nameOf(), or it would read back as normal.
constexpr ReaderSettings::TextSpeed kSpeeds[] = {ReaderSettings::TextSpeed::Slow, ReaderSettings::TextSpeed::Normal,
                                                 ReaderSettings::TextSpeed::Fast, ReaderSettings::TextSpeed::Instant};

void fellBack(const char* key, const Value& v, const std::string& expected, const std::string& fallback) {
  rt::DebugLog::write(std::string("reader settings: the stored ") + key + " (" + Value::kindName(v.kind()) +
                      ") is not " + expected + "; it reads as " + fallback);
}

// A missing key gives the default silently; a value of another kind, even the number 1, gives it
// with a log line. The stored value itself is left alone.
bool readBool(const Map& data, const char* key, bool fallback) {
  const Value* v = data.find(key);
  if (!v) return fallback;
  if (v->kind() == Value::Kind::Bool) return v->asBool();
  fellBack(key, *v, "true or false", fallback ? "true" : "false");
  return fallback;
}

int readInt(const Map& data, const char* key, int lo, int hi, int fallback) {
  const Value* v = data.find(key);
  if (!v) return fallback;
  // The range is tested before the cast to int, so a huge stored number cannot wrap into range. A
  // stored delay of 60 lies outside 5 to 50 and reads as 15, while 7 is accepted: steps are not
  // enforced.
  if (v->kind() == Value::Kind::Int && v->asInt() >= lo && v->asInt() <= hi) return int(v->asInt());
  fellBack(key, *v, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi),
           std::to_string(fallback));
  return fallback;
}

}  // namespace

const char* ReaderSettings::keyOf(Setting s) {
  switch (s) {
    case Setting::TextSpeed: return KEY_TEXT_SPEED;
    case Setting::AutoForward: return KEY_AUTO_FORWARD;
    case Setting::AutoForwardDelay: return KEY_AUTO_FORWARD_DELAY;
    case Setting::SkipRead: return KEY_SKIP_READ;
    case Setting::MusicVolume: return KEY_MUSIC_VOLUME;
    case Setting::EffectsVolume: return KEY_EFFECTS_VOLUME;
    case Setting::SelfVoicing: return KEY_SELF_VOICING;
    case Setting::FullScreen: return KEY_FULL_SCREEN;
  }
  return "";
}

const char* ReaderSettings::nameOf(TextSpeed s) {
  switch (s) {
    case TextSpeed::Slow: return "slow";
    case TextSpeed::Normal: return "normal";
    case TextSpeed::Fast: return "fast";
    case TextSpeed::Instant: return "instant";
  }
  return "normal";
}

ReaderSettings::ReaderSettings(MyFileObject& store) : store_(store) {
  const Map& data = store_.data;
  // An unknown text leaves textSpeed_ at the Normal of its member initializer. The match is exact,
  // so "Slow" is not "slow".
  if (const Value* v = data.find(KEY_TEXT_SPEED)) {
    bool known = false;
    if (v->kind() == Value::Kind::Text)
      for (TextSpeed s : kSpeeds)
        if (v->asText() == nameOf(s)) {
          textSpeed_ = s;
          known = true;
        }
    if (!known) fellBack(KEY_TEXT_SPEED, *v, "slow, normal, fast or instant", "normal");
  }
  autoForward_ = readBool(data, KEY_AUTO_FORWARD, false);
  delayTenths_ = readInt(data, KEY_AUTO_FORWARD_DELAY, kDelayMin, kDelayMax, kDelayDefault);
  skipRead_ = readBool(data, KEY_SKIP_READ, false);
  musicVolume_ = readInt(data, KEY_MUSIC_VOLUME, 0, kVolumeMax, kVolumeMax);
  effectsVolume_ = readInt(data, KEY_EFFECTS_VOLUME, 0, kVolumeMax, kVolumeMax);
  selfVoicing_ = readBool(data, KEY_SELF_VOICING, false);
  fullScreen_ = readBool(data, KEY_FULL_SCREEN, false);
}

// Takes the value from the member, so a setter must assign the member before it calls changed().
void ReaderSettings::store(Setting s) {
  Map& data = store_.data;
  switch (s) {
    case Setting::TextSpeed: data.set(KEY_TEXT_SPEED, Value(nameOf(textSpeed_))); break;
    case Setting::AutoForward: data.set(KEY_AUTO_FORWARD, Value(autoForward_)); break;
    case Setting::AutoForwardDelay: data.set(KEY_AUTO_FORWARD_DELAY, Value(delayTenths_)); break;
    case Setting::SkipRead: data.set(KEY_SKIP_READ, Value(skipRead_)); break;
    case Setting::MusicVolume: data.set(KEY_MUSIC_VOLUME, Value(musicVolume_)); break;
    case Setting::EffectsVolume: data.set(KEY_EFFECTS_VOLUME, Value(effectsVolume_)); break;
    case Setting::SelfVoicing: data.set(KEY_SELF_VOICING, Value(selfVoicing_)); break;
    case Setting::FullScreen: data.set(KEY_FULL_SCREEN, Value(fullScreen_)); break;
  }
  // A failed save is told by the store's own notices; the value holds for this run.
  store_.flush();
}

// Saving comes first, so a listener that looks at the store's data finds the new value there.
void ReaderSettings::changed(Setting s) {
  store(s);
  if (!listeners_) return;
  // A listener may subscribe or unsubscribe while being told: tell a copy, keeping the list alive.
  std::shared_ptr<Listeners> keep = listeners_;
  std::vector<Listeners::Entry> now = keep->entries;
  // A listener added during this round is not in the copy and first hears of a later change.
  for (const Listeners::Entry& e : now) e.fn(s);
}

void ReaderSettings::setTextSpeed(TextSpeed s) {
  // Compares with the stored choice, not with textSpeed(), which may answer Normal for this run;
  // the player's choice is thus still saved while the game keeps its own pace.
  if (s == textSpeed_) return;
  textSpeed_ = s;
  changed(Setting::TextSpeed);
}

void ReaderSettings::setAutoForward(bool on) {
  if (on == autoForward_) return;
  autoForward_ = on;
  changed(Setting::AutoForward);
}

void ReaderSettings::setAutoForwardDelayTenths(int tenths) {
  // Cutting to range comes before the comparison: asking for 60 when the delay is already 50 gives
  // 50 again, so nothing is saved and nobody is told.
  tenths = std::clamp(tenths, kDelayMin, kDelayMax);
  if (tenths == delayTenths_) return;
  delayTenths_ = tenths;
  changed(Setting::AutoForwardDelay);
}

void ReaderSettings::setSkipRead(bool on) {
  if (on == skipRead_) return;
  skipRead_ = on;
  changed(Setting::SkipRead);
}

void ReaderSettings::setMusicVolume(int percent) {
  // Only the range is enforced, not the step: 105 becomes 100, but 33 stays 33.
  percent = std::clamp(percent, 0, kVolumeMax);
  if (percent == musicVolume_) return;
  musicVolume_ = percent;
  changed(Setting::MusicVolume);
}

void ReaderSettings::setEffectsVolume(int percent) {
  percent = std::clamp(percent, 0, kVolumeMax);
  if (percent == effectsVolume_) return;
  effectsVolume_ = percent;
  changed(Setting::EffectsVolume);
}

void ReaderSettings::setSelfVoicing(bool on) {
  if (on == selfVoicing_) return;
  selfVoicing_ = on;
  changed(Setting::SelfVoicing);
}

void ReaderSettings::setFullScreen(bool on) {
  // The early return also stops a loop when a listener answers the change by setting the same
  // value again.
  if (on == fullScreen_) return;
  fullScreen_ = on;
  changed(Setting::FullScreen);
}

// The list is made on the first subscription. The caller must keep the result, because its
// destructor ends the subscription.
ReaderSettings::Subscription ReaderSettings::subscribe(Listener listener) {
  if (!listeners_) listeners_ = std::make_shared<Listeners>();
  Subscription s;
  s.list_ = listeners_;
  s.id_ = listeners_->nextId++;
  listeners_->entries.push_back({s.id_, std::move(listener)});
  return s;
}

// The source is left with an empty pointer and id 0, so its destructor removes nothing.
ReaderSettings::Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}

ReaderSettings::Subscription& ReaderSettings::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The subscription held so far must end first, or its listener would stay in the list with
    // nobody able to remove it. The self-check keeps a self-move from ending the subscription.
    end();
    list_ = std::move(other.list_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ReaderSettings::Subscription::end() {
  // The lock fails once the settings and their list are gone, and then there is nothing to remove.
  // A second call finds the pointer reset and does nothing.
  if (auto list = list_.lock()) std::erase_if(list->entries, [this](const Listeners::Entry& e) { return e.id == id_; });
  list_.reset();
  id_ = 0;
}

}  // namespace qm
