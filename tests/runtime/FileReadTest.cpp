// Reading files from outside: only regular files, never past the stated size, and a clear reason
// for each refusal. Each case here once hung the game or read until memory ran out.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/system/FileRead.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

class FileReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qm-read-test-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string file(const std::string& name, const std::string& bytes) {
    std::string p = dir_ + "/" + name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::string dir_;
};

TEST_F(FileReadTest, RefusesWhatIsNotARegularFileOfBoundedSize) {
  std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    size_t cap;
    const char* why;
  };
  const Case cases[] = {
      {fifo, 1024, "not a regular file"},         // opening it blocking would wait for a writer forever
      {"/dev/zero", 1024, "not a regular file"},  // endless
      {"/dev/null", 1024, "not a regular file"},
      {dir_, 1024, "it is a folder"},
      {file("big", std::string(1025, 'x')), 1024, "larger than 1 KiB"},
      {"/proc/self/status", 16, "larger than 16 bytes"},  // reports size 0: the cap must hold while reading
  };
  for (const Case& c : cases) {
    ReadResult r = readRegularFile(c.path, c.cap, "story file");
    EXPECT_EQ(r.state, ReadResult::State::Failed) << c.path;
    EXPECT_THAT(r.message, HasSubstr("cannot read story file " + c.path + ": " + c.why)) << c.path;
    EXPECT_TRUE(r.bytes.empty()) << c.path;
  }
}

TEST_F(FileReadTest, ReadsARegularFileUpToTheCapAndTellsMissingApart) {
  ReadResult exact = readRegularFile(file("exact", std::string(1024, 'x')), 1024);
  EXPECT_EQ(exact.state, ReadResult::State::Read);
  EXPECT_EQ(exact.bytes.size(), 1024u);
  ReadResult empty = readRegularFile(file("empty", ""), 1024);
  EXPECT_EQ(empty.state, ReadResult::State::Read);
  EXPECT_EQ(readRegularFile(dir_ + "/none", 1024).state, ReadResult::State::Missing);
}

}  // namespace
}  // namespace rt::test
