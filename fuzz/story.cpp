// The story loader and its lint on any text: a parse error, or a tree the lint reads to the end.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "story/StoryFile.h"
#include "story/StoryLint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const nlohmann::json> story;
  rt::Status s = qm::StoryFile::parse(text, "fuzz.json", story);
  if (!s.ok()) {
    if (s.message().empty()) qm::fuzz::fail("a refused story without a reason");
    return 0;
  }
  if (!story) qm::fuzz::fail("an accepted story without a tree");
  qm::StoryLintContext context;
  context.bgmNames = {"title", "research"};
  context.seNames = {"click", "page"};
  context.operations["room"] = {"toResearch"};
  std::vector<std::string> problems = qm::StoryLint::check(*story, context);
  for (const std::string& p : problems)
    if (p.empty()) qm::fuzz::fail("an empty lint message");
  return 0;
}
