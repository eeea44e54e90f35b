// Hostile story files: every one is refused at load with the file, line and column of the fault,
// instead of aborting, overflowing the stack or freezing the game later.
#include <gmock/gmock.h>

#include "story/StoryFile.h"

namespace qm::test {
namespace {

using ::testing::HasSubstr;
using json = nlohmann::json;

const std::string kHostile = std::string(QM_TEST_FIXTURES) + "/hostile/story/";

std::string nested(int depth) {
  return "{\"Tutorial\": " + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + "}";
}

std::string withBody(size_t bytes) {
  return "{\"Tutorial\": [\"label\", {\"ID\": \"T\", \"Name\": \"\", \"Body\": \"" + std::string(bytes, 'x') + "\"}]}";
}

TEST(StoryFileHostile, FilesThatOnceCrashedOrFrozeTheGameAreRefusedWithTheirPlace) {
  struct Case {
    const char* file;
    const char* expected;
  };
  const Case cases[] = {
      {"number-overflow.json", "number-overflow.json:3:54: the story cannot be used: the number 1e400 is out of range"},
      {"item-wraps-to-one.json", "item-wraps-to-one.json:3:25: the story cannot be used: the number 4294967297"},
      {"event-huge-negative.json", "event-huge-negative.json:3:26: the story cannot be used: the number -1e300"},
  };
  for (const Case& c : cases) {
    std::shared_ptr<const json> out;
    rt::Status s = StoryFile::load(kHostile + c.file, out);
    EXPECT_FALSE(s.ok()) << c.file;
    EXPECT_THAT(s.message(), HasSubstr(c.expected)) << c.file;
    EXPECT_EQ(out, nullptr) << c.file;
  }
}

TEST(StoryFileHostile, NestingAndTextAreLimitedAndTheLimitsThemselvesLoad) {
  std::shared_ptr<const json> out;
  // The whole object counts as one level: MAX_DEPTH - 1 arrays inside it are the deepest allowed.
  EXPECT_TRUE(StoryFile::parse(nested(StoryFile::MAX_DEPTH - 1), "deep.json", out).ok());
  rt::Status deep = StoryFile::parse(nested(100000), "deep.json", out);
  EXPECT_THAT(deep.message(), HasSubstr("deep.json:1:173: the story cannot be used: arrays and objects nested "
                                        "deeper than 160"));
  EXPECT_TRUE(StoryFile::parse(withBody(StoryFile::MAX_TEXT_BYTES), "long.json", out).ok());
  rt::Status huge = StoryFile::parse(withBody(size_t(1) << 20), "long.json", out);
  EXPECT_THAT(huge.message(), HasSubstr("long.json:1:56: the story cannot be used: a text longer than 16 KiB"));
  // Brackets and quotes inside texts are text, not structure.
  EXPECT_TRUE(StoryFile::parse(R"({"T": ")" + std::string(200, '[') + R"(\"]]"})", "quoted.json", out).ok());
  EXPECT_EQ((*out)["T"].get<std::string>().size(), 203u);
}

TEST(StoryFileHostile, OnlyARegularFileOfBoundedSizeIsRead) {
  std::shared_ptr<const json> out;
  EXPECT_THAT(StoryFile::load("/dev/zero", out).message(),
              HasSubstr("cannot read story file /dev/zero: not a regular"));
  EXPECT_THAT(StoryFile::load(kHostile, out).message(), HasSubstr("it is a folder"));
}

}  // namespace
}  // namespace qm::test
