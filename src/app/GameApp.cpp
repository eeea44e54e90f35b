#include "app/GameApp.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/AppConfig.h"
#include "app/DeviceSettings.h"
#include "app/GameClasses.h"
#include "app/LibraryLintCommand.h"
#include "app/Main.h"
#include "app/Storyboard.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/MonkeyScript.h"
#include "rules/TimeStatus.h"
#include "runtime/audio/OpenAudio.h"
#include "runtime/display/Errors.h"
#include "runtime/headless/HeadlessBackend.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/input/InputRecorder.h"
#include "runtime/input/InputScript.h"
#include "runtime/library/Library.h"
#include "runtime/render/ArtLibrary.h"
#include "runtime/render/RenderWarmup.h"
#include "runtime/sdl/SdlBackend.h"
#include "runtime/system/DataDirLock.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/FileRead.h"
#include "runtime/system/FrameReport.h"
#include "runtime/system/NativeBridge.h"
#include "runtime/system/PosixFileSystem.h"
#include "runtime/system/RunLoop.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/StorageDir.h"
#include "scenecontrol/Loading.h"
#include "sound/SoundMaster.h"
#include "store/ReaderSettings.h"
#include "store/SharedObjectManager.h"
#include "story/SpeakerLint.h"
#include "story/StoryCoverage.h"
#include "story/StoryFile.h"
#include "story/StoryLint.h"

