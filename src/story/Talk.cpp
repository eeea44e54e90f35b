/*
 * Steps through a sequence of speak entries held by the speak frame and turns each stop into a
 * value the scene can switch on. The frame keeps the list, whose front is the entry stopped on,
 * and the flags for items, events and reloads; the talk adds the last step and its line count. A
 * scene calls start, then next again and again, carrying out each SceneAct itself before the next
 * step. The watchers and the overall line count are shared by all talks.
 */
#include "story/Talk.h"

#include <algorithm>
#include <vector>

#include "runtime/display/Errors.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Operations.h"
#include "store/ReadLines.h"
#include "story/SpeakFrame.h"

namespace qm {

using json = nlohmann::json;

namespace {
std::vector<TalkWatcher*> watchers;
// Not cleared by start, unlike shown_, so a restarted talk does not repeat a number.
uint64_t linesShownEver = 0;

// By index, without a copy: a watcher added while others are told is told too, and nothing is
// allocated for a step.
template <class Fn>
void tell(Fn fn) {
  for (size_t i = 0; i < watchers.size(); ++i) fn(*watchers[i]);
}

// A missing key or a value that is not a string gives an empty string, where get alone would throw
// on the wrong type.
std::string textOf(const json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

uint64_t Talk::linesShown() { return linesShownEver; }

void Talk::addWatcher(TalkWatcher* w) {
  if (w && std::find(watchers.begin(), watchers.end(), w) == watchers.end()) watchers.push_back(w);
}

void Talk::removeWatcher(TalkWatcher* w) { std::erase(watchers, w); }

Talk::Talk(SpeakFrame& frame, TalkHost& host, rt::Sprite& scene) : frame_(frame), host_(host), scene_(scene) {
  // Null when the child is absent or is no MovieClip; this matters only once an entry asks for a
  // flash.
  flash_ = dynamic_cast<rt::MovieClip*>(scene_.getChildByName("flashAnime"));
}

Talk::~Talk() {
  tell([this](TalkWatcher& w) { w.talkGone(*this); });
}

void Talk::start(const json& sequence, bool fromFirst, std::string source) {
  frame_.setSequence(sequence, fromFirst, std::move(source));
  frame_.finishedEvent = frame_.isReload = frame_.gotItem = frame_.isNeedItem = false;
  code_ = TextIdentifier::Id::Unknown;
  // Back to Ended, so the first next sends no lineLeft for a line of the previous sequence.
  last_ = {};
  shown_ = 0;
  readBefore_ = false;
}

void Talk::resumeWith(std::vector<json> entries) { frame_.speakObjects = std::move(entries); }

Talk::Step Talk::next() {
  // Asked while a line is still being typed, a step only completes it: the same entry stays.
  if (finishTyping()) return last_;
  // Must come before step moves the list on: watchers still read the old line through the talk.
  if (last_.outcome == Outcome::Shown) tell([this](TalkWatcher& w) { w.lineLeft(*this); });
  readBefore_ = false;
  switch (frame_.step()) {
    case SpeakInterpreter::Stop::End: last_ = {}; break;
    case SpeakInterpreter::Stop::SceneAct: last_ = {Outcome::SceneAct, TextIdentifier::idOf(frame_.textID)}; break;
    case SpeakInterpreter::Stop::Shown:
      last_ = {Outcome::Shown, TextIdentifier::idOf(frame_.textID)};
      frame_.show(frame_.speakObjects.front());
      ++shown_;
      ++linesShownEver;
      // Known by its speaker and its words; read from now on.
      if (ReadLines* read = frame_.services_.readLines) {
        uint32_t h = ReadLines::hashOf(frame_.nameString, textOf(frame_.speakObjects.front(), "Body"));
        // mark records the line and returns true when it was new, hence the negation.
        readBefore_ = !read->mark(h);
      }
      tell([this](TalkWatcher& w) { w.lineShown(*this, shown_ == 1); });
      break;
  }
  code_ = last_.code;
  return last_;
}

// The result tells next whether the tap is used up: on a half-typed line the first call repeats
// the Shown step, the second moves on.
bool Talk::finishTyping() {
  if (!isTyping()) return false;
  frame_.speakTextWrite->textAllWrite();
  return true;
}

bool Talk::isTyping() const { return frame_.speakTextWrite->isStart(); }

void Talk::showWhole() { frame_.speakTextWrite->textAllWrite(); }

void Talk::holdTyping(bool hold) { frame_.isStopSpeaking = hold; }

void Talk::runOperation() {
  const std::string& name = frame_.functionName;
  const rt::OperationTable::Fn* fn = host_.storyOperations().find(name);
  if (!fn)
    throw rt::ProgrammingError(std::string(host_.talkPlace()) + " has no operation '" + name +
                               "' named by the story (" + frame_.source + ")");
  (*fn)(scene_, {});
}

void Talk::flashIfAsked() {
  const json* e = entry();
  if (!e) return;
  auto it = e->find("Flash");
  // Absent, null and false mean no flash; any other value asks for one.
  if (it == e->end() || it->is_null() || (it->is_boolean() && !it->get<bool>())) return;
  if (!flash_)
    throw rt::ProgrammingError(std::string(host_.talkPlace()) + " has no child 'flashAnime' for the flash asked at " +
                               frame_.source);
  flash_->setVisible(true);
  scene_.addChild(flash_);  // raised over everything
  flash_->gotoAndPlay(2);
}

const json* Talk::entry() const {
  // The pointer leads into the frame's list, so replacing or inserting entries can invalidate it.
  if (frame_.speakObjects.empty() || !frame_.speakObjects.front().is_object()) return nullptr;
  return &frame_.speakObjects.front();
}

bool Talk::hasNext() const { return frame_.isNextSpeak(); }
const std::string& Talk::source() const { return frame_.source; }
const std::string& Talk::speaker() const { return frame_.nameString; }
const std::string& Talk::backgroundName() const { return frame_.backgroundName; }
const std::string& Talk::characterName() const { return frame_.characterName; }
int Talk::itemNo() const { return frame_.itemNo; }

std::optional<int> Talk::takeFoundItem() {
  if (!frame_.gotItem) return std::nullopt;
  // Clearing the flag makes a second call return nothing, though itemNo still answers.
  frame_.gotItem = false;
  return frame_.itemNo;
}

std::optional<int> Talk::takeNeededItem() {
  if (!frame_.isNeedItem) return std::nullopt;
  frame_.isNeedItem = false;
  return frame_.needItemNo;
}

int Talk::neededItemNo() const { return frame_.needItemNo; }
bool Talk::eventFinished() const { return frame_.finishedEvent; }
bool Talk::needsReload() const { return frame_.isReload; }

const std::vector<json>& Talk::entries() const { return frame_.speakObjects; }
void Talk::replaceEntries(std::vector<json> entries) { frame_.speakObjects = std::move(entries); }
void Talk::insertAfterCurrent(const std::vector<json>& more) {
  auto& list = frame_.speakObjects;
  // With Q, X in the list, adding A, B gives Q, A, B, X. An empty list has no begin() + 1, so
  // there the entries go at the end. `more` must not be the list that entries() returns.
  list.insert(list.empty() ? list.end() : list.begin() + 1, more.begin(), more.end());
}

}  // namespace qm
