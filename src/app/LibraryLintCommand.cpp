/*
 * Gathers problems from two passes into one list: first those the loader reports, then those the
 * lint finds once the game's classes are linked and a root stands on a headless stage. Warnings
 * are kept apart, and printing waits until the root and its scratch folder are gone.
 */
#include "app/LibraryLintCommand.h"

#include <chrono>
#include <filesystem>
#include <ostream>

#include "app/GameClasses.h"
#include "app/Main.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/library/Library.h"
#include "runtime/library/LibraryLint.h"
#include "runtime/render/ArtLibrary.h"
#include "runtime/system/PosixFileSystem.h"
#include "runtime/system/Runtime.h"

namespace qm {

namespace {

// A save folder of the lint's own, gone when the lint is done.
class ScratchFolder {
 public:
  ScratchFolder() {
    namespace fs = std::filesystem;
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = (fs::temp_directory_path() / ("quillmere-lint-" + std::to_string(stamp))).string();
    fs::create_directories(path_);
  }
  ~ScratchFolder() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

int lintLibrary(const std::string& libraryDir, const std::string& assetsDir, std::ostream& out) {
  rt::ArtLibrary art(assetsDir + "/art");
  rt::Library library;
  library.setImageProvider(&art);
  std::vector<std::string> problems = library.loadDirectoryReportingAll(libraryDir);
  rt::Library::Scope scope(library);
  linkGameClasses(library);
  std::vector<std::string> warnings;
  {
    // The root the linked classes reach for while they are built.
    ScratchFolder saves;
    static rt::PosixFileSystem files;
    // Must precede Main, whose constructor opens the store at once; a configuration already in
    // place is kept.
    if (!MyFileObject::isConfigured()) MyFileObject::configure(saves.path(), files);
    rt::VirtualClock clock;
    rt::Runtime runtime(clock);
    MainSettings settings;
    settings.assetsDir = assetsDir;
    runtime.stage().addChild(std::make_unique<Main>(settings));
    rt::LibraryLint lint(library, assetsDir + "/art");
    std::vector<std::string> more = lint.run();
    problems.insert(problems.end(), more.begin(), more.end());
    warnings = lint.warnings();
    // The root goes while the runtime still lives, because its destructor takes its listeners off
    // the stage.
    runtime.stage().removeChildren();
    rt::flushDeferredDeletes();
  }
  for (const std::string& p : problems) out << p << "\n";
  for (const std::string& w : warnings) out << w << "\n";
  // Warnings don't count: with two warnings and no problems this still prints "clean" and returns
  // 0.
  if (problems.empty()) out << libraryDir << ": clean\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace qm