namespace qm {

namespace {

// The window's own title, so that the box reads as the game's.
constexpr const char* kBoxTitle = "Quillmere";

// The main store's name (Main's appPrefix): the window's place is read before the root exists.
constexpr const char* kStoreName = "rilo";

// How long a monkey plays when --frames does not say.
constexpr long kMonkeyFrames = 20'000;

// Returns the status so that callers can print and leave in one statement. 1 is the ordinary
// failure, 2 a headless run with nothing to end it, 3 a ProgrammingError.
int fail(const std::string& line, int status = 1) {
  std::cerr << "quillmere: " << line << "\n";
  return status;
}

// What scripts and recordings see of the running game: the current scene.
class SceneView : public rt::RunLoop::Game {
 public:
  rt::DisplayObject* pathRoot() override {
    Main* main = Main::getInstance();
    // Main may not exist yet: play() creates the view before buildRoot(), so both methods have an
    // answer for that time.
    return main ? main->sceneController->targetScene.get() : nullptr;
  }
  std::string currentSceneName() override {
    Main* main = Main::getInstance();
    return main ? main->sceneController->getStartClass() : std::string();
  }
};

// What the frame report learns of the game after each frame: the day, whether night has come, and
// the scene. It reads the record and the session as they stand and changes nothing.
void observe(rt::FrameReport& report, SceneView& scene) {
  Main* main = Main::getInstance();
  if (!main || !main->so) return;
  const Value* day = main->so->data.find("dayCount");
  if (day && day->kind() == Value::Kind::Int) {
    int d = int(day->asInt());
    report.reached(d, main->session.timeOfDay == TimeStatus::NIGHT);
    if (d > 1) report.dayOneOver();
  }
  report.sceneStarted(scene.currentSceneName());
}

void buildRoot(rt::Runtime& runtime, const MainSettings& settings, const ExtraScene* extra) {
  // The desktop's share bridge (pictures folder and clipboard); tests build the root without it.
  rt::NativeBridges::registerDesktopBridges();
  Main* main = runtime.stage().addChild(std::make_unique<Main>(settings));
  if (extra) {
    SceneType type = extra->type(*main);
    main->sceneController->registerScene(type);
    main->sceneController->toScene(type.name);
  }
}

// One run on either back end: the same loop, script, recorder and screenshot.
int play(const Options& opt, const MainSettings& settings, const ExtraScene* extra, rt::Backend& backend) {
  rt::InputScript script;
  if (!opt.inputScript.empty())
    if (rt::Status s = script.load(opt.inputScript); !s) return fail(s.message());
  // The monkey plays a script it writes from its seed, through the same path as any script.
  const bool monkey = opt.autoplay && opt.autoplay->mode == AutoplaySettings::Mode::Monkey;
  const long monkeyFrames = opt.frames > 0 ? opt.frames : kMonkeyFrames;
  if (monkey)
    if (rt::Status s = script.parse(MonkeyScript::write(opt.autoplay->seed, monkeyFrames), "monkey"); !s)
      return fail(s.message());
  rt::Runtime runtime(backend.clock());
  SceneView scene;
  std::unique_ptr<rt::InputRecorder> recorder;
  if (!opt.recordInput.empty()) {
    recorder = std::make_unique<rt::InputRecorder>(runtime.stage(), backend.clock(), [&] { return scene.pathRoot(); });
    if (rt::Status s = recorder->open(opt.recordInput); !s) return fail(s.message());
  }
  static rt::PosixFileSystem reportFiles;
  std::optional<rt::FrameReport> report;
  if (!opt.frameReport.empty()) {
    report.emplace(reportFiles, opt.frameReport);
    if (rt::Status s = report->start(); !s) return fail(s.message());
  }
  buildRoot(runtime, settings, extra);
  // The autoplay plays at the game's own pace, whatever pace the player chose on this data folder.
  if (opt.autoplay && !monkey) Main::getInstance()->readerSettings->keepTheGamesOwnPace();
  rt::RunLoop loop(runtime, backend, scene);
  rt::RunLoop::Settings run;
  if (report) {
    run.report = &*report;
    run.afterTick = [&] { observe(*report, scene); };
  }
  run.frames = opt.frames;
  run.script = opt.inputScript.empty() && !monkey ? nullptr : &script;
  run.recorder = recorder.get();
  run.screenshot = opt.screenshot;
  std::optional<Autoplayer> autoplay;
  if (monkey) {
    if (run.frames < 0) run.frames = monkeyFrames + 1;
  } else if (opt.autoplay) {
    autoplay.emplace(*opt.autoplay);
    if (run.frames < 0) run.frames = Autoplayer::kDefaultFrameLimit;
    run.driver = [&](rt::Stage& stage) {
      switch (autoplay->beforeFrame(stage)) {
        case Autoplayer::Step::Continue: return rt::InputScript::Step::Continue;
        case Autoplayer::Step::Finished: return rt::InputScript::Step::Finished;
        case Autoplayer::Step::Failed: return rt::InputScript::Step::Failed;
      }
      return rt::InputScript::Step::Failed;
    };
  }
  int status = loop.run(run);
  if (report)
    if (rt::Status s = report->finish(); !s && status == 0) status = fail(s.message());
  if (!loop.error().empty()) return fail(loop.error());
  // The frames it played: fewer than it was given when the game was quit on the way.
  if (monkey && status == 0)
    std::cout << "autoplay: monkey (seed " << opt.autoplay->seed << "): " << std::min(loop.ticks(), monkeyFrames)
              << " frames\n";
  if (autoplay) {
    if (!autoplay->finished()) autoplay->stoppedAtFrameLimit();
    // A player closing the window ends the run too; it is not a goal reached.
    (autoplay->finished() ? std::cout : std::cerr) << autoplay->report() << "\n";
    if (!autoplay->finished()) return status == 0 ? 1 : status;
  }
  if (recorder) {
    if (!recorder->finish()) return fail(opt.recordInput + ": could not be written completely");
    if (recorder->dragsSkipped() > 0)
      std::cerr << "quillmere: " << opt.recordInput << ": " << recorder->dragsSkipped()
                << " drag(s) have no script form and were written as comments\n";
  }
  return status;
}

int runHeadless(const Options& opt, const MainSettings& settings, const ExtraScene* extra) {
  if (opt.inputScript.empty() && opt.frames < 0 && !opt.autoplay)
    return fail("--headless needs --frames N, --input SCRIPT or --autoplay MODE", 2);
  // A measured run draws its frames, as the window does, so that drawing counts in its frame times.
  rt::HeadlessBackend backend(!opt.frameReport.empty());
  return play(opt, settings, extra, backend);
}

int runWindowed(const Options& opt, const MainSettings& settings, const ExtraScene* extra, rt::ArtLibrary& art) {
  std::string error;
  rt::SdlWindow::Config config;
  config.scale = opt.scale;
  config.fullscreen = opt.fullscreen;
  // The window comes back where the player left it, unless a scale asks for a size of its own.
  MyFileObject& so = MyFileObject::getLocal(kStoreName);
  if (opt.scale <= 0) config.placement = DeviceSettings::window(so);
  std::unique_ptr<rt::SdlBackend> backend = rt::SdlBackend::open(config, Main::stageWidth, Main::stageHeight, error);
  if (!backend) return fail(error + " (use --headless to run without a window)");
  // The pictures' rasters are bounded by what the window shows, and follow its size.
  backend->onFrameSize([&art](int w, int h) {
    art.setCacheLimit(rt::ArtLibrary::cacheBytesFor(w, h));
    rt::DebugLog::write("picture rasters: " + std::to_string(art.cacheLimit() >> 10) + " KiB for a window of " +
                        std::to_string(w) + " x " + std::to_string(h) + " pixels");
  });
  int status = play(opt, settings, extra, *backend);
  DeviceSettings::setWindow(so, backend->window().placement());
  if (!so.flush()) rt::DebugLog::write("the window's frame could not be saved");
  return status;
}

// The storyboard's runs: best to ending 2, then the bad ends and ending 1 in one game, played by
// curious, so that the talks best never hears (the map's word on an empty-handed end of the day, the
// locked doors, the wrong answers) are drawn too. With a day, each stops once that day is over.
std::vector<AutoplaySettings> storyboardRuns(int day) {
  AutoplaySettings best;
  AutoplaySettings ends;
  ends.mode = AutoplaySettings::Mode::Curious;
  for (int n = 1; n <= 15; ++n)
    if (day == 0 || AutoplayGoal{AutoplayGoal::Kind::Badend, n}.day() == day)
      ends.targets.push_back({AutoplayGoal::Kind::Badend, n});
  if (day == 0 || day == 5)
    ends.targets.push_back({AutoplayGoal::Kind::Ending, 1});
  else
    ends.untilScene = "ResearchScene";  // the lost night's day again: its last bad end has been told
  return {best, ends};
}

// Plays the storyboard's runs headless, each from a fresh save in a folder of its own under DIR
// (removed at the end), and writes the sheets. Any run that fails is told; the sheets are written.
int storyboard(const Options& opt, MainSettings settings) {
  namespace fs = std::filesystem;
  settings.silentAudio = true;
  // Tagged, as a coverage run plays it: every entry says where it lies, for the captions.
  settings.story = std::make_shared<const nlohmann::json>(StoryCoverage::tagged(*settings.story));
  const fs::path saves = fs::path(opt.storyboard) / ".saves";
  static rt::PosixFileSystem fileSystem;
  Storyboard board(*settings.story, opt.storyboardDay);
  int status = 0;
  std::error_code ec;
  for (const AutoplaySettings& run : storyboardRuns(opt.storyboardDay)) {
    fs::remove_all(saves, ec);
    if (fs::create_directories(saves, ec); ec)
      return fail("the storyboard's save folder " + saves.string() + " cannot be made: " + ec.message());
    // Each run starts from nothing, as a new process would: the stores of the last run are forgotten.
    MyFileObject::resetForTests();
    MyFileObject::configure(saves.string(), fileSystem);
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend.clock());
    SceneView scene;
    buildRoot(runtime, settings, nullptr);
    Main::getInstance()->readerSettings->keepTheGamesOwnPace();
    board.setStage(&runtime.stage());
    Autoplayer autoplay(run);
    rt::RunLoop loop(runtime, backend, scene);
    rt::RunLoop::Settings loopSettings;
    loopSettings.frames = Autoplayer::kDefaultFrameLimit;
    bool dayOver = false;
    loopSettings.driver = [&](rt::Stage& stage) {
      board.betweenFrames();
      Main* main = Main::getInstance();
      if (opt.storyboardDay != 0 && main && main->soManager->getDayCount() > opt.storyboardDay) {
        dayOver = true;
        return rt::InputScript::Step::Finished;
      }
      switch (autoplay.beforeFrame(stage)) {
        case Autoplayer::Step::Continue: return rt::InputScript::Step::Continue;
        case Autoplayer::Step::Finished: return rt::InputScript::Step::Finished;
        case Autoplayer::Step::Failed: return rt::InputScript::Step::Failed;
      }
      return rt::InputScript::Step::Failed;
    };
    try {
      loop.run(loopSettings);
    } catch (const rt::ProgrammingError& e) {
      board.setStage(nullptr);
      fs::remove_all(saves, ec);
      return fail(e.what(), 3);
    }
    board.setStage(nullptr);
    if (!loop.error().empty()) {
      status = fail(loop.error());
    } else if (!dayOver && !autoplay.finished()) {
      autoplay.stoppedAtFrameLimit();
      std::cerr << autoplay.report() << "\n";
      status = 1;
    }
  }
  fs::remove_all(saves, ec);
  std::vector<std::string> written;
  if (rt::Status s = board.write(opt.storyboard, written); !s) return fail(s.message());
  std::cout << "storyboard: " << written.size() << " sheets, " << board.frameCount() << " frames in " << opt.storyboard
            << "\n";
  return status;
}

// Checks a story file against the game's scenes, sounds and symbols; 0 only when clean.
// The entries the runs recorded in `path`, one pointer a line, against the story: every one no run
// reached is listed; the status says whether any is left that no "Unplayed" mark excuses.
int storyCoverage(const std::string& path, const nlohmann::json& story) {
  rt::ReadResult read = rt::readRegularFile(path, size_t(64) << 20, "coverage record");
  if (read.state == rt::ReadResult::State::Missing) return fail("the coverage record " + path + " does not exist");
  if (read.state != rt::ReadResult::State::Read) return fail(read.message);
  std::set<std::string> reached;
  std::istringstream lines(read.bytes);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) reached.insert(line);
  StoryCoverage::Report report = StoryCoverage::report(story, reached);
  StoryCoverage::print(report, std::cout);
  return report.unreached.empty() ? 0 : 1;
}

