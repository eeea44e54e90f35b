/*
 * Plays the game by choosing at most one tap a frame. beforeFrame notices a new scene, closes an
 * ad if one is open, and passes the scene to decide, whose handlers return either an object to tap
 * or what they wait for. Answers come from answers_ and places from house_; a choice is held in
 * answer_, item_, mapPlan_ or roomPlan_ until it is carried out, so that it is made and counted
 * once. The run ends when the goals are met, when the same decision comes back too often, or when
 * no tap lands for too long.
 */
#include "autoplay/Autoplayer.h"

#include <cstdio>
#include <cstdlib>

#include "ads/AdManager.h"
#include "game/Services.h"
#include "rules/Pro.h"
#include "runtime/display/Errors.h"
#include "runtime/display/Stage.h"
#include "scenecontrol/SceneController.h"
#include "scenes/ending/ENDScene.h"
#include "scenes/opening/OPScene.h"
#include "scenes/research/ResearchScene.h"
#include "scenes/room/RoomScene.h"
#include "scenes/round/RoundScene.h"
#include "scenetable/SceneTable.h"
#include "store/SharedObjectManager.h"
#include "story/BadendView.h"
#include "story/SpeakFrame.h"
#include "story/TextWrite.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "views/ItemDetailView.h"

namespace qm {

using json = nlohmann::json;
using Mode = AutoplaySettings::Mode;

namespace {
// Lives at namespace scope because entryOnShow returns a reference, which must stay valid when the
// frame holds no entries.
const json kNoEntry = json::object();

const json& entryOnShow(const SpeakFrame& f) { return f.speakObjects.empty() ? kNoEntry : f.speakObjects.front(); }

// Ending 1 is the one reached without 白若溪's phone (item 44), ending 2 the one reached with it.
constexpr int kPhone = 44;
// Looking at the last target is enough, since parseTargets lets an ending stand only there.
std::vector<int> itemsFor(const AutoplaySettings& s, int ending) {
  if (!s.targets.empty() && s.targets.back() == AutoplayGoal{AutoplayGoal::Kind::Ending, ending}) return {kPhone};
  return {};
}

// Items are numbered through the days in blocks of MAX_ITEM_COUNT, so day 1 starts at item 1 and
// day 2 at MAX_ITEM_COUNT + 1.
std::vector<int> heldOfDay(int day) {
  std::vector<int> held;
  int first = Pro::MAX_ITEM_COUNT * (day - 1) + 1;
  for (int n = first; n < first + Pro::MAX_ITEM_COUNT; ++n)
    if (game().soManager->getItemList(n)) held.push_back(n);
  return held;
}

bool shows(IFScene& scene, const char* path) {
  rt::DisplayObject* o = scene.findPath(path);
  return o && o->visible();
}

// The start of a line, for messages: enough to find it in the story file.
std::string lineStart(const json& e) {
  std::string body = e.is_object() ? e.value("Body", std::string()) : std::string();
  // Steps by whole UTF-8 characters, whose first byte tells their length, so the cut never splits
  // one. Sixteen Chinese characters of three bytes each are cut at byte 48. A sequence broken off
  // at the end can push cut past the size, hence the min below.
  size_t cut = 0;
  for (int chars = 0; cut < body.size() && chars < 16; ++chars) {
    unsigned char c = static_cast<unsigned char>(body[cut]);
    cut += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  return body.substr(0, std::min(cut, body.size())) + (cut < body.size() ? "…" : "");
}
}  // namespace

Autoplayer::Autoplayer(AutoplaySettings settings)
    : settings_(std::move(settings)),
      rng_(settings_.seed),
      answers_(settings_.mode, rng_),
      house_(settings_.mode, rng_, itemsFor(settings_, 1), itemsFor(settings_, 2)) {
  // With only a scene to stop at there is no goal to reach first, so the run starts with its goals
  // done.
  goalsDone_ = settings_.targets.empty() && !settings_.untilScene.empty();
  house_.setSeed(settings_.seed);
  answers_.setSeed(settings_.seed);
  // For whoever writes the story: every decision, to follow a run that went astray.
  const char* trace = std::getenv("QUILLMERE_AUTOPLAY_TRACE");
  trace_ = trace && *trace && std::string(trace) != "0";
}

// ---- goals ----

std::string Autoplayer::goalText() const {
  if (goalsDone_) return "scene " + settings_.untilScene;
  if (nextTarget_ < settings_.targets.size()) return settings_.targets[nextTarget_].text();
  return settings_.mode == Mode::Worst ? "a bad end" : "an ending";
}

// Gives the pickers their orders for the day: 0 to answer as the mode does, an end number to lose
// on, or kWin. With badend=7 next, day 3 gives end number 1, since (7 - 1) / 3 + 1 = 3 and (7 - 1)
// % 3 + 1 = 1, and the other days give kWin.
int Autoplayer::loseOn(int day) const {
  if (goalsDone_ || nextTarget_ >= settings_.targets.size()) return 0;
  const AutoplayGoal& g = settings_.targets[nextTarget_];
  return g.kind == AutoplayGoal::Kind::Badend && g.day() == day ? g.endNo() : AnswerPicker::kWin;
}

void Autoplayer::goalReached(const AutoplayGoal& g) {
  reached_.push_back(g);
  // Past this point nextTarget_ is a valid index whenever there are targets.
  if (goalsDone_) return;
  if (!settings_.targets.empty()) {
    // A bad end other than the target is let pass, as the night can be played again; a wrong
    // ending fails the run.
    if (g == settings_.targets[nextTarget_]) {
      goalsDone_ = ++nextTarget_ == settings_.targets.size();
    } else if (g.kind == AutoplayGoal::Kind::Ending) {
      return fail("reached " + g.text() + " instead of " + settings_.targets[nextTarget_].text());
    }
  } else {
    // Without targets, worst is done at a bad end and the other modes at an ending.
    goalsDone_ = (g.kind == AutoplayGoal::Kind::Ending) == (settings_.mode != Mode::Worst);
  }
  if (goalsDone_ && settings_.untilScene.empty()) {
    finished_ = true;
  }
}

// Runs once for each scene that comes on show. Plans and answers belong to the scene that was
// left, so they are dropped before anything else.
void Autoplayer::sceneStarted(const std::string& name) {
  mapPlan_.reset();
  roomPlan_.reset();
  answer_ = item_ = 0;
  const SessionState& session = game().session;
  // A night steered to a target, won or lost on an end number, is answered with the day's items: its
  // day is explored as best explores it, whatever the mode.
  house_.setThorough(loseOn(game().soManager->getDayCount()) != 0);
  if (name == "ResearchScene") house_.dayStarted(game().soManager->getDayCount());
  if (name == "RoundScene" && session.timeOfDay == TimeStatus::NIGHT) {
    answers_.nightStarted();
    triedAtNight_ = answers_.triedCount();
  }
  // A night played again that tried nothing new has told all it tells without what was held back.
  if (name == "GameoverScene" && answers_.triedCount() == triedAtNight_) house_.nightStarted();
  if (trace_) {
    SharedObjectManager& so = *game().soManager;
    std::fprintf(stderr, "autoplay: frame %ld scene %s: day %d, %s, rows %d/%d\n", frames_, name.c_str(),
                 so.getDayCount(), session.timeOfDay == TimeStatus::NIGHT ? "night" : "day", so.getRoomStatus(),
                 so.getLockStatus());
  }
  // Here the end is only noted in inEnd_. It counts as reached when the scene after it starts, the
  // title for an ending and the game over for a bad end, so the end has been played through by
  // then.
  if (name == "ENDScene") {
    auto* end = dynamic_cast<ENDScene*>(scene_);
    if (!end) throw rt::ProgrammingError("autoplay: the ending scene started but is not the scene on show");
    const EndingRequest& r = end->request();
    inEnd_ = r.isEnding ? AutoplayGoal{AutoplayGoal::Kind::Ending, r.ending}
                        : AutoplayGoal{AutoplayGoal::Kind::Badend, r.badEndNumber()};
  } else if (name == "TitleScene" && inEnd_ && inEnd_->kind == AutoplayGoal::Kind::Ending) {
    AutoplayGoal g = *inEnd_;
    inEnd_.reset();
    goalReached(g);
  } else if (name == "GameoverScene" && inEnd_ && inEnd_->kind == AutoplayGoal::Kind::Badend) {
    AutoplayGoal g = *inEnd_;
    inEnd_.reset();
    goalReached(g);
  } else if (name == "RoomScene") {
    house_.entered({session.floor, session.room});
  }
  // Stands after goalReached, so a run told to stop at TitleScene stops on the same start that
  // completes its ending.
  if (!finished_ && !failed_ && goalsDone_ && name == settings_.untilScene) finished_ = true;
}

// ---- the frame ----

Autoplayer::Step Autoplayer::beforeFrame(rt::Stage& stage) {
  if (!running_) {
    running_ = true;
    startedAt_ = std::chrono::steady_clock::now();
  }
  if (finished_ || failed_) return finished_ ? Step::Finished : Step::Failed;
  ++frames_;
  SceneController& sc = *game().sceneController;
  std::string name = sc.getStartClass();
  // The pointer is compared too, because a scene can be followed by a new one of the same class.
  // scene_ is set before sceneStarted, which reads it.
  if (name != lastScene_ || sc.getStartScene() != scene_) {
    lastScene_ = name;
    scene_ = sc.getStartScene();
    if (!name.empty()) sceneStarted(name);
  }
  // An ad over the game is closed first, by its close button, as a player would.
  AdManager* ads = game().adManager.get();
  rt::DisplayObject* close = ads ? ads->overlayCloseButton() : nullptr;
  // Counts the frames in a row on which a close button is there, whether or not the tap lands, and
  // starts over once the button is gone.
  adTaps_ = close ? adTaps_ : 0;
  if (close && ++adTaps_ > kMaxAdTaps) {
    fail("an ad over the game does not close (" + close->path() + ")");
    return Step::Failed;
  }
  // Goes straight to the stage and past the listens check, so lastTap_ has to be set here by hand.
  // If the tap fails, the frame goes on to the game below.
  if (std::string why; close && stage.tap(*close, why)) {
    if (trace_) std::fprintf(stderr, "autoplay: frame %ld: closed the ad over the game\n", frames_);
    lastTap_ = frames_;
    return Step::Continue;
  }
  if (!failed_ && !finished_ && !name.empty() && !sc.changing()) {
    Want w = decide(name, *scene_, stage);
    std::string why;
    // A handler may have called fail while deciding, so failed_ is read again before the tap.
    if (w.obj && !failed_) {
      if (tap(stage, *w.obj, why)) return Step::Continue;
      w.waitingFor = w.obj->path() + ": " + why;
    }
    if (trace_ && frames_ % 240 == 0 && !w.waitingFor.empty())
      std::fprintf(stderr, "autoplay: frame %ld: waiting for %s\n", frames_, w.waitingFor.c_str());
    // lastTap_ moves only when a tap lands. Waiting on purpose, as for a stopwatch, therefore uses
    // up the same allowance as being stuck.
    if (!failed_ && frames_ - lastTap_ > kStuckFrames)
      fail("nothing to tap for " + std::to_string(kStuckFrames) + " frames" +
           (w.waitingFor.empty() ? std::string() : " (waiting for " + w.waitingFor + ")"));
  } else if (!failed_ && !finished_ && frames_ - lastTap_ > kStuckFrames) {
    fail("the scene change never ended");
  }
  if (finished_) {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    std::string what;
    for (const AutoplayGoal& g : reached_) what += (what.empty() ? "" : ", ") + g.text();
    if (!settings_.untilScene.empty()) what += (what.empty() ? "scene " : ", then scene ") + settings_.untilScene;
    char tail[96];
    std::snprintf(tail, sizeof tail, " (%s, seed %u): %ld frames in %.2f s", AutoplaySettings::modeName(settings_.mode),
                  settings_.seed, frames_, seconds);
    report_ = "autoplay: reached " + what + tail;
    return Step::Finished;
  }
  return failed_ ? Step::Failed : Step::Continue;
}

void Autoplayer::stoppedAtFrameLimit() {
  if (!finished_ && !failed_) fail("the frame limit (" + std::to_string(frames_) + " frames) came first");
}

void Autoplayer::fail(const std::string& why) {
  // The first reason is kept, since later ones may only follow from it.
  if (failed_) return;
  failed_ = true;
  report_ = "autoplay: stuck in " + whereNow() + ": " + why + " (frame " + std::to_string(frames_) + ", heading for " +
            goalText() + ")";
}

std::string Autoplayer::whereNow() const {
  std::string where = lastScene_.empty() ? std::string("a scene change") : lastScene_;
  const SceneRow* row = scene_ ? findSceneRow(scene_->sceneTypeName()) : nullptr;
  Talk* talk = row && row->talkOf ? row->talkOf(*scene_) : nullptr;
  const SpeakFrame* f = talk ? &talk->frame() : nullptr;
  // A room is named by floor and number only while its talk is hidden; with a talk on show, its
  // source and line say more.
  if (dynamic_cast<RoomScene*>(scene_) && f && !f->visible())
    where += " (floor " + std::to_string(game().session.floor) + ", room " + std::to_string(game().session.room) + ")";
  if (f && f->visible() && !f->source.empty()) {
    where += ", talk " + f->source;
    std::string line = lineStart(entryOnShow(*f));
    if (!line.empty()) where += " at \"" + line + "\"";
  }
  return where;
}

// Counts how often the same choice is made in the same state, and fails the run when it goes over
// kMaxRepeats. The key joins the scene, the house's state, the next target and the choice itself,
// so progress in any of them starts a new count. After false the caller returns an empty Want, and
// beforeFrame reports the failure.
bool Autoplayer::decided(const std::string& what, bool chance) {
  // A night replayed just as before, in the same state, is a circle too.
  std::string key = lastScene_ + "|" + house_.stateKey() + "|goal" + std::to_string(nextTarget_) + "|" + what;
  if (trace_) std::fprintf(stderr, "autoplay: frame %ld %s: %s\n", frames_, whereNow().c_str(), what.c_str());
  // A random walk may well take the same step again and again; only a decided step that comes back
  // unchanged is a circle.
  if (chance || ++decisions_[key] <= kMaxRepeats) return true;
  fail("a loop: \"" + what + "\" decided " + std::to_string(kMaxRepeats) + " times in the same state");
  return false;
}

std::string Autoplayer::progress() const {
  // Curious plays a night again on purpose: a night played again after it tried something new is
  // no circle.
  return settings_.mode == Mode::Curious ? " (" + std::to_string(answers_.triedCount()) + " tried)" : std::string();
}

// Asks the game's click manager whether a tap on the object would be acted on, which its place on
// the screen alone does not tell.
bool Autoplayer::listens(rt::DisplayObject& obj, std::string& why) const {
  MyClickManager& clicks = *game().myClickManager;
  if (!clicks.hitCheck(&obj))
    why = "no control listens there";
  else if (!clicks.getClickFlg(&obj))
    why = "its taps are off";
  else
    return true;
  return false;
}

int Autoplayer::lookFinest() const {
  // A coarse look every frame; the whole grid now and then, for a target only partly uncovered.
  return frames_ % kFullLookEvery == 0 ? 33 : 3;
}

// A trial without a tap. wholeGrid asks for the fine search at once, for callers that must not
// miss a target that is partly covered.
bool Autoplayer::takesTap(rt::Stage& stage, rt::DisplayObject& obj, bool wholeGrid) const {
  std::string why;
  rt::Point p;
  return listens(obj, why) && stage.findTapPoint(obj, p, why, wholeGrid ? 33 : lookFinest());
}

bool Autoplayer::tap(rt::Stage& stage, rt::DisplayObject& obj, std::string& why) {
  if (!listens(obj, why) || !stage.tap(obj, why, lookFinest())) return false;
  lastTap_ = frames_;
  return true;
}

// ---- the screens ----

Autoplayer::Want Autoplayer::decide(const std::string& name, IFScene& scene, rt::Stage& stage) {
  // The casts below rest on the name and the scene belonging together; beforeFrame takes both from
  // the controller on the same frame.
  if (name == "TitleScene") return onTitle(scene);
  if (name == "OPScene") return onTalk(static_cast<OPScene&>(scene).speakFrame());
  if (name == "RoundScene") return onRound(static_cast<RoundScene&>(scene));
  if (name == "ResearchScene") return onResearch(static_cast<ResearchScene&>(scene));
  if (name == "RoomScene") return onRoom(static_cast<RoomScene&>(scene), stage);
  if (name == "ENDScene") return onEnding(static_cast<ENDScene&>(scene));
  if (name == "ChangeTimeScene") return {&scene.child("nextButton"), {}};
  if (name == "GameoverScene") return {&scene.child("gameoverAnime.backResearchButton"), {}};
  return {nullptr, "a scene the autoplay does not know"};
}

Autoplayer::Want Autoplayer::onTitle(IFScene& scene) { return {&scene.child("titleMC.startButton"), {}}; }

Autoplayer::Want Autoplayer::onTalk(SpeakFrame& frame) {
  if (!frame.visible()) return {nullptr, "the talk"};
  return {&frame.tapTarget(), {}};
}

Autoplayer::Want Autoplayer::answerCell(IFScene& scene, int k) {
  return {&scene.child("choiceView.choice" + std::to_string(k) + ".choiceImage.cellBack"), {}};
}

// Works over several frames: picks an item once, taps its slot in the list, then confirms it in
// the detail popup. The callers set item_ back to 0 when both popups are gone, so the next
// question gets a new pick.
Autoplayer::Want Autoplayer::onItemChoice(IFScene& scene, int day, const json& question, bool ending) {
  if (item_ == 0) {
    std::vector<int> held = heldOfDay(day);
    if (held.empty()) {
      fail("an item question with none of the day's items in hand");
      return {};
    }
    if (ending) {
      item_ = answers_.endingItem(question, held);
    } else {
      // This cast holds because only onRound passes ending as false.
      auto& round = static_cast<RoundScene&>(scene);
      item_ = answers_.meetingItem(question, held, round.suspicionValue, loseOn(day));
      if (!decided("item " + std::to_string(item_) + " at " + std::to_string(round.suspicionValue) + progress(),
                   settings_.mode == Mode::Random))
        return {};
    }
  }
  if (shows(scene, "itemDetailPop")) {
    auto& detail = scene.child<ItemDetailView>("itemDetailPop.itemDetailView");
    // If the popup shows another item it is cancelled, which leads back to the list and the right
    // slot.
    return {&detail.child(detail.selectedNo == item_ ? "decideButton" : "cancelButton"), {}};
  }
  // Undoes the numbering of heldOfDay: the first item of any day is slot 1.
  int slot = item_ - Pro::MAX_ITEM_COUNT * (day - 1);
  return {&scene.child("useItemPop.useItemView.item" + std::to_string(slot)), {}};
}

Autoplayer::Want Autoplayer::onRound(RoundScene& rs) {
  // The epilogue is drawn over the result, which stays behind it.
  if (shows(rs, "epilogueTextMC")) return {&rs.child("epilogueTextMC"), {}};
  if (shows(rs, "resultView")) return {&rs.child("resultView.okButton"), {}};
  SpeakFrame& f = rs.speakFrame();
  if (shows(rs, "useItemPop") || shows(rs, "itemDetailPop")) return onItemChoice(rs, rs.day(), entryOnShow(f), false);
  // Reached only with both item popups closed, so the last pick is spent.
  item_ = 0;
  if (shows(rs, "choiceView") && f.textID == "CR") {
    if (answer_ == 0) {
      answer_ = answers_.meetingAnswer(entryOnShow(f), rs.suspicionValue, loseOn(rs.day()));
      if (!decided("answer " + std::to_string(answer_) + " at " + std::to_string(rs.suspicionValue) + progress(),
                   settings_.mode == Mode::Random))
        return {};
    }
    // Answer 4 has no cell to tap. answer_ stays 4 while the choices are on show, so the question
    // is not decided again during the wait.
    if (answer_ == 4) return {nullptr, "the stopwatch to run out"};
    return answerCell(rs, answer_);
  }
  answer_ = 0;
  if (shows(rs, "startDayAnime")) return {&rs.child("startDayAnime"), {}};
  return onTalk(f);
}

Autoplayer::Want Autoplayer::onResearch(ResearchScene& map) {
  bool random = settings_.mode == Mode::Random;
  if (shows(map, "goRoundView")) return {&map.child("goRoundView.goRoundButton"), {}};
  // With ads allowed the map may ask for a review: not now.
  if (shows(map, "reviewPop")) return {&map.child("reviewPop.noReviewButton"), {}};
  // Floor 0 in a plan stands for ending the research. The confirmation is answered yes only under
  // such a plan, so one that opens otherwise is declined.
  bool finishing = mapPlan_ && mapPlan_->floor == 0;
  if (shows(map, "finishResearchPop"))
    return {&map.child(finishing ? "finishResearchPop.finishResearchView.yesButton"
                                 : "finishResearchPop.finishResearchView.noButton"),
            {}};
  if (map.speakFrame().visible()) {
    // Curious ends the research empty-handed to hear the map's word on it: the map decides anew after.
    if (settings_.mode == Mode::Curious) mapPlan_.reset();
    return onTalk(map.speakFrame());
  }
  rt::DisplayObject& finish = map.child("finishResearchButton");
  // After the tutorial the finish button stands alone above the map until it is tapped.
  if (!map.popupView().viewQueue.empty()) return {&finish, {}};
  // The plan outlives the frame, because reaching a room can take a tap on the floor button and
  // then one on the room. Deciding anew each frame would draw again in random mode and count as a
  // loop in the others.
  if (!mapPlan_) {
    std::string failure;
    mapPlan_ = house_.nextPlace(failure);
    if (!failure.empty()) {
      fail(failure);
      return {};
    }
    if (!decided("map F" + std::to_string(mapPlan_->floor) + "R" + std::to_string(mapPlan_->room), random)) return {};
  }
  const HouseExplorer::Place& p = *mapPlan_;
  if (p.floor == 0) return {&finish, {}};
  // The room button is used only once the session is on the planned floor.
  if (game().session.floor != p.floor) return {&map.child("floor" + std::to_string(p.floor) + "Button"), {}};
  return {&map.child("mapFloor" + std::to_string(p.floor) + ".roomButton" + std::to_string(p.floor) + "_" +
                     std::to_string(p.room)),
          {}};
}

Autoplayer::Want Autoplayer::onRoom(RoomScene& rs, rt::Stage& stage) {
  bool random = settings_.mode == Mode::Random;
  if (shows(rs, "processPop")) return {&rs.child("processPop.processView.closeButton"), {}};
  if (shows(rs, "getKeyPop")) return {&rs.child("getKeyPop.getKeyView.closeButton"), {}};
  SpeakFrame& f = rs.speakFrame();
  if (shows(rs, "choiceView")) {
    if (answer_ == 0) {
      std::vector<int> offered;
      for (int k = 1; k <= 3; ++k)
        if (shows(rs, ("choiceView.choice" + std::to_string(k)).c_str())) offered.push_back(k);
      // Hands over the entries behind the one on show. With one entry or none both iterators are
      // the end, which gives an empty list and avoids stepping past the end.
      std::vector<json> rest(f.speakObjects.size() > 1 ? f.speakObjects.begin() + 1 : f.speakObjects.end(),
                             f.speakObjects.end());
      answer_ = house_.roomAnswer(entryOnShow(f), rest, offered);
      if (!decided("room answer " + std::to_string(answer_), random)) return {};
    }
    return answerCell(rs, answer_);
  }
  answer_ = 0;
  if (f.visible()) return onTalk(f);
  rt::DisplayObject& back = rs.child("backResearchButton");
  // A back button that takes a tap is the sign that the room is idle. Planning earlier would judge
  // the targets while their taps may be off or covered.
  if (!back.visible() || !takesTap(stage, back)) return {nullptr, "the room to be idle"};
  auto targetObject = [&](int t) -> rt::DisplayObject* {
    return rs.backImage().getChildByName(t == HouseExplorer::kCharacter ? std::string("chara")
                                                                        : "item" + std::to_string(t));
  };
  if (!roomPlan_) {
    std::vector<int> available;
    // Only targets that can be tapped now are offered to the house. The whole grid is searched
    // here, since one missed by the coarse look would be left out of the plan.
    for (int t = HouseExplorer::kCharacter; t <= 4; ++t)
      if (rt::DisplayObject* o = targetObject(t); o && o->visible() && takesTap(stage, *o, true))
        available.push_back(t);
    HouseExplorer::Place here{game().session.floor, game().session.room};
    roomPlan_ = house_.nextTarget(here, rs.roomItemObjects, available);
    if (!decided("room F" + std::to_string(here.floor) + "R" + std::to_string(here.room) + " target " +
                     std::to_string(*roomPlan_),
                 random))
      return {};
  }
  int t = *roomPlan_;
  // The plan is kept while leaving, and the start of the next scene clears it.
  if (t == HouseExplorer::kLeave) return {&back, {}};
  rt::DisplayObject* o = targetObject(t);
  if (!o) {
    roomPlan_.reset();
    return {nullptr, "a spot that went away"};
  }
  // Tapped now: the next idle moment decides again.
  std::string why;
  // The tap is made here and not handed back, because the plan may be dropped only if it lands. On
  // failure the same target is tried next frame without a new decision. The empty Want tells
  // beforeFrame that nothing more is to be tapped.
  if (tap(stage, *o, why)) {
    roomPlan_.reset();
    return {};
  }
  return {nullptr, o->path() + ": " + why};
}

// Checks the views that can stand over the talk first and falls through to the talk when none is
// shown.
Autoplayer::Want Autoplayer::onEnding(ENDScene& es) {
  if (shows(es, "badendView")) {
    BadendView& bv = es.badendView();
    // Taps wait until both texts have run; after that the view itself is the target.
    if (bv.startText) return {nullptr, "the bad end's story to be told"};
    if (bv.startTitleText) return {nullptr, "the bad end's title"};
    return {&bv, {}};
  }
  if (shows(es, "endingPop")) return {&es.child("endingPop.endingView.okButton"), {}};
  for (const char* end : {"finishEnd1", "finishEnd2"})
    if (shows(es, end)) return {&es.child(end), {}};
  if (shows(es, "getKeyPop")) return {&es.child("getKeyPop.getKeyView.closeButton"), {}};
  SpeakFrame& f = es.speakFrame();
  if (shows(es, "useItemPop") || shows(es, "itemDetailPop"))
    return onItemChoice(es, ENDScene::dayCount, entryOnShow(f), true);
  item_ = 0;
  if (shows(es, "choiceView")) {
    if (answer_ == 0) {
      // The question is read from the scene's choiceObject, not from the frame's first entry as in
      // a meeting.
      answer_ = answers_.endingAnswer(es.choiceObject);
      if (!decided("ending answer " + std::to_string(answer_) + " to " + lineStart(es.choiceObject),
                   settings_.mode == Mode::Random))
        return {};
    }
    return answerCell(es, answer_);
  }
  answer_ = 0;
  return onTalk(f);
}

}  // namespace qm
