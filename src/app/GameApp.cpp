#include "app/GameApp.h"

#include <iostream>
#include <memory>

#include "app/AppConfig.h"
#include "app/GameClasses.h"
#include "app/Main.h"
#include "runtime/audio/OpenAudio.h"
#include "runtime/display/Errors.h"
#include "runtime/headless/InputScript.h"
#include "runtime/library/Library.h"
#include "runtime/render/ArtLibrary.h"
#include "runtime/render/Renderer.h"
#include "runtime/sdl/SdlPlatform.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/system/Clock.h"
#include "runtime/system/DataDirLock.h"
#include "runtime/system/Platform.h"
#include "runtime/system/PosixFileSystem.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/StorageDir.h"
#include "scenecontrol/Loading.h"
#include "sound/SoundMaster.h"
#include "story/StoryFile.h"
#include "story/StoryLint.h"

namespace qm {

namespace {

int fail(const std::string& line, int status = 1) {
  std::cerr << "quillmere: " << line << "\n";
  return status;
}

// What the input script sees of the running game.
class ScriptHost : public rt::InputScript::Host {
 public:
  ScriptHost(rt::Runtime& runtime, rt::VirtualClock& clock) : runtime_(runtime), clock_(clock) {}
  rt::DisplayObject* pathRoot() override {
    Main* main = Main::getInstance();
    return main ? main->sceneController->targetScene.get() : nullptr;
  }
  std::string currentSceneName() override {
    Main* main = Main::getInstance();
    return main ? main->sceneController->getStartClass() : std::string();
  }
  rt::Status shot(const std::string& path) override {
    rt::Framebuffer frame(runtime_.stage().stageWidth(), runtime_.stage().stageHeight());
    renderer_.render(runtime_.stage(), frame, {});
    return frame.writePng(path);
  }
  void suspend() override { runtime_.stage().dispatchLifecycle(rt::Event::DEACTIVATE); }
  void resume(double seconds) override {
    clock_.advanceWallSeconds(seconds);
    runtime_.stage().dispatchLifecycle(rt::Event::ACTIVATE);
  }
  void quit() override { runtime_.stage().dispatchLifecycle(rt::Event::EXITING); }

