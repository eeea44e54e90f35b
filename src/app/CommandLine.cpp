/*
 * Turns the argument list into an Options record or one error message, and supplies the help text,
 * the version line and the paths that start-up needs. Reading runs in two stages: a loop takes the
 * arguments from left to right and checks each value on its own, then a block of checks after it
 * refuses combinations that do not go together. The first problem in either stage fills the error
 * and ends the parse, so the options count only while the error is empty. Finding the assets is a
 * later step that takes the parsed options and the executable's path.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace qm {

namespace {
// Finite only: from_chars takes "nan" and "inf".
bool parseNumber(const std::string& s, double& out) {
  // The end pointer has to reach the end of the text, so "2x" is refused although from_chars reads
  // a 2 from it. An empty string fails with an error code. The 2 may already be in out by then, so
  // out means something only when the result is true.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}
bool parseLong(const std::string& s, long& out) {
  // A minus sign is accepted here, so callers check the lower bound themselves. A number too large
  // for long comes back as an error code, not as a clipped value.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool parseSeed(const std::string& s, uint32_t& out) {
  // For an unsigned type from_chars takes no minus sign, so "-1" fails instead of wrapping round
  // to 4294967295, and 4294967296 fails as out of range.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

// Reading starts at index 0, so args must not contain the program's name: it would be refused as
// an unknown option. When a flag that takes one value is repeated, the later value replaces the
// earlier one.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // The autoplay's flags may come in any order; they are checked together at the end.
  AutoplaySettings autoplay;
  // The settings have defaults of their own, so they cannot show whether a flag was given. These
  // two record that: one for the mode, one for the flags that mean nothing without it.
  bool autoplayAsked = false, autoplayDetail = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      // An argument that starts with two dashes counts as the next flag, so "--story --mute"
      // reports that --story needs a value. A single dash passes, which lets "--frames -3" reach
      // the number check and its clearer message. An empty argument passes too, so flags that
      // cannot use one test for it themselves.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs a value";
        return false;
      }
      // Moving i here makes the loop step over the value, which would otherwise be read as an
      // option.
      into = args[++i];
      return true;
    };
    std::string v;
    // A parser's verdict on the value: false (with its message as the error) ends the reading.
    auto accepted = [&](const rt::Status& s) {
      if (!s) r.error = s.message();
      return s.ok();
    };
    if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
      // An empty folder name would otherwise mean "the default folder": the player's real saves.
      if (o.dataDir.empty()) {
        r.error = "--data-dir needs a folder name, not an empty one";
        return r;
      }
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return r;
    } else if (a == "--story") {
      if (!value(o.storyFile)) return r;
    } else if (a == "--config") {
      if (!value(o.configFile)) return r;
    } else if (a == "--input") {
      if (!value(o.inputScript)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--record-input") {
      if (!value(o.recordInput)) return r;
      // An empty name would turn the recorder off and the run would seem to have recorded.
      if (o.recordInput.empty()) {
        r.error = "--record-input needs a file name, not an empty one";
        return r;
      }
    } else if (a == "--frame-report") {
      if (!value(o.frameReport)) return r;
      // runGame and play take an empty name to mean that no report was asked for, so the run would
      // go ahead without measuring anything.
      if (o.frameReport.empty()) {
        r.error = "--frame-report needs a file name, not an empty one";
        return r;
      }
    } else if (a == "--storyboard") {
      if (!value(o.storyboard)) return r;
      // An empty folder reads as no storyboard later on, and the ordinary game would start
      // instead.
      if (o.storyboard.empty()) {
        r.error = "--storyboard needs a folder name, not an empty one";
        return r;
      }
    } else if (a == "--day") {
      long day = 0;
      if (!value(v)) return r;
      // The range is tested while the day is still a long, before it is narrowed to int. 0 is
      // refused because in storyboardDay it stands for every day.
      if (!parseLong(v, day) || day < 1 || day > 5) {
        r.error = "--day needs a day from 1 to 5, not \"" + v + "\"";
        return r;
      }
      o.storyboardDay = int(day);
    } else if (a == "--lint-story") {
      if (!value(o.lintStory)) return r;
    } else if (a == "--record-coverage" || a == "--story-coverage") {
      // Both flags need a file name under the same rule, so the reference picks the field and the
      // checks are shared.
      std::string& into = a == "--record-coverage" ? o.recordCoverage : o.storyCoverage;
      if (!value(into)) return r;
      if (into.empty()) {
        r.error = a + " needs a file name, not an empty one";
        return r;
      }
    } else if (a == "--lint-library") {
      // The folder is optional: the shipped library when it is left out.
      o.lintLibrary = true;
      // A following argument that starts with two dashes is left for the next pass:
      // "--lint-library --mute" checks the default folder and still sets mute.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.lintLibraryDir = args[++i];
    } else if (a == "--scale") {
      if (!value(v)) return r;
      // The default 0, which fits the screen, lies below the minimum, so it can be had only by
      // leaving the flag out. The message spells out both limits, so it has to change along with
      // kMinScale and kMaxScale.
      if (!parseNumber(v, o.scale) || o.scale < Options::kMinScale || o.scale > Options::kMaxScale) {
        r.error = "--scale needs a number from 0.1 to 8, not \"" + v + "\"";
        return r;
      }
    } else if (a == "--frames") {
      if (!value(v)) return r;
      // Negative counts are refused, which keeps -1 free to mean that no limit was given.
      if (!parseLong(v, o.frames) || o.frames < 0) {
        r.error = "--frames needs a whole number of frames, not \"" + v + "\"";
        return r;
      }
    } else if (a == "--autoplay") {
      // The parser runs only once a value was found. Otherwise it would judge an empty string, and
      // its message could replace the one about the missing value.
      if (!value(v) || !accepted(AutoplaySettings::parseMode(v, autoplay.mode))) return r;
      autoplayAsked = true;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      if (!parseSeed(v, autoplay.seed)) {
        r.error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
        return r;
      }
      autoplayDetail = true;
    } else if (a == "--autoplay-target") {
      if (!value(v) || !accepted(AutoplaySettings::parseTargets(v, autoplay.targets))) return r;
      autoplayDetail = true;
    } else if (a == "--autoplay-until") {
      if (!value(autoplay.untilScene)) return r;
      autoplayDetail = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dump-store") {
      o.dumpStore = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--help" || a == "-h") {
      // Reading goes on after this flag, so a mistake further along, as in "--help --bogus", still
      // fills the error.
      o.help = true;
    } else {
      // Stray words without dashes end up here as well, such as a second file name after --story.
      r.error = "unknown option \"" + a + "\" (try --help)";
      return r;
    }
  }
  // This has to wait until the loop is over, since "--seed 7 --autoplay random" is as good as the
  // reverse order.
  if (autoplayDetail && !autoplayAsked) {
    r.error = "--seed, --autoplay-target and --autoplay-until go with --autoplay MODE";
    return r;
  }
  // In play, the monkey's script is parsed into the same InputScript that --input loads.
  if (autoplayAsked && !o.inputScript.empty()) {
    r.error = "--autoplay and --input both want to tap: give one of them";
    return r;
  }
  // --day accepts only 1 to 5, so any value but 0 proves that it was given.
  if (o.storyboardDay != 0 && o.storyboard.empty()) {
    r.error = "--day goes with --storyboard DIR";
    return r;
  }
  // The storyboard plays its own autoplay runs headless.
  if (!o.storyboard.empty() && (autoplayAsked || !o.inputScript.empty() || !o.recordCoverage.empty())) {
    r.error = "--storyboard plays by itself: give it without --autoplay, --input or --record-coverage";
    return r;
  }
  // runGame returns from the storyboard before it reaches play, where the report is made.
  if (!o.frameReport.empty() && !o.storyboard.empty()) {
    r.error = "--frame-report measures one run: the storyboard's runs are not measured";
    return r;
  }
  // play builds no Autoplayer for the monkey, so targets or a last scene would have no effect. A
  // seed is allowed, because its script is written from one.
  if (autoplayAsked && autoplay.mode == AutoplaySettings::Mode::Monkey &&
      (!autoplay.targets.empty() || !autoplay.untilScene.empty())) {
    r.error = "--autoplay monkey plays no goal: it takes --seed and --frames only";
    return r;
  }
  // The optional is filled only here, so its having a value tells the rest of the game that
  // autoplay was asked for and passed the checks.
  if (autoplayAsked) o.autoplay = autoplay;
  return r;
}

// The figures in this text are written by hand: 20000 frames, for example, repeats kMonkeyFrames
// in GameApp.cpp. A change to a limit, a default or a flag has to be made here too.
std::string usageText() {
  return "Usage: quillmere [options]\n"
         "       quillmere --lint-story FILE\n"
         "       quillmere --storyboard DIR [--day N]\n"
         "       quillmere --lint-library [DIR]\n"
         "       quillmere --story-coverage FILE [--story FILE]\n"
         "       quillmere --autoplay best|worst|random|curious [--seed N] [--autoplay-target T]\n"
         "                 [--autoplay-until S]\n"
         "       quillmere --autoplay monkey [--seed N] [--frames N]\n"
         "\n"
         "  --data-dir DIR       where saves live (default: the user's data folder)\n"
         "  --assets DIR         the game's assets folder\n"
         "  --story FILE         play this story file instead of TextFile/FirstDay.json\n"
         "  --config FILE        settings file (default: quillmere.conf in the config folder)\n"
         "  --fullscreen         start in full screen (F11 or Alt+Enter toggles)\n"
         "  --scale N            window scale of the 640x960 stage\n"
         "  --mute               no sound\n"
         "  --headless           no window or audio device; runs on a virtual clock\n"
         "  --frames N           stop after N frames\n"
         "  --input SCRIPT       play a script of taps, keys and waits (see README), also in the window:\n"
         "                       wait, tap, tapxy, wheel, key, pad, until, shot, suspend, resume, quit\n"
         "  --record-input FILE  write the player's taps, keys and gamepad buttons as such a script\n"
         "  --screenshot FILE    write the last frame as PNG on exit\n"
         "  --dump-store         print the saved record as JSON on exit\n"
         "  --frame-report FILE  write the run's longest frame (work time, in ms) and its memory\n"
         "                       (at the start, after day 1, peak, end) to FILE; headless runs\n"
         "                       then draw their frames as the window does\n"
         "  --autoplay MODE      play by itself through taps: best, worst, random or curious (as\n"
         "                       best, but tries locked doors, empty rooms, every answer and a\n"
         "                       wrong item once); ends with one line (what was reached, frames,\n"
         "                       time) or where it got stuck;\n"
         "                       monkey taps and presses at random and leaves and comes back, for\n"
         "                       soaking (20000 frames unless --frames says)\n"
         "  --seed N             the random mode's seed (default 1); curious: which items it\n"
         "                       goes without at first and which answers it starts from\n"
         "  --autoplay-target T  steer to ending=1, ending=2 or badend=N (1-15); several in order,\n"
         "                       joined by commas: badend=1,badend=4,ending=1\n"
         "  --autoplay-until S   stop when scene S starts (after the targets, if any)\n"
         "  --storyboard DIR     play the story headless (best, then curious through every bad end\n"
         "                       and ending 1) and\n"
         "                       write contact sheets of its lines into DIR, one per day and scene\n"
         "  --day N              with --storyboard: only day N's sheets\n"
         "  --lint-story FILE    check a story file and report every problem\n"
         "  --lint-library [DIR] check the symbol library (default: the assets' library) against\n"
         "                       the game's classes and art, and report every problem\n"
         "  --record-coverage FILE  add the story entries this run showed or passed through to FILE\n"
         "  --story-coverage FILE   list every story entry that no run recorded in FILE reached, by day\n"
         "                       and scene (fails when one is not marked \"Unplayed\")\n"
         "  --version            print the version\n"
         "  --help               this text\n"
         "\n"
         "Keys: click or Space/Enter advances; 1-4 answer; Esc closes a popup or pauses; Tab, Shift+Tab\n"
         "and the arrows move a focus ring that Space/Enter then press; PageUp/PageDown turn the log;\n"
         "H or a middle click hides the frame; Ctrl held skips the lines read before, up to the first\n"
         "new one or a question; S or F12 saves a screenshot; F11 or Alt+Enter toggles full screen; V\n"
         "reads the game aloud (or stops); Shift+C copies what it would read to the clipboard. A\n"
         "gamepad: A as Enter, B as Esc, Start pauses, the d-pad moves the ring, LB/RB turn the log.\n"
         "The pause menu's settings open the reading settings page: text speed, auto-forward and its\n"
         "delay, skipping read lines, music and effects volumes, self-voicing, full screen.\n";
}

std::string versionText() { return std::string("Quillmere ") + QM_VERSION + "\n"; }

std::string executablePath(const std::string& argv0) {
  // argv[0] carries no folder when the game is started through PATH (as the desktop menu does).
  std::error_code ec;
  // This link exists on Linux. The overload with an error code does not throw, so where the link
  // cannot be read the function falls back to argv0.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? argv0 : self.string();
}

std::string resolveAssetsDir(const Options& options, const std::string& executablePath) {
  namespace fs = std::filesystem;
  // A folder given by flag is returned unchecked. If it is wrong, loading the library from it
  // fails with a message, rather than another folder being used without a word.
  if (!options.assetsDir.empty()) return options.assetsDir;
  std::error_code ec;
  // A folder counts only when it holds a "library" subfolder. With the error code, one that cannot
  // be examined gives false instead of an exception.
  auto usable = [&](const fs::path& dir) { return fs::is_directory(dir / "library", ec); };
  fs::path bin = fs::path(executablePath).parent_path();
  fs::path beside = bin / "assets";
  // Relative to the executable, so an installed tree works wherever it was unpacked.
  fs::path installed = (bin / QM_INSTALLED_ASSETS).lexically_normal();
  // With an empty path both candidates would be relative to the current folder, so they are
  // skipped and the source tree's folder is returned below without a test.
  if (!executablePath.empty()) {
    if (usable(beside)) return beside.string();
    if (usable(installed)) return installed.string();
  }
  if (usable(QM_SOURCE_ASSETS) || executablePath.empty()) return QM_SOURCE_ASSETS;
  // None there: name where an installed game keeps them, so the failure says where it looked.
  return installed.string();
}

}  // namespace qm
