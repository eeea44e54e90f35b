#include <gmock/gmock.h>

#include <functional>

#include "StoryWorld.h"
#include "story/TextWrite.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

std::unique_ptr<rt::TextField> field(double w, double h, double size = 24) {
  rt::TextFieldDef d;
  d.width = w;
  d.height = h;
  d.size = size;
  d.color = 0xffffff;
  d.multiline = true;
  return std::make_unique<rt::TextField>(d);
}

std::vector<std::string> lines(const rt::TextField& f) {
  std::vector<std::string> out;
  for (int i = 0; i < f.numLines(); ++i) out.push_back(f.lineText(i));
  return out;
}

// Ticks until the typewriter reports the end; returns the tick numbers on which the text changed.
std::vector<int> ticksWriting(TextWrite& w, const rt::TextField& f, int limit = 400) {
  std::vector<int> changes;
  std::string before = f.text();
  for (int t = 1; t <= limit; ++t) {
    if (w.writeLoop() == 2) {
      changes.push_back(-t);  // negative: the tick that returned 2
      return changes;
    }
    if (f.text() != before) changes.push_back(t), before = f.text();
  }
  return changes;
}

TEST(TextWrite, OneCharacterPerTickThenTwoOnTheTickAfterTheLast) {
  auto f = field(600, 60, 20);
  TextWrite w(f.get());
  w.addText("我们就在这座老宅里一起度过这五天吧好吗");
  ASSERT_EQ(w.retArray.size(), 19u);
  w.addText("？", false);
  EXPECT_EQ(w.writeLoop(), 0) << "not started yet";
  w.writeStart();
  std::vector<int> changes = ticksWriting(w, *f);
  ASSERT_EQ(changes.size(), 21u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(changes[i], i + 1);
  EXPECT_EQ(changes[20], -21);
  EXPECT_EQ(f->text(), "我们就在这座老宅里一起度过这五天吧好吗？");
  EXPECT_FALSE(w.isStart());
}

TEST(TextWrite, BreaksBeforeTheCharacterThatWouldPassTheWidthAndScrollsOldLinesAway) {
  auto f = field(260, 200, 24);
  TextWrite w(f.get());
  ASSERT_GE(w.lineMax, 3);
  std::string text = "那天夜里楼梯口的灯坏了我只是想把手稿拿回来没想到她会摔下去后来的事情我一点也不记得了只记得雨声";
  w.addText(text);
  w.writeStart();
  w.textAllWrite();
  EXPECT_FALSE(w.isStart());
  // What scrolled away and what shows add up to the text: nothing split, lost or doubled.
  auto shown = lines(*f);
  ASSERT_EQ(int(shown.size()), w.lineMax);
  auto measure = field(260, 200, 24);
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    measure->setText(shown[i]);
    EXPECT_LE(measure->textWidth(), 260 - 3) << "line " << i;
    measure->setText(shown[i] + TextWrite::characters(shown[i + 1])[0]);
    EXPECT_GT(measure->textWidth(), 260 - 3) << "line " << i << " broke too early";
  }
  std::string joined;
  for (auto& l : shown) joined += l;
  EXPECT_EQ(text.substr(text.size() - joined.size()), joined) << "the last lineMax lines show";
}

// Chinese typesetting: a closing mark never opens a line; the character before it goes down with it.
TEST(TextWrite, ClosingPunctuationNeverOpensALine) {
  auto measure = field(1000, 60, 24);
  measure->setText("明天船来了我们就回去");
  double ten = measure->textWidth();
  // Ten characters fill the line exactly; the full stop (or the ellipsis) would start the next one.
  for (const char* tail : {"。", "……", "」。"}) {
    auto f = field(ten + 4, 200, 24);
    TextWrite w(f.get());
    w.addText(std::string("明天船来了我们就回去") + tail + "她跟我们一起回去");
    w.writeStart();
    w.textAllWrite();
    auto shown = lines(*f);
    ASSERT_GE(shown.size(), 2u) << tail;
    EXPECT_EQ(shown[0], "明天船来了我们就回") << tail;
    EXPECT_EQ(shown[1].rfind(std::string("去") + tail, 0), 0u) << tail << ": " << shown[1];
  }
}