// Adds what a run reached to its record, one pointer a line (runs may share one record).
bool appendCoverage(const std::string& path, const StoryCoverage& coverage) {
  std::ofstream out(path, std::ios::app);
  for (const std::string& p : coverage.paths()) out << p << "\n";
  out.close();
  if (!out) std::cerr << "quillmere: the coverage record " << path << " could not be written\n";
  return bool(out);
}

int lintStory(const std::string& path, const rt::Library& library, const std::string& assets) {
  std::shared_ptr<const nlohmann::json> story;
  if (rt::Status s = StoryFile::load(path, story); !s) return fail(s.message());
  StoryLintContext ctx;
  ctx.library = &library;
  ctx.operations = storyOperations();
  {
    rt::VirtualClock clock;
    rt::Runtime runtime(clock);
    auto audio = rt::openAudio(runtime, rt::AudioSettings{assets, true});
    SoundMaster sounds(*audio);
    for (const auto& [name, s] : sounds.mySoundManager.mySoundBGMArr) ctx.bgmNames.insert(name);
    for (const auto& [name, s] : sounds.mySoundManager.mySoundSEArr) ctx.seNames.insert(name);
  }
  std::vector<std::string> messages = StoryLint::check(*story, ctx);
  // Who speaks over which portrait: warnings until the story marks itself strict about it.
  std::vector<std::string> speakers = SpeakerLint::check(*story);
  bool strict = SpeakerLint::isStrict(*story);
  if (strict) messages.insert(messages.end(), speakers.begin(), speakers.end());
  for (const std::string& m : messages) std::cout << path << ": " << m << "\n";
  if (!strict)
    for (const std::string& m : speakers) std::cout << path << ": warning: " << m << "\n";
  if (messages.empty()) std::cout << path << ": clean\n";
  return messages.empty() ? 0 : 1;
}

}  // namespace

