/*
 * Builds a fixed display tree on a 640 by 960 stage, using SVG pictures that it first writes to
 * disk. The constructor writes the files, opens them by name through the art library, and adds
 * pictures, shapes and text from back to front, since later children are drawn over earlier ones.
 * Each object added below the stage raises one counter, 197 in the end, which the frame benchmark
 * reports.
 */
#include "BenchScene.h"

#include <filesystem>
#include <fstream>

#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace bench {

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to its file. The literals join without separators, so the text
// has no line breaks of its own.
const char* const kParagraph =
    "那天夜里，雨一直没有停。我站在走廊尽头，听见楼下传来低低的说话声。"
    "“你昨晚十一点以后去过书房吗？”她问。我摇了摇头，可是手心已经出了汗。"
    "桌上的台灯还亮着，旁边放着一把不属于这栋房子的钥匙。"
    "如果明天早上之前不能把它放回原处，大家一定会开始怀疑我。"
    "我深吸一口气，推开了那扇门，屋里却空无一人，只有窗帘在风中轻轻摆动。"
    "走廊里的钟敲了两下，我听见有人在楼梯上停住了脚步，然后又慢慢地走远了，四周重新安静下来。";

namespace {

// Replaces a file left by an earlier run. Binary mode keeps the line endings as they are in the
// literals.
void write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace

// The file names must match those the constructor passes to art.image.
void writeBenchArt(const std::string& dir) {
  std::filesystem::create_directories(dir);
  write(dir + "/background.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="960">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#28324f"/><stop offset="1" stop-color="#6d4f3a"/></linearGradient></defs>
  <rect width="640" height="960" fill="url(#g)"/>
  <rect x="60" y="120" width="520" height="360" fill="#3b4a6b" stroke="#c9a45c" stroke-width="6"/>
  <path d="M60 480 L320 300 L580 480 Z" fill="#2a2f45"/>
  <circle cx="500" cy="200" r="50" fill="#f3e6b0" opacity="0.8"/>
</svg>)svg");
  write(dir + "/portrait.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="500">
  <ellipse cx="150" cy="120" rx="80" ry="95" fill="#f1d2b6"/>
  <path d="M70 110 Q150 0 230 110 Q230 40 150 25 Q70 40 70 110 Z" fill="#3a2a20"/>
  <circle cx="120" cy="125" r="9" fill="#222"/><circle cx="180" cy="125" r="9" fill="#222"/>
  <path d="M125 170 Q150 185 175 170" stroke="#a0504a" stroke-width="4" fill="none"/>
  <path d="M20 500 L40 260 Q150 215 260 260 L280 500 Z" fill="#7a2d3c"/>
</svg>)svg");
  write(dir + "/icon.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
  <circle cx="32" cy="32" r="28" fill="#e8c35a" stroke="#7a5a10" stroke-width="4"/>
  <path d="M20 34 L30 44 L46 22" stroke="#ffffff" stroke-width="6" fill="none" stroke-linecap="round"/>
</svg>)svg");
  write(dir + "/button.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="180" height="64">
  <rect x="2" y="2" width="176" height="60" rx="20" fill="#c9a45c" stroke="#5a4010" stroke-width="3"/>
</svg>)svg");
}

// The art library is given the folder before the files are written, so writeBenchArt has to run
// before the first picture is requested.
BenchScene::BenchScene(const std::string& dir) : artDir(dir), art(dir) {
  writeBenchArt(dir);
  stage = std::make_unique<rt::Stage>();
  // The parent takes ownership; the returned plain pointer lets the caller adjust the picture
  // after it has been added.
  auto picture = [&](rt::Sprite& parent, const char* name, double x, double y) {
    auto p = std::make_unique<rt::Picture>(art.image(name));
    p->setPosition(x, y);
    ++objects;
    return parent.addChild(std::move(p));
  };
  picture(*stage, "background.svg", 0, 0);
  picture(*stage, "portrait.svg", 20, 260)->setAlpha(0.9);
  rt::Picture* right = picture(*stage, "portrait.svg", 330, 260);
  rt::ColorTransform darker;
  darker.redMultiplier = darker.greenMultiplier = darker.blueMultiplier = 0.7;
  right->setColorTransform(darker);

  // Rows of icons, a few faded as whole groups.
  for (int row = 0; row < 9; ++row) {
    auto holder = std::make_unique<rt::Sprite>();
    holder->setPosition(16, 20 + row * 70);
    // Rows 2, 5 and 8 are faded on the holder, not on each icon, so the alpha applies to the
    // group.
    if (row % 3 == 2) holder->setAlpha(0.6);
    rt::Sprite* h = stage->addChild(std::move(holder));
    ++objects;
    // Positions are relative to the holder: the tenth icon starts at 16 + 558 = 574 and ends at
    // 638, just inside the stage.
    for (int i = 0; i < 10; ++i) picture(*h, "icon.svg", i * 62.0, 0);
  }

  // Panels and buttons made of shapes.
  for (int i = 0; i < 40; ++i) {
    auto s = std::make_unique<rt::Shape>();
    s->graphics().lineStyle(2, 0x5a4010);
    s->graphics().beginFill(0x1d2340, 0.5);
    if (i % 2)
      s->graphics().drawRoundRect(0, 0, 120, 40, 12);
    else
      s->graphics().drawEllipse(0, 0, 60, 40);
    // Five to a row in eight rows: i = 39 lands at (516, 920), so the last panel ends at (636,
    // 960).
    s->setPosition(20 + (i % 5) * 124, 640 + (i / 5) * 40);
    stage->addChild(std::move(s));
    ++objects;
  }
  for (int i = 0; i < 3; ++i) picture(*stage, "button.svg", 20 + i * 205.0, 880);
  // A masked strip of portraits (a scrolling list's window) and small markers.
  auto strip = std::make_unique<rt::Sprite>();
  strip->setPosition(0, 820);
  rt::Sprite* st = stage->addChild(std::move(strip));
  ++objects;
  for (int i = 0; i < 8; ++i) picture(*st, "icon.svg", 10 + i * 80.0, 0)->setScale(0.75);
  auto window = std::make_unique<rt::Shape>();
  window->graphics().beginFill(0);
  // The window is a child of the stage, not of the strip, so its rectangle is in stage
  // coordinates. Icons scaled to 48 pixels high are cut to its 40.
  window->graphics().drawRect(0, 820, 640, 40);
  st->setMask(stage->addChild(std::move(window)));
  ++objects;
  for (int i = 0; i < 32; ++i) {
    auto dot = std::make_unique<rt::Shape>();
    dot->graphics().beginFill(i % 2 ? 0xffffff : 0xc9a45c, 0.8);
    dot->graphics().drawCircle(0, 0, 5);
    dot->setPosition(24 + i * 19, 950);
    stage->addChild(std::move(dot));
    ++objects;
  }

  // Ten text fields: the dialogue body, name plates and labels.
  const char* names[] = {"林夏", "周远", "沈青", "顾言", "苏小满"};
  const uint32_t colors[] = {0xd04040, 0x3f6fd0, 0xc9a020, 0x3aa05a, 0xd060a0};
  for (int i = 0; i < 10; ++i) {
    rt::TextFieldDef def;
    def.width = i == 0 ? 600 : 290;
    def.height = i == 0 ? 200 : 44;
    def.size = i == 0 ? 26 : 22;
    def.color = 0xffffff;
    def.multiline = def.wordWrap = (i == 0);
    auto t = std::make_unique<rt::TextField>(def);
    if (i == 0) {
      t->setText(std::string(names[0]) + "：" + kParagraph);
      // The range 0 to 2 covers the two-character name in front of the colon.
      t->setTextFormat(rt::TextFormat{.color = colors[0]}, 0, 2);
    } else {
      t->setHtmlText(std::string("<font color=\"") + (i % 2 ? "#ffe9a0" : "#ffffff") + "\">" + names[i % 5] +
                     "</font> : 第" + std::to_string(i) + "天的调查记录");
    }
    // Labels fill two columns from y = 500: i = 4 goes to (330, 528).
    t->setPosition(i == 0 ? 20 : 20 + ((i - 1) % 2) * 310, i == 0 ? 20 : 500 + ((i - 1) / 2) * 28);
    stage->addChild(std::move(t));
    ++objects;
  }
}

}  // namespace bench
