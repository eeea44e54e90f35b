// The real file system under the store: atomic replacement on disk, reads that tell a missing file
// from an unreadable one, and where the storage folder is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "../common/TempDir.h"
#include "StoreTestSupport.h"
#include "runtime/system/AtomicFile.h"
#include "runtime/system/PosixFileSystem.h"
#include "runtime/system/StorageDir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// Reads raw bytes, so zero bytes and line ends come through unchanged. A file that cannot be
// opened gives an empty string, so this cannot tell a missing file from an empty one.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Follows the spare through three saves: the first leaves none, and each later one leaves the
// content it replaced.
TEST(PosixFileSystemTest, ReplacesAFileWholeAndKeepsTheOldContentAsTheNextSpare) {
  TempDir dir;
  rt::PosixFileSystem& posix = rt::PosixFileSystem::shared();
  std::string path = dir.path() + "/rilo_prim", spare = rt::AtomicFile::temporaryPath(path);
  ASSERT_TRUE(rt::AtomicFile::replace(posix, path, "first save").ok());
  EXPECT_FALSE(fs::exists(spare)) << "nothing to swap with yet";
  // The explicit length of 11 counts the zero byte in the middle; without it the string would end
  // at "second", and the test would not show that binary content survives.
  ASSERT_TRUE(rt::AtomicFile::replace(posix, path, std::string("second\0save", 11)).ok());
  EXPECT_EQ(slurp(path), std::string("second\0save", 11));
  EXPECT_EQ(slurp(spare), "first save");
  // The spare is written over from its start and cut to the new length.
  ASSERT_TRUE(rt::AtomicFile::replace(posix, path, "3rd").ok());
  // The spare held the 10 bytes of "first save", so these 3 bytes come out right only if the rest
  // was cut off.
  EXPECT_EQ(slurp(path), "3rd");
  EXPECT_EQ(slurp(spare), std::string("second\0save", 11));
  for (const std::string& p : {path, spare}) {
    struct stat st;
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    // The mask drops the file type bits. The spare is checked as well because the next save swaps
    // it into the target's place.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << p << ": saves are the user's alone";
  }
}

TEST(PosixFileSystemTest, ReplacesTwoFilesTogether) {
  TempDir dir;
  rt::PosixFileSystem& posix = rt::PosixFileSystem::shared();
  const std::string paths[] = {dir.path() + "/rilo_prim", dir.path() + "/rilo_second"};
  // The first round finds no files and the later ones replace existing files, with both longer and
  // shorter texts than the round before.
  for (const char* save : {"one", "two", "three, longer", "four"}) {
    ASSERT_TRUE(rt::AtomicFile::replaceTogether(posix, paths, save).ok()) << save;
    EXPECT_EQ(slurp(paths[0]), save);
    EXPECT_EQ(slurp(paths[1]), save);
  }
  const std::string elsewhere[] = {dir.path() + "/a", dir.path() + "/sub/b"};
  // Files replaced together must share one folder; a pair with different parents is refused.
  EXPECT_FALSE(rt::AtomicFile::replaceTogether(posix, elsewhere, "x").ok()) << "two folders";
}

TEST(PosixFileSystemTest, AFailedReplaceLeavesTheOldFile) {
  TempDir dir;
  rt::PosixFileSystem& posix = rt::PosixFileSystem::shared();
  std::string path = dir.path() + "/rilo_prim";
  ASSERT_TRUE(rt::AtomicFile::replace(posix, path, "old").ok());
  // A directory where the temporary must go makes the replace fail before the target is touched.
  fs::create_directory(rt::AtomicFile::temporaryPath(path));
  rt::Status s = rt::AtomicFile::replace(posix, path, "new");
  EXPECT_FALSE(s.ok());
  // The message has to name the temporary, the path that was actually in the way, so a log reader
  // can find it.
  EXPECT_NE(s.message().find("rilo_prim.tmp"), std::string::npos) << s.message();
  EXPECT_EQ(slurp(path), "old");
  // replace() does not create a missing parent folder; that is left to StorageDir::prepare().
  EXPECT_FALSE(rt::AtomicFile::replace(posix, dir.path() + "/missing/rilo_prim", "x").ok());
}

