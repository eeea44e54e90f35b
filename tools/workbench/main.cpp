// quillmere-workbench [game options]: the game's window with the workbench instead of the title.
// quillmere-workbench --symbol NAME [--sheet FILE.png [--frames LIST|--labels]]: one symbol alone.
#include <iostream>
#include <string>
#include <vector>

#include "SymbolTool.h"
#include "ViewerCommandLine.h"
#include "WorkbenchScene.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "game/Services.h"

namespace {

const char* kUsage =
    "Usage: quillmere-workbench [the game's options]\n"
    "       quillmere-workbench --symbol NAME [--assets DIR] [--scale N] [--fullscreen]\n"
    "       quillmere-workbench --symbol NAME --headless (--frames N | --input SCRIPT) [--screenshot FILE.png]\n"
    "       quillmere-workbench --symbol NAME --sheet FILE.png [--frames LIST | --labels] [--assets DIR]\n"
    "\n"
    "--symbol NAME      show one symbol of the library alone, rebuilt whenever a symbol or art file changes;\n"
    "                   keys: Left/Right a frame, Up/Down a label, Space play/stop, Home/End, R reload,\n"
    "                   H overlay, Escape close; the top bar names the tap path under the pointer\n"
    "--sheet FILE.png   write a contact sheet of the symbol's frames instead, each captioned\n"
    "--frames LIST      the sheet's frames: numbers, ranges and labels, e.g. 1,4-6,open (default: all)\n"
    "--labels           the sheet shows the labelled frames\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The symbol flags are taken out first, so the game's parser below sees only what is left in
  // viewer.rest. An error from either parser goes to stderr and ends with exit code 2.
  qm::ViewerCommandLine viewer = qm::ViewerCommandLine::parse(args);
  if (!viewer.error.empty()) {
    std::cerr << "quillmere-workbench: " << viewer.error << "\n";
    return 2;
  }
  qm::ParseResult parsed = qm::parseCommandLine(viewer.rest);
  if (!parsed.error.empty()) {
    std::cerr << "quillmere-workbench: " << parsed.error << "\n";
    return 2;
  }
  const qm::Options& opt = parsed.options;
  // Help is looked at only after both parsers succeed, so a bad flag next to it still gives the
  // error and code 2 rather than the usage text.
  if (opt.help) {
    std::cout << kUsage;
    return 0;
  }
  std::string executable = argc > 0 ? argv[0] : "";
  // A symbol name selects the single-symbol tool, and its result becomes the exit code; the game
  // is not started on this path.
  if (!viewer.symbol.empty()) {
    std::string assets = qm::resolveAssetsDir(opt, executable);
    qm::SymbolToolSettings s;
    s.sources = {assets + "/library", assets + "/art", {QM_WORKBENCH_LIBRARY}};
    s.symbol = viewer.symbol;
    s.sheet = viewer.sheet;
    s.frames = viewer.frames;
    s.labels = viewer.labels;
    s.headless = opt.headless;
    // Two different frame settings: s.frames is the sheet's list as text, while this one comes
    // from the game's own options and belongs to the headless run.
    s.headlessFrames = opt.frames;
    s.inputScript = opt.inputScript;
    s.screenshot = opt.screenshot;
    s.scale = opt.scale;
    s.fullscreen = opt.fullscreen;
    return qm::runSymbolTool(s);
  }
  // The scene is described here but not built: the services are dereferenced only when the inner
  // lambda runs. It holds g by reference, so g must still exist then. extra itself is a local
  // passed by address, and it lives until runGame returns.
  qm::ExtraScene extra{QM_WORKBENCH_LIBRARY, [](qm::GameServices& g) {
                         return qm::SceneType::of<qm::WorkbenchScene>([&g] {
                           return qm::WorkbenchScene::Services{*g.myClickManager, *g.soundMaster, *g.pro};
                         });
                       }};
  return qm::runGame(opt, executable, &extra);
}