 private:
  rt::Runtime& runtime_;
  rt::VirtualClock& clock_;
  rt::Renderer renderer_;
};

void buildRoot(rt::Runtime& runtime, const MainSettings& settings, const ExtraScene* extra) {
  Main* main = runtime.stage().addChild(std::make_unique<Main>(settings));
  if (extra) {
    main->sceneController->registScence(extra->type);
    main->sceneController->toScene(extra->type.name);
  }
}

int runHeadless(const Options& opt, const MainSettings& settings, const ExtraScene* extra) {
  rt::InputScript script;
  bool scripted = !opt.inputScript.empty();
  if (scripted)
    if (rt::Status s = script.load(opt.inputScript); !s) return fail(s.message());
  if (!scripted && opt.frames < 0) return fail("--headless needs --frames N or --input SCRIPT", 2);

  rt::VirtualClock clock;
  rt::Runtime runtime(clock);
  ScriptHost host(runtime, clock);
  buildRoot(runtime, settings, extra);
  rt::Platform& platform = rt::Platform::current();
  for (long frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
    if (scripted) {
      rt::InputScript::Step step = script.beforeFrame(runtime.stage(), host);
      if (step == rt::InputScript::Step::Failed) return fail(script.error());
      if (step == rt::InputScript::Step::Finished) break;
    }
    if (platform.exitRequested()) break;
    runtime.tick();
    clock.advanceMs(1000.0 / 24.0);
    if (platform.exitRequested()) break;
  }
  if (!opt.screenshot.empty())
    if (rt::Status s = host.shot(opt.screenshot); !s) return fail(s.message());
  return platform.exitRequested() ? platform.exitStatus() : 0;
}

int runWindowed(const Options& opt, const MainSettings& settings, const ExtraScene* extra) {
  std::string error;
  rt::SdlWindow::Config config;
  config.scale = opt.scale;
  config.fullscreen = opt.fullscreen;
  std::unique_ptr<rt::SdlWindow> window = rt::SdlWindow::open(config, Main::stageWidth, Main::stageHeight, error);
  if (!window) return fail(error + " (use --headless to run without a window)");
  rt::SdlPlatform platform(*window);
  rt::Platform::install(&platform);
  struct Uninstall {
    ~Uninstall() { rt::Platform::install(nullptr); }
  } uninstall;
  rt::SystemClock clock;
  int status = 0;
  {
    rt::Runtime runtime(clock);
    buildRoot(runtime, settings, extra);
    rt::Renderer renderer;
    status = window->run(runtime, [&](rt::Framebuffer& frame, const rt::Matrix& toPixels, bool whole,
                                      std::vector<rt::PixelRect>& changed) {
      if (whole) renderer.invalidate();
      renderer.renderChanges(runtime.stage(), frame, toPixels, changed);
    });
  }
  return status;
}

// Checks a story file against the game's scenes, sounds and symbols; 0 only when clean.
int lintStory(const std::string& path, const rt::Library& library, const std::string& assets) {
  std::shared_ptr<const nlohmann::json> story;
  if (rt::Status s = StoryFile::load(path, story); !s) return fail(s.message());
  StoryLintContext ctx;
  ctx.library = &library;
  ctx.operations = StoryLintContext::gameOperations();
  {
    rt::VirtualClock clock;
    rt::Runtime runtime(clock);
    auto audio = rt::openAudio(runtime, rt::AudioSettings{assets, true});
    SoundMaster sounds(*audio);
    for (const auto& [name, s] : sounds.mySoundManager.mySoundBGMArr) ctx.bgmNames.insert(name);
    for (const auto& [name, s] : sounds.mySoundManager.mySoundSEArr) ctx.seNames.insert(name);
  }
  std::vector<std::string> messages = StoryLint::check(*story, ctx);
  for (const std::string& m : messages) std::cout << path << ": " << m << "\n";
  if (messages.empty()) std::cout << path << ": clean\n";
  return messages.empty() ? 0 : 1;
}

}  // namespace

int runGame(const Options& opt, const std::string& executablePath, const ExtraScene* extra) {
  AppConfig config;
  std::string configPath = opt.configFile.empty() ? AppConfig::defaultPath() : opt.configFile;
  if (rt::Status s = AppConfig::load(configPath, config, !opt.configFile.empty()); !s) return fail(s.message());
  std::string assets = resolveAssetsDir(opt, executablePath);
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
  MainSettings settings{config.domain, config.push_domain, assets, opt.headless || opt.mute, nullptr};
  std::string storyPath = opt.storyFile.empty() ? assets + "/" + StoryFile::DEFAULT_PATH : opt.storyFile;
  if (rt::Status s = StoryFile::load(storyPath, settings.story); !s) return fail(s.message());

  static rt::PosixFileSystem fileSystem;
  std::string dataDir;
  if (rt::Status s = rt::StorageDir::prepare(fileSystem, opt.dataDir, dataDir); !s) return fail(s.message());
  // Held until the game ends: a second copy on the same folder would share the save files.
  rt::Status lockFailure = rt::Status::success();
  bool heldElsewhere = false;
  std::unique_ptr<rt::DataDirLock> lock = rt::DataDirLock::acquire(dataDir, lockFailure, heldElsewhere);
  if (!lock && heldElsewhere) return fail(lockFailure.message());
  // A folder where not even the lock file can be made cannot take saves either: the game runs, and
  // tells the player in the game that progress cannot be saved.
  if (!lock) std::cerr << "quillmere: " << lockFailure.message() << "\n";
  MyFileObject::configure(dataDir, fileSystem);

  try {
    int status = opt.headless ? runHeadless(opt, settings, extra) : runWindowed(opt, settings, extra);
    if (opt.dumpStore) std::cout << MyFileObject::getLocal("rilo").toJson() << "\n";
    return status;
  } catch (const rt::ProgrammingError& e) {
    return fail(e.what(), 3);
  }
}

}  // namespace qm
