/*
 * Runs the library lint with real classes linked to symbols, so it can judge faults that the JSON
 * alone does not show. One class fails in its constructor, another offers an operation that
 * scripts call. The expected list is exact and in order, script faults before the failed build, so
 * a repeated or extra report fails the test too.
 */
#include <gmock/gmock.h>

#include "TestSupport.h"
#include "runtime/display/MovieClip.h"
#include "runtime/library/LibraryLint.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Looks up a child it never declared: only building it shows the fault.
class Careless : public MovieClip {
 public:
  Careless() : MovieClip("Careless") { child("lamp"); }
};

class Host : public MovieClip {
 public:
  Host() : MovieClip("Host") {}
  // Built on first use and shared by all instances. It starts from MovieClip's table, and the
  // virtual operations() below makes it reachable through a base pointer.
  static const OperationTable& operationTable() {
    static const OperationTable t = [] {
      OperationTable tab(&MovieClip::operationTable());
      tab.add("childIsReady", &Host::childIsReady);
      return tab;
    }();
    return t;
  }
  const OperationTable& operations() const override { return operationTable(); }
  void childIsReady() {}
};

TEST(LibraryLintRuntime, BuildFailuresAndCallTargetsAreJudgedByTheLinkedClasses) {
  World w(R"({"symbols":{
    "Careless": {},
    "Shelf":    {"children":[{"name":"careless","symbol":"Careless"}]},
    "Host":     {"children":[{"name":"part","symbol":"Part"},{"name":"caption","text":{}}],
                 "scripts":{"1":["call caption childIsReady"]}},
    "Plain":    {"children":[{"name":"part","symbol":"Part"}]},
    "Part":     {"frames":2,"scripts":{"2":["call @parent childIsReady"]}}
  }})");
  // Linking comes before the lint, which otherwise would have no Careless constructor to run and
  // no childIsReady to find.
  w.library.link<Careless>("Careless");
  w.library.link<Host>("Host");
  std::vector<std::string> problems = LibraryLint(w.library, "/nonexistent-art").run();
  // Part is placed in both Host and Plain, and its call to the parent is checked against each of
  // them. Plain has no linked class, so the report names Plain alone.
  EXPECT_THAT(problems,
              ElementsAre(HasSubstr("test.json: /symbols/Host/scripts/1/0: \"call caption childIsReady\": the target "
                                    "\"caption\" is a text field, which offers no operations"),
                          HasSubstr("test.json: /symbols/Part/scripts/2/0: \"call @parent childIsReady\": its parent "
                                    "symbol 'Plain' (a plain clip) offers no operation \"childIsReady\""),
                          HasSubstr("test.json: /symbols/Careless: building it fails: symbol 'Careless' at <symbol "
                                    "'Careless'> has no child 'lamp'")))
      << "Host, a parent of Part, offers the operation; Host's failing build and Shelf, which fails only "
         "because Careless does, are not told again";
}

}  // namespace
}  // namespace rt::test