int runGame(const Options& opt, const std::string& executablePath, const ExtraScene* extra,
            const MessageBox& messageBox) {
  // The first frame's fonts and SVG library get ready on a worker while the rest starts.
  std::optional<rt::RenderWarmup> warmup;
  if (!opt.headless) warmup.emplace();
  AppConfig config;
  std::string configPath = opt.configFile.empty() ? AppConfig::defaultPath() : opt.configFile;
  if (rt::Status s = AppConfig::load(configPath, config, !opt.configFile.empty()); !s) return fail(s.message());
  std::string assets = resolveAssetsDir(opt, executablePath);
  if (opt.lintLibrary)
    return lintLibrary(opt.lintLibraryDir.empty() ? assets + "/library" : opt.lintLibraryDir, assets, std::cout);
  rt::ArtLibrary art(assets + "/art");
  rt::Library library;
  library.setImageProvider(&art);
  if (rt::Status s = library.loadDirectory(assets + "/library"); !s) return fail(s.message());
  if (extra && !extra->libraryFile.empty()) {
    if (rt::Status s = library.loadFile(extra->libraryFile); !s) return fail(s.message());
    if (rt::Status s = library.validate(); !s) return fail(s.message());
  }
  rt::Library::Scope libraryScope(library);
  linkGameClasses(library);
  if (!opt.lintStory.empty()) return lintStory(opt.lintStory, library, assets);

  // The game does not start without its story.
  MainSettings settings{config.site(config.domain), config.site(config.push_domain), assets, opt.headless || opt.mute,
                        nullptr};
  std::string storyPath = opt.storyFile.empty() ? assets + "/" + StoryFile::DEFAULT_PATH : opt.storyFile;
  if (rt::Status s = StoryFile::load(storyPath, settings.story); !s) return fail(s.message());
  if (!opt.storyCoverage.empty()) return storyCoverage(opt.storyCoverage, *settings.story);
  if (!opt.storyboard.empty()) return storyboard(opt, settings);
  // A coverage run plays a tagged copy, whose entries say where they came from.
  std::optional<StoryCoverage> coverage;
  if (!opt.recordCoverage.empty()) {
    settings.story = std::make_shared<const nlohmann::json>(StoryCoverage::tagged(*settings.story));
    coverage.emplace();
  }

  static rt::PosixFileSystem fileSystem;
  std::string dataDir;
  if (rt::Status s = rt::StorageDir::prepare(fileSystem, opt.dataDir, dataDir); !s) return fail(s.message());
  // Held until the game ends: a second copy on the same folder would share the save files.
  rt::Status lockFailure = rt::Status::success();
  rt::DataDirLock::Failure failure = rt::DataDirLock::Failure::None;
  std::unique_ptr<rt::DataDirLock> lock = rt::DataDirLock::acquire(dataDir, lockFailure, failure);
  if (!lock && !rt::DataDirLock::mayRunWithout(failure)) {
    // The line first: the box waits for the player.
    int status = fail(lockFailure.message());
    // Started from a desktop launcher there is no terminal: the window run says it in a box too.
    if (!opt.headless) {
      if (messageBox)
        messageBox(kBoxTitle, lockFailure.message());
      else if (std::string why; !rt::SdlBackend::showErrorBox(kBoxTitle, lockFailure.message(), why))
        rt::DebugLog::write("no message box could be shown: " + why);  // standard error has the line
    }
    return status;
  }
  // A folder where not even the lock file can be made cannot take saves either: the game runs, and
  // tells the player in the game that progress cannot be saved.
  if (!lock) std::cerr << "quillmere: " << lockFailure.message() << "\n";
  MyFileObject::configure(dataDir, fileSystem);

  try {
    int status = opt.headless ? runHeadless(opt, settings, extra) : runWindowed(opt, settings, extra, art);
    if (opt.dumpStore) std::cout << MyFileObject::getLocal(kStoreName).toJson() << "\n";
    if (coverage && !appendCoverage(opt.recordCoverage, *coverage) && status == 0) status = 1;
    return status;
  } catch (const rt::ProgrammingError& e) {
    return fail(e.what(), 3);
  }
}

}  // namespace qm