// Chinese line breaking, case by case: the field holds exactly the ten characters of "明天船来了我们就回去";
// each text must break after `first` (the first line as shown).
TEST(TextWrite, LineBreakCases) {
  auto measure = field(1000, 60, 24);
  measure->setText("明天船来了我们就回去");
  double ten = measure->textWidth();
  struct Case {
    const char* text;
    const char* first;
  };
  const Case cases[] = {
      {"明天船来了我们就回去他说", "明天船来了我们就回去"},  // no punctuation: the width alone
      {"明天船来了我们就回「去吧」", "明天船来了我们就回"},  // an opening mark goes down with its character
      {"明天船来了我们就（「去」）", "明天船来了我们就"},    // two opening marks go down together
      {"明天船来了我们就回“去”", "明天船来了我们就回"},      // so do curly quotes
      {"明天船来了我们就回《去》", "明天船来了我们就回"},
      {"明天船来了我们【去】吧", "明天船来了我们【去】"},    // it fits with its character: it stays
      {"明天船来了我们就回去。他说", "明天船来了我们就回"},  // a closing mark takes its character down
      {"明天船来了我们就回……他说", "明天船来了我们就"},      // "……" never parts, nor opens a line alone
      {"明天船来了我们就回——他说", "明天船来了我们就"},      // nor does "——"
      {"明天船来了我们就回去～", "明天船来了我们就回"},      // the fullwidth marks close as well
      {"明天船来了我们就回去］", "明天船来了我们就回"},
      {"明天船来了我们就回去｝", "明天船来了我们就回"},
      {"明天船来了我们就回去〕", "明天船来了我们就回"},
      {"明天船来了我们就回去〗", "明天船来了我们就回"},
      {"明天船来了我们就回去〙", "明天船来了我们就回"},
      {"明天船来了我们就回去．", "明天船来了我们就回"},
      {"明天船来了我们就回去」「好」", "明天船来了我们就回"},  // a closing then an opening mark
      {"明天船来了我们就「……」", "明天船来了我们就"},          // an opening mark pulls "……" and its close
  };
  for (const Case& c : cases) {
    auto f = field(ten + 4, 200, 24);
    TextWrite w(f.get());
    w.addText(c.text);
    w.writeStart();
    w.textAllWrite();
    auto shown = lines(*f);
    ASSERT_GE(shown.size(), 1u) << c.text;
    EXPECT_EQ(shown[0], c.first) << c.text;
    std::string joined;
    for (size_t i = 0; i < shown.size(); ++i) {
      joined += shown[i];
      auto chars = TextWrite::characters(shown[i]);
      if (chars.empty()) continue;
      if (i + 1 < shown.size()) {
        EXPECT_FALSE(TextWrite::isOpeningMark(chars.back())) << c.text << ": line " << i << " ends opening";
      }
      if (i > 0) {
        EXPECT_FALSE(TextWrite::isClosingMark(chars.front())) << c.text << ": line " << i << " opens closing";
      }
    }
    EXPECT_EQ(joined, c.text) << "nothing lost or doubled";
  }
}

TEST(TextWrite, AKeptTogetherWordAppearsWholeInOneTick) {
  auto f = field(600, 60, 20);
  TextWrite w(f.get());
  w.setKeepTogether("No.12");
  w.addText("坏 No.12 完");
  w.writeStart();
  std::vector<int> changes = ticksWriting(w, *f);
  // 坏, blank, "No.12" at once, blank, 完: five ticks that change the text, the sixth reports the end.
  EXPECT_THAT(changes, ElementsAre(1, 2, 3, 4, 5, -6));
  EXPECT_EQ(f->text(), "坏 No.12 完");
}

TEST(TextWrite, LineBreaksAndSeparateTexts) {
  auto f = field(600, 200, 20);
  for (const char* raw : {"甲\r\n乙", "甲\r乙", "甲\n乙", "甲Θ乙", "  \n甲\n乙 \r\n"}) {
    TextWrite w(f.get());
    w.addText(raw);
    EXPECT_THAT(w.retArray, ElementsAre("甲", "Θ", "乙")) << raw;
  }
  TextWrite w(f.get());
  w.addText("第一行");
  w.addText("第二行");
  w.addText("接着", false);
  w.writeStart();
  w.textAllWrite();
  EXPECT_THAT(lines(*f), ElementsAre("第一行", "第二行接着"));
}

TEST(TextWrite, NamesAreColouredOnlyWhenWhole) {
  auto f = field(600, 200, 20);
  TextWrite w(f.get());
  w.setColor("沈砚秋", "#C12B27");
  w.setColor("沈砚秋", "#000000");  // already registered: ignored
  w.setColor("", "#000000");
  w.addText("我问沈砚秋。");
  w.addText("沈砚\n秋不在。");
  w.writeStart();
  w.textAllWrite();
  auto colorAt = [&](int i) { return f->getTextFormat(i, i + 1).color.value_or(0); };
  EXPECT_EQ(colorAt(2), 0xC12B27u);
  EXPECT_EQ(colorAt(4), 0xC12B27u);
  EXPECT_EQ(colorAt(5), 0xFFFFFFu);
  // Second text: "沈砚" ends line 2, "秋" starts line 3 (after two line breaks in the field text).
  std::string text = f->text();
  EXPECT_EQ(text, "我问沈砚秋。\n沈砚\n秋不在。");
  EXPECT_EQ(colorAt(7), 0xFFFFFFu) << "a name split by a break stays plain";
}

