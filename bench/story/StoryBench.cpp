// Parsing a story file of about 2 MB, typing a 200-character paragraph through the typewriter with
// real text measurement (the speak frame's field size), and finishing at once texts up to the largest
// one entry may hold (time per byte should stay flat: writing is linear in the text).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "runtime/display/TextField.h"
#include "story/StoryFile.h"
#include "story/TextWrite.h"

namespace {

std::string bigStory() {
  std::ifstream in(std::string(QM_TEST_FIXTURES) + "/story/complete.json");
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json story = nlohmann::json::parse(ss.str());
  // Grow the tutorial with copies of the rooms' talks until the file is about 2 MB.
  nlohmann::json talk = story["Research"][1]["Room"][1][2]["Chara"];
  while (story.dump().size() < 2'000'000)
    story["Tutorial"].push_back({{"ID", "T"}, {"Name", ""}, {"Body", talk.dump()}});
  return story.dump(1);
}

void BM_ParseStory(benchmark::State& state) {
  static const std::string text = bigStory();
  for (auto _ : state) {
    std::shared_ptr<const nlohmann::json> out;
    rt::Status s = qm::StoryFile::parse(text, "big.json", out);
    benchmark::DoNotOptimize(out);
    if (!s) state.SkipWithError(s.message().c_str());
  }
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ParseStory)->Unit(benchmark::kMillisecond);

void BM_TypeParagraph(benchmark::State& state) {
  rt::TextFieldDef def;
  def.width = 540;
  def.height = 150;
  def.size = 26;
  def.multiline = true;
  def.leading = 8;
  std::string paragraph;
  const std::string sentence = "那天夜里楼梯口的灯坏了，我只是想把手稿拿回来，沈砚秋后来说她什么也没听见。";
  while (qm::TextWrite::characters(paragraph).size() < 200) paragraph += sentence;
  auto chars = qm::TextWrite::characters(paragraph);
  paragraph.clear();
  for (size_t i = 0; i < 200; ++i) paragraph += chars[i];
  for (auto _ : state) {
    rt::TextField field(def);
    qm::TextWrite w(&field);
    w.setColor("沈砚秋", "#C12B27");
    w.addText(paragraph);
    w.writeStart();
    while (w.writeLoop() != 2) {
    }
    benchmark::DoNotOptimize(field.text());
  }
}
BENCHMARK(BM_TypeParagraph)->Unit(benchmark::kMillisecond);

void BM_FinishLongText(benchmark::State& state) {
  rt::TextFieldDef def;
  def.width = 540;
  def.height = 150;
  def.size = 26;
  def.multiline = true;
  const std::string sentence = "那天夜里楼梯口的灯坏了，我只是想把手稿拿回来。";
  std::string text;
  while (text.size() + sentence.size() <= size_t(state.range(0))) text += sentence;
  for (auto _ : state) {
    rt::TextField field(def);
    qm::TextWrite w(&field);
    w.addText(text);
    w.writeStart();
    w.textAllWrite();
    benchmark::DoNotOptimize(field.text());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_FinishLongText)->Arg(4 << 10)->Arg(qm::StoryFile::MAX_TEXT_BYTES)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