TEST(PosixFileSystemTest, ReadsTellMissingFromUnreadable) {
  TempDir dir;
  rt::PosixFileSystem& posix = rt::PosixFileSystem::shared();
  // Missing is a state of its own, so a caller can start with an empty record here without
  // mistaking a read error for a first run.
  EXPECT_EQ(posix.readFile(dir.path() + "/none", 100).state, rt::ReadResult::State::Missing);
  std::string path = dir.path() + "/f";
  ASSERT_TRUE(rt::AtomicFile::replace(posix, path, std::string(200, 'x')).ok());
  rt::ReadResult whole = posix.readFile(path, 200);
  EXPECT_EQ(whole.state, rt::ReadResult::State::Read);
  EXPECT_EQ(whole.bytes.size(), 200u);
  // The limit is inclusive: 200 bytes pass with a limit of 200, while 199 gives a failure and not
  // a shortened read.
  EXPECT_EQ(posix.readFile(path, 199).state, rt::ReadResult::State::Failed) << "over the size limit";
  EXPECT_EQ(posix.readFile(dir.path(), 100).state, rt::ReadResult::State::Failed) << "a directory";
}

// Saves and reopens through the real disk, with resetForTests() and configure() in between so that
// the second getLocal() has to load the record from the files.
TEST(PosixFileSystemTest, TheStoreRunsOnTheRealDisk) {
  TempDir dir;
  test::LogCapture log;
  MyFileObject::resetForTests();
  MyFileObject::configure(dir.path(), rt::PosixFileSystem::shared());
  MyFileObject& so = MyFileObject::getLocal("rilo");
  so.data = test::sampleRecord();
  ASSERT_TRUE(so.flush());
  // Copied before the reset, so the comparison does not depend on the object behind the reference
  // so.
  const Map saved = so.data;
  MyFileObject::resetForTests();
  MyFileObject::configure(dir.path(), rt::PosixFileSystem::shared());
  EXPECT_EQ(MyFileObject::getLocal("rilo").data, saved);
  MyFileObject::resetForTests();
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before the comparison. The
  // exact list also shows that a first save leaves no temporary behind.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"rilo_prim", "rilo_second"}));
}

// An empty override means that no flag was given, and expected is what resolve() must return for
// that environment.
TEST(StorageDirTest, PicksTheFolderByTheXdgRules) {
  struct Case {
    const char* name;
    std::string override;
    std::map<std::string, std::string> env;
    std::optional<std::string> expected;
  } cases[] = {
      {"the flag wins", "/tmp/saves", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/a"}}, "/tmp/saves"},
      {"XDG_DATA_HOME", "", {{"XDG_DATA_HOME", "/x/data/"}, {"HOME", "/home/a"}}, "/x/data/quillmere"},
      {"a relative XDG_DATA_HOME is ignored",
       "",
       {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/a"}},
       "/home/a/.local/share/quillmere"},
      {"an empty XDG_DATA_HOME is ignored",
       "",
       {{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}},
       "/home/a/.local/share/quillmere"},
      {"HOME", "", {{"HOME", "/home/a"}}, "/home/a/.local/share/quillmere"},
      {"HOME is the root", "", {{"HOME", "/"}}, "/.local/share/quillmere"},
  };
  for (const Case& c : cases) {
    // Works like getenv: an unset variable gives a null pointer and a set but empty one gives an
    // empty string, so the table can test the two separately.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    // The table also fixes how slashes are joined: "/x/data/" and a HOME of "/" must not produce a
    // double slash.
    EXPECT_EQ(rt::StorageDir::resolve(c.override, env), c.expected) << c.name;
  }
  // Without HOME the password database still knows the home folder.
  auto none = [](const char*) -> const char* { return nullptr; };
  std::optional<std::string> fallback = rt::StorageDir::resolve("", none);
  // An account may have no entry in the password database, so having no result is accepted and
  // only a folder that was found is checked.
  if (fallback) {
    EXPECT_NE(fallback->find("/.local/share/quillmere"), std::string::npos);
  }
}

// None of the three levels below the temporary folder exists yet, so prepare() has to create the
// parents too. Calling it again on the finished folder must also succeed, as happens on every
// later start.
TEST(StorageDirTest, PrepareCreatesTheFolderOwnerOnly) {
  TempDir dir;
  std::string target = dir.path() + "/a/b/quillmere";
  std::string got;
  ASSERT_TRUE(rt::StorageDir::prepare(rt::PosixFileSystem::shared(), target, got).ok());
  EXPECT_EQ(got, target);
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_TRUE(rt::StorageDir::prepare(rt::PosixFileSystem::shared(), target, got).ok()) << "already there";

  // The unnamed stream is closed at the end of this statement, so the file is on disk before
  // prepare() meets it. A plain file in the folder's place must give an error.
  std::ofstream(dir.path() + "/file") << "x";
  EXPECT_FALSE(rt::StorageDir::prepare(rt::PosixFileSystem::shared(), dir.path() + "/file", got).ok());
}

}  // namespace
}  // namespace qm