TEST(TextWrite, PausesSpeedsAndBreakMarks) {
  auto f = field(600, 200, 20);
  {
    TextWrite w(f.get());
    w.setWait("。", 5);
    w.addText("好。走");
    w.writeStart();
    EXPECT_THAT(ticksWriting(w, *f), ElementsAre(1, 2, 8, -9));
  }
  {
    TextWrite w(f.get());
    w.setWriteSpeed(3);
    w.addText("慢慢\n来");
    w.writeStart();
    // 慢 at 1 and 4; the break mark at 7 redraws; 来 comes on the very next tick.
    EXPECT_THAT(ticksWriting(w, *f), ElementsAre(1, 4, 8, -9));
  }
  {
    TextWrite w(f.get());
    w.setUnshownWait("＿", 4);
    w.addText("等＿等");
    w.writeStart();
    auto changes = ticksWriting(w, *f);
    EXPECT_THAT(changes, ElementsAre(1, 6, -7)) << "a hidden pause is never drawn and waits in its place";
    EXPECT_EQ(f->text(), "等等");
  }
}

// A faster pace writes two characters a tick where nothing makes them wait: a pause after a
// character and a line break still take their ticks, and the speed's frames still count.
TEST(TextWrite, TwoCharactersATickKeepPausesBreaksAndSpeed) {
  struct Case {
    const char* text;
    int speed;
    std::function<void(TextWrite&)> setUp;
    std::vector<int> changes;
  };
  const Case cases[] = {
      {"我们就在这座老宅里一", 1, [](TextWrite&) {}, {1, 2, 3, 4, 5, -6}},
      {"好。走", 1, [](TextWrite& w) { w.setWait("。", 5); }, {1, 7, -8}},
      {"慢慢\n来来", 3, [](TextWrite&) {}, {1, 5, -6}},
      {"我们就在这", 1, [](TextWrite& w) { w.setCharactersPerTick(1); }, {1, 2, 3, 4, 5, -6}},
  };
  for (const Case& c : cases) {
    auto f = field(600, 200, 20);
    TextWrite w(f.get());
    w.setWriteSpeed(c.speed);
    w.setCharactersPerTick(2);
    c.setUp(w);
    w.addText(c.text);
    w.writeStart();
    EXPECT_EQ(ticksWriting(w, *f), c.changes) << c.text;
  }
}

TEST(TextWrite, APauseAtTheStartOfALineKeepsTheNextCharacterOnIt) {
  auto f = field(110, 200, 24);  // about four characters a line
  TextWrite w(f.get());
  // An opening mark may start a line (a closing one never does).
  w.setWait("「", 3);
  w.addText("一二三四「五");
  w.writeStart();
  w.textAllWrite();
  auto shown = lines(*f);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "「五");
}

TEST(TextWrite, FinishingWhenIdleChangesNothingAndClearingEmpties) {
  auto f = field(600, 200, 20);
  TextWrite w(f.get());
  w.textAllWrite();
  EXPECT_FALSE(w.isStart());
  EXPECT_EQ(f->text(), "");
  w.addText("一段话");
  w.writeStart();
  w.writeLoop();
  w.clearText();
  EXPECT_FALSE(w.isStart());
  EXPECT_EQ(f->text(), "");
  EXPECT_EQ(w.writeLoop(), 0);
}

TEST(TextWrite, FontSizeAppliesToWhatIsDrawnFromThenOn) {
  auto f = field(600, 300, 20);
  TextWrite w(f.get());
  EXPECT_DOUBLE_EQ(w.defFontSize, 20);
  w.setFontSize(32);
  w.addText("大字");
  w.writeStart();
  w.textAllWrite();
  EXPECT_DOUBLE_EQ(f->getTextFormat(0, 1).size.value_or(0), 32);
  w.setDefaultFontSize();
  w.clearText();
  w.addText("小字");
  w.writeStart();
  w.textAllWrite();
  EXPECT_DOUBLE_EQ(f->getTextFormat(0, 1).size.value_or(0), 20);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST(TextWriteHostile, CharactersWithoutWidthStillBreakTheLineSoWritingStaysLinear) {
  // Joiners and combining marks never fill the width: before the cap one line took them all, and
  // every character measured the whole line again.
  StoryWorld w;
  auto f = field(400, 120);
  TextWrite tw(f.get());
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "\u200B";
  text += "末";
  tw.addText(text);
  tw.writeStart();
  tw.textAllWrite();
  for (const std::string& line : tw.lineArray)
    EXPECT_LE(TextWrite::characters(line).size(), TextWrite::kMaxLineCharacters);
  EXPECT_EQ(f->text().substr(f->text().size() - std::string("末").size()), "末");
}

}  // namespace
}  // namespace qm::test
