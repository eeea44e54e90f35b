// Hostile picture files: each is refused with its path and the reason, before it costs memory or
// time, and the library's message for a symbol that wants it keeps that reason.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/display/Errors.h"
#include "runtime/display/MovieClip.h"
#include "runtime/library/Library.h"
#include "runtime/render/ArtLibrary.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;

// One library object takes the five bad files in a row and then has to load a good one, so a
// refusal must not spoil later calls. Each reason is read right after its own refused call.
TEST(HostileArt, PicturesOverTheCapOrDamagedAreRefusedWithTheirReason) {
  ArtLibrary art(QM_HOSTILE_ART);
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      // Would have decoded to about 1.6 GB.
      {"huge-header.png", "huge-header.png is 20000 x 20000 pixels, more than the 4096 x 4096"},
      {"too-wide.png", "too-wide.png is 20000 x 1 pixels"},
      {"huge.svg", "huge.svg is 20000 x 20000 pixels"},
      {"truncated.png", "cannot read picture"},
      {"garbage.png", "garbage.png: not a PNG file"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(art.image(c.name)) << c.name;
    EXPECT_THAT(art.lastError(), HasSubstr(c.reason)) << c.name;
  }
  // The good picture comes last on purpose: it shows that the caps and checks do not simply refuse
  // everything.
  auto ok = art.image("ok.png");
  ASSERT_TRUE(ok) << art.lastError();
  EXPECT_DOUBLE_EQ(ok->width(), 4);
}

TEST(HostileArt, AFifoOrFolderInPlaceOfAPictureIsRefusedWithoutWaiting) {
  namespace fs = std::filesystem;
  // mkdtemp writes the generated name over the X's in place, so it needs the mutable buffer of a
  // named string.
  std::string pattern = (fs::temp_directory_path() / "qm-art-fifo-XXXXXX").string();
  std::string dir = ::mkdtemp(pattern.data());
  // Opening a FIFO for reading normally blocks until a writer opens it. No writer exists here, so
  // a decoder that simply opened the path would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((dir + "/wait.svg").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir + "/wait.png").c_str(), 0600), 0);
  fs::create_directory(dir + "/folder.png");
  ArtLibrary art(dir);
  for (const char* name : {"wait.svg", "wait.png"}) {
    EXPECT_FALSE(art.image(name)) << name;
    EXPECT_THAT(art.lastError(), HasSubstr("not a regular file")) << name;
  }
  EXPECT_FALSE(art.image("folder.png"));
  EXPECT_THAT(art.lastError(), HasSubstr("it is a folder"));
  fs::remove_all(dir);
}

TEST(HostileArt, TheLibraryNamesTheDecodersReasonAndSaysMissingOnlyWhenItIs) {
  ArtLibrary art(QM_HOSTILE_ART);
  Library lib;
  lib.setImageProvider(&art);
  ASSERT_TRUE(lib.loadText(R"({"symbols":{"Bad":{"children":[{"name":"p","picture":"garbage.png"}]},
                                          "Gone":{"children":[{"name":"p","picture":"gone.png"}]}}})",
                           "card.json")
                  .ok());
  Library::Scope scope(lib);
  // A symbol that builds without an error yields "built", which contains none of the wanted
  // substrings, so the expectation fails with a readable value.
  auto messageOf = [&](const char* symbol) -> std::string {
    try {
      lib.create<MovieClip>(symbol);
    } catch (const ProgrammingError& e) {
      return e.what();
    }
    return "built";
  };
  std::string damaged = messageOf("Bad");
  EXPECT_THAT(damaged, HasSubstr("picture 'garbage.png' (wanted at /symbols/Bad/children/0) cannot be used: "));
  EXPECT_THAT(damaged, HasSubstr("not a PNG file"));
  // The two failures must stay apart: a damaged file is reported with the decoder's reason, and
  // only the absent one as "no picture".
  EXPECT_THAT(damaged, ::testing::Not(HasSubstr("no picture")));
  EXPECT_THAT(messageOf("Gone"), HasSubstr("no picture 'gone.png' in assets/art"));
}

}  // namespace
}  // namespace rt::test
