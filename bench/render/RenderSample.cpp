// Writes sample frames of the renderer to PNG files for a person to look at:
//   render_sample OUTDIR   ->  OUTDIR/scene.png (the benchmark scene), OUTDIR/scene-2x.png,
//                              OUTDIR/text.png (text sizes, runs, alignment, wrapping)
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchScene.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_sample OUTDIR\n");
    return 2;
  }
  std::string out = argv[1];
  std::filesystem::create_directories(out);
  // The scene writes its SVG files into OUTDIR/art, where they stay beside the pictures.
  bench::BenchScene scene(out + "/art");
  rt::Renderer renderer;
  rt::Framebuffer fb(640, 960);
  renderer.render(*scene.stage, fb, {});
  // A failed write is reported, but the remaining pictures are still made.
  if (auto s = fb.writePng(out + "/scene.png"); !s) std::fprintf(stderr, "%s\n", s.message().c_str());

  // A window of another shape: scaled up, letterboxed.
  rt::Framebuffer wide(1600, 1400);
  // Height is the tighter limit: 1400 / 960 is about 1.46 against 1600 / 640 = 2.5, so the stage
  // is about 933 pixels wide and the rest of the width is left for the bars.
  renderer.render(*scene.stage, wide, rt::Renderer::fitStage(640, 960, 1600, 1400));
  if (auto s = wide.writePng(out + "/scene-2x.png"); !s) std::fprintf(stderr, "%s\n", s.message().c_str());

  rt::Stage stage;
  auto bg = std::make_unique<rt::Shape>();
  bg->graphics().beginFill(0xf4ecd8);
  bg->graphics().drawRect(0, 0, 640, 960);
  stage.addChild(std::move(bg));
  double y = 10;
  for (double size : {12.0, 16.0, 20.0, 24.0, 32.0, 48.0}) {
    rt::TextFieldDef def;
    def.width = 620;
    // The height follows the font size: 12 gives 19.2, 48 gives 76.8.
    def.height = size * 1.6;
    def.size = size;
    def.color = 0x202020;
    auto t = std::make_unique<rt::TextField>(def);
    t->setText("调查 Quillmere 之夜 " + std::to_string(int(size)) + "px");
    t->setPosition(10, y);
    // Has to come before the move below, which leaves t empty.
    y += t->fieldHeight();
    stage.addChild(std::move(t));
  }
  rt::TextFieldDef body;
  body.width = 300;
  body.height = 400;
  body.size = 22;
  body.multiline = body.wordWrap = true;
  body.leading = 4;
  auto para = std::make_unique<rt::TextField>(body);
  para->setHtmlText(std::string("<font color=\"#c03030\">林夏</font>：") + bench::kParagraph +
                    "<br><font size=\"30\" color=\"#3060c0\">大字</font>和<b>粗体</b>。");
  para->setPosition(10, y + 10);
  auto frame = std::make_unique<rt::Shape>();
  frame->graphics().lineStyle(1, 0x808080);
  // The same rectangle as the paragraph's field, so wrapping can be judged against its edges.
  frame->graphics().drawRect(10, y + 10, 300, 400);
  stage.addChild(std::move(frame));
  stage.addChild(std::move(para));
  for (int i = 0; i < 3; ++i) {
    rt::TextFieldDef d;
    d.width = 300;
    d.height = 40;
    d.size = 22;
    d.align = i == 0 ? "left" : i == 1 ? "center" : "right";
    auto t = std::make_unique<rt::TextField>(d);
    t->setText(d.align + " 对齐");
    // A step of 44 leaves 4 pixels between the 40-pixel boxes.
    t->setPosition(330, y + 10 + i * 44);
    auto box = std::make_unique<rt::Shape>();
    box->graphics().lineStyle(1, 0x808080);
    box->graphics().drawRect(330, y + 10 + i * 44, 300, 40);
    stage.addChild(std::move(box));
    stage.addChild(std::move(t));
  }
  // fb still holds the first scene frame; the background rectangle, this stage's first child,
  // spans all of it.
  renderer.render(stage, fb, {});
  if (auto s = fb.writePng(out + "/text.png"); !s) std::fprintf(stderr, "%s\n", s.message().c_str());
  // Counts the benchmark scene only, not the text sheet.
  std::printf("objects in the scene: %d\n", scene.objects);
  return 0;
}
