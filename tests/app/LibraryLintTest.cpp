#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../common/TempStore.h"
#include "app/LibraryLintCommand.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ::testing::HasSubstr;

// A copy of the shipped library that a test may break, file by file.
struct LibraryCopy {
  fs::path dir = fs::temp_directory_path() / ("qm_lint_" + std::to_string(::getpid()));
  LibraryCopy() {
    fs::remove_all(dir);
    fs::copy(std::string(QM_SOURCE_ASSETS) + "/library", dir);
  }
  ~LibraryCopy() { fs::remove_all(dir); }
  void edit(const std::string& file, const std::function<void(json&)>& change) {
    json doc;
    std::ifstream(dir / file) >> doc;
    change(doc["symbols"]);
    std::ofstream(dir / file) << doc.dump(1);
  }
  int lint(std::string& report) {
    TempStore store;  // the lint builds the game's symbols, which open the stores
    std::ostringstream out;
    int status = lintLibrary(dir.string(), QM_SOURCE_ASSETS, out);
    report = out.str();
    return status;
  }
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(LibraryLint, TheShippedLibraryIsClean) {
  LibraryCopy copy;
  std::string report;
  EXPECT_EQ(copy.lint(report), 0) << report;
  EXPECT_THAT(report, HasSubstr(": clean"));
}

TEST(LibraryLint, EveryBreakIsReportedAtItsPlaceInOneRun) {
  struct Break {
    const char* file;
    std::function<void(json&)> change;
    std::vector<std::string> expected;  // every line it must cause, and no other
  };
  const std::vector<Break> breaks = {
      {"story.json",  // a child renamed under the class that looks it up
       [](json& s) { s["SpeakNamePlate"]["children"][1]["name"] = "nameTxt"; },
       {"story.json: /symbols/SpeakFrame/children/1/symbol: class qm::SpeakFrame looks up \"namePlate.nameText\", "
        "but symbol 'SpeakNamePlate' has no child \"nameText\""}},
      {"story.json",  // a text field replaced by a shape
       [](json& s) {
         s["SpeakFrame"]["children"][2].erase("text");
         s["SpeakFrame"]["children"][2]["shape"] = json::parse(R"([{"rect":[0,0,10,10],"fill":"#000000"}])");
       },
       {"story.json: /symbols/SpeakFrame/children/2: class qm::SpeakFrame looks up \"bodyText\" as a text field, "
        "but it is a shape"}},
      {"ui.json",  // a child a class needs, gone
       [](json& s) { s["PopupView"]["children"] = json::array(); },
       {"ui.json: /symbols/PopupView/children: class qm::PopupView looks up \"background\", but symbol 'PopupView' "
        "has no child \"background\""}},
      {"story.json",  // a misspelt operation of a named child
       [](json& s) { s["LogPop"]["popup"]["onShown"][0] = "call logView finishShowVeiw"; },
       {"story.json: /symbols/LogPop/popup/onShown/0: \"call logView finishShowVeiw\": symbol 'LogView' (class "
        "qm::LogView) offers no operation \"finishShowVeiw\" (did you mean \"finishShowView\"?)"}},
      {"title.json",  // a misspelt operation of the scene
       [](json& s) { s["TitleAnimation"]["scripts"]["61"][1] = "call @scene finishShowTitleAnimaton"; },
       {"title.json: /symbols/TitleAnimation/scripts/61/1: \"call @scene finishShowTitleAnimaton\": its scene "
        "symbol 'TitleScene' (class qm::TitleScene) offers no operation \"finishShowTitleAnimaton\" (did you mean "
        "\"finishShowTitleAnimation\"?)"}},
      {"opening.json",  // the fade that several scenes hold: judged for each of them
       [](json& s) { s["FadeBlack"]["scripts"]["37"][0] = "call @scene middleAnimationForFadeBlak"; },
       {"opening.json: /symbols/FadeBlack/scripts/37/0: \"call @scene middleAnimationForFadeBlak\": its scene "
        "symbol 'OPScene' (class qm::OPScene) offers no operation \"middleAnimationForFadeBlak\"",
        "opening.json: /symbols/FadeBlack/scripts/37/0: \"call @scene middleAnimationForFadeBlak\": its scene "
        "symbol 'RoundScene' (class qm::RoundScene) offers no operation \"middleAnimationForFadeBlak\""}},
      {"title.json",  // an optional call that nothing could ever answer
       [](json& s) { s["ResetPop"]["popup"]["onClosed"][0] = "call? @scene finishCloseResetAnimatio"; },
       {"title.json: /symbols/ResetPop/popup/onClosed/0: \"call? @scene finishCloseResetAnimatio\": no class offers an "
        "operation \"finishCloseResetAnimatio\" (did you mean \"finishCloseResetAnimation\"?)"}},
      {"chara.json",  // a picture renamed in the symbol: missing, and the old file unused
       [](json& s) { s["Chara_Red"]["children"][0]["picture"] = "chara/red1x.svg"; },
       {"chara.json: /symbols/Chara_Red/children/0: no picture \"chara/red1x.svg\" in",
        "art/chara/red1.svg: no symbol uses this picture"}},
      {"title.json",  // an unknown symbol
       [](json& s) {
         s["TitleResetButton"]["children"].push_back({{"symbol", "Nope"}});
       },
       {"title.json: /symbols/TitleResetButton/children/2/symbol: no symbol named \"Nope\""}},
      {"timechange.json",  // a cycle
       [](json& s) {
         s["HeaderLogButton"]["children"].push_back({{"symbol", "Header"}});
       },
       {"timechange.json: /symbols/HeaderLogButton/children/2/symbol: symbol \"Header\" contains itself: Header -> "
        "HeaderLogButton -> Header"}},
  };
  LibraryCopy copy;
  for (const Break& b : breaks) copy.edit(b.file, b.change);
  std::string report;
  EXPECT_EQ(copy.lint(report), 1);
  std::vector<std::string> got = lines(report);
  size_t expectedLines = 0;
  for (const Break& b : breaks)
    for (const std::string& e : b.expected) {
      ++expectedLines;
      EXPECT_THAT(got, ::testing::Contains(HasSubstr(e))) << report;
    }
  // Each break once, and nothing else; the fade once more for every other scene that holds it.
  size_t fadeLines = 0;
  std::erase_if(got, [](const std::string& l) { return l.find(": warning: ") != std::string::npos; });
  for (const std::string& l : got) fadeLines += l.find("middleAnimationForFadeBlak") != std::string::npos;
  EXPECT_EQ(got.size() - fadeLines, expectedLines - 2) << "each break reported once, nothing else:\n" << report;
}

TEST(LibraryLint, AControlCoveredBySomethingDrawnAboveItIsAWarning) {
  LibraryCopy copy;
  // A button 100x40 at 10,10; above it a cover that crosses its lower right quarter, a hidden label, a
  // shade that lets touches through and a strip that only touches its edge; below it a backdrop.
  std::ofstream(copy.dir / "zz_overlap.json") << R"({"symbols": {
    "OverlapButton": {"children": [{"name": "face", "shape": [{"rect": [0, 0, 100, 40], "fill": "#808080"}]}]},
    "OverlapPanel": {"children": [
      {"name": "backdrop", "shape": [{"rect": [0, 0, 300, 300], "fill": "#000000"}]},
      {"name": "okButton", "symbol": "OverlapButton", "x": 10, "y": 10},
      {"name": "cover", "shape": [{"rect": [0, 0, 100, 100], "fill": "#ffffff"}], "x": 60, "y": 30},
      {"name": "label", "shape": [{"rect": [0, 0, 100, 40], "fill": "#ffffff"}], "x": 10, "y": 10, "visible": false},
      {"name": "shade", "shape": [{"rect": [0, 0, 100, 40], "fill": "#ffffff"}], "x": 10, "y": 10,
       "mouseEnabled": false},
      {"name": "strip", "shape": [{"rect": [0, 0, 100, 10], "fill": "#ffffff"}], "x": 10, "y": 50}
    ]}}})";
  std::string report;
  EXPECT_EQ(copy.lint(report), 0) << "a layout finding does not fail the library:\n" << report;
  std::vector<std::string> got;
  for (const std::string& l : lines(report))
    if (l.find("zz_overlap.json") != std::string::npos) got.push_back(l);
  EXPECT_THAT(got,
              ::testing::ElementsAre(::testing::EndsWith(
                  "/zz_overlap.json: /symbols/OverlapPanel: warning: okButton is covered by cover, drawn above it, "
                  "over 60,30 50x20")))
      << report;
}

TEST(LibraryLint, AMalformedFileIsReportedWithTheOthers) {
  LibraryCopy copy;
  std::ofstream(copy.dir / "zz_broken.json") << "{\"symbols\": {\"Extra\": {\"frames\": 1e400}}}";
  copy.edit("story.json", [](json& s) { s["LogPop"]["popup"]["onClosed"][0] = "call logView finishCloseVeiw"; });
  std::string report;
  EXPECT_EQ(copy.lint(report), 1);
  EXPECT_THAT(report, HasSubstr("zz_broken.json: line 1, column 34: not valid JSON"));
  EXPECT_THAT(report, HasSubstr("/symbols/LogPop/popup/onClosed/0"));
}

}  // namespace
}  // namespace qm::test
