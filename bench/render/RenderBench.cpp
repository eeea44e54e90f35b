// Renderer and text measuring costs: a full 640 x 960 frame of the benchmark scene (about 150
// pictures and shapes, ten text fields), an unchanged frame, and a 200-character paragraph typed
// one character at a time the way the typewriter does it (measure the line after each character,
// then set the whole text).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Utf8.h"
#include "runtime/render/Renderer.h"

namespace {

bench::BenchScene& scene() {
  static bench::BenchScene s((std::filesystem::temp_directory_path() / "qm-render-bench-art").string());
  return s;
}

void BM_FullFrame(benchmark::State& state) {
  auto& s = scene();
  rt::Renderer renderer;
  double scale = double(state.range(0)) / 100;
  rt::Framebuffer fb(int(640 * scale), int(960 * scale));
  rt::Matrix m{scale, 0, 0, scale, 0, 0};
  renderer.render(*s.stage, fb, m);  // rasters and layouts made once, as in a running game
  for (auto _ : state) {
    renderer.render(*s.stage, fb, m);
    benchmark::DoNotOptimize(fb.data());
  }
  state.counters["objects"] = s.objects;
}
BENCHMARK(BM_FullFrame)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly();

void BM_UnchangedFrame(benchmark::State& state) {
  auto& s = scene();
  rt::Renderer renderer;
  rt::Framebuffer fb(640, 960);
  renderer.render(*s.stage, fb, {});
  for (auto _ : state) benchmark::DoNotOptimize(renderer.renderIfChanged(*s.stage, fb, {}));
}
BENCHMARK(BM_UnchangedFrame);

// Drawing only what changed, at the window's usual 1.5x: the frame of a typewriter step (one
// more character in the dialogue body) and a frame in which nothing changed.
void BM_TypewriterFrame(benchmark::State& state) {
  auto& s = scene();
  rt::TextField* body = nullptr;
  for (rt::DisplayObject* c : s.stage->children())
    if (auto* t = dynamic_cast<rt::TextField*>(c); t && !body) body = t;
  rt::Renderer renderer;
  rt::Framebuffer fb(960, 1440);
  rt::Matrix m{1.5, 0, 0, 1.5, 0, 0};
  std::vector<rt::PixelRect> drawn;
  renderer.renderChanges(*s.stage, fb, m, drawn);
  std::string text = bench::kParagraph;
  size_t chars = 0, total = 0;
  long long pixels = 0;
  for (auto _ : state) {
    chars = chars % 60 + 1;
    body->setText(text.substr(0, rt::Utf8::offsetOf(text, chars)));
    renderer.renderChanges(*s.stage, fb, m, drawn);
    for (const rt::PixelRect& r : drawn) pixels += r.area();
    ++total;
  }
  state.counters["pixels_per_frame"] = double(pixels) / double(std::max<size_t>(1, total));
}
BENCHMARK(BM_TypewriterFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleDamageFrame(benchmark::State& state) {
  auto& s = scene();
  rt::Renderer renderer;
  rt::Framebuffer fb(960, 1440);
  std::vector<rt::PixelRect> drawn;
  renderer.renderChanges(*s.stage, fb, {1.5, 0, 0, 1.5, 0, 0}, drawn);
  for (auto _ : state) {
    renderer.renderChanges(*s.stage, fb, {1.5, 0, 0, 1.5, 0, 0}, drawn);
    benchmark::DoNotOptimize(drawn.size());
  }
}
BENCHMARK(BM_IdleDamageFrame);

// One character per step: the measuring field gets the current line plus the character; when it
// is wider than the field minus 3 pixels the character opens a new line. Then the shown field
// gets every line.
void BM_TypeParagraph(benchmark::State& state) {
  rt::TextFieldDef def;
  def.width = 560;
  def.height = 180;
  def.size = 26;
  def.multiline = true;
  rt::TextField shown(def), measuring(def);
  shown.setText("あ");
  std::string html = shown.htmlText();
  size_t cut = html.find("あ");
  std::string tagStart = html.substr(0, cut), tagEnd = html.substr(cut + 3);

  std::vector<std::string> chars;
  std::string text = bench::kParagraph;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    while (i + n < text.size() && rt::Utf8::isContinuation(static_cast<unsigned char>(text[i + n]))) ++n;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  int lines = 0;
  for (auto _ : state) {
    std::vector<std::string> written(1);
    for (const std::string& c : chars) {
      measuring.setHtmlText(tagStart + written.back() + c + tagEnd);
      if (measuring.textWidth() > def.width - 3) written.emplace_back();
      written.back() += c;
      std::string all;
      for (size_t k = 0; k < written.size(); ++k) all += (k ? "<br>" : "") + written[k];
      shown.setHtmlText(tagStart + all + tagEnd);
      benchmark::DoNotOptimize(shown.numLines());
    }
    lines = int(written.size());
  }
  state.counters["chars"] = double(chars.size());
  state.counters["lines"] = lines;
  state.counters["us_per_char"] = benchmark::Counter(
      double(chars.size()) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypeParagraph)->Unit(benchmark::kMillisecond);

// The measuring step alone: a line of 1 to 20 characters plus the next one.
void BM_MeasureLine(benchmark::State& state) {
  rt::TextFieldDef def;
  def.width = 560;
  def.height = 40;
  def.size = 26;
  rt::TextField measuring(def);
  std::string text = bench::kParagraph;
  size_t n = 0;
  for (auto _ : state) {
    n = n % 20 + 1;
    measuring.setHtmlText("<font size=\"26\" color=\"#FFFFFF\">" + text.substr(0, rt::Utf8::offsetOf(text, n)) +
                          "</font>");
    benchmark::DoNotOptimize(measuring.textWidth());
  }
}
BENCHMARK(BM_MeasureLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
