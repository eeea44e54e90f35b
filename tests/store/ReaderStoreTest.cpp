// The reader's settings and the record of lines read: both in the main store under keys of their
// own, back after a restart, and a damaged value falls back and says so.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "StoreTestSupport.h"
#include "store/ReadLines.h"
#include "store/ReaderSettings.h"

namespace qm {
namespace {

using test::StoreWorld;
using Speed = ReaderSettings::TextSpeed;

bool logNames(const test::LogCapture& log, const std::string& word) {
  for (const std::string& l : log.lines)
    if (l.find(word) != std::string::npos) return true;
  return false;
}

TEST(ReaderSettingsStore, DefaultsUntilChangedThenEveryValueIsBackAfterARestart) {
  StoreWorld w;
  {
    MyFileObject& so = w.open();
    ReaderSettings s(so);
    EXPECT_EQ(s.textSpeed(), Speed::Normal);
    EXPECT_FALSE(s.autoForward());
    EXPECT_EQ(s.autoForwardDelayTenths(), ReaderSettings::kDelayDefault);
    EXPECT_FALSE(s.skipRead());
    EXPECT_EQ(s.musicVolume(), 100);
    EXPECT_EQ(s.effectsVolume(), 100);
    EXPECT_FALSE(s.selfVoicing());
    EXPECT_FALSE(s.fullScreen());
    EXPECT_FALSE(so.data.contains(ReaderSettings::KEY_TEXT_SPEED)) << "reading writes nothing";
    s.setTextSpeed(Speed::Instant);
    s.setAutoForward(true);
    s.setAutoForwardDelayTenths(35);
    s.setSkipRead(true);
    s.setMusicVolume(40);
    s.setEffectsVolume(70);
    s.setSelfVoicing(true);
    s.setFullScreen(true);
  }
  // Each change was saved at once: a new process reads them all from the disk.
  ReaderSettings again(w.reopen());
  EXPECT_EQ(again.textSpeed(), Speed::Instant);
  EXPECT_TRUE(again.autoForward());
  EXPECT_EQ(again.autoForwardDelayTenths(), 35);
  EXPECT_TRUE(again.skipRead());
  EXPECT_EQ(again.musicVolume(), 40);
  EXPECT_EQ(again.effectsVolume(), 70);
  EXPECT_TRUE(again.selfVoicing());
  EXPECT_TRUE(again.fullScreen());
  EXPECT_TRUE(w.log.lines.empty());
}

TEST(ReaderSettingsStore, ADamagedValueReadsAsItsDefaultAndTheLogSaysWhich) {
  struct Case {
    const char* key;
    Value stored;
    std::function<bool(const ReaderSettings&)> isDefault;
  };
  auto speed = [](const ReaderSettings& s) { return s.textSpeed() == Speed::Normal; };
  auto delay = [](const ReaderSettings& s) { return s.autoForwardDelayTenths() == ReaderSettings::kDelayDefault; };
  auto music = [](const ReaderSettings& s) { return s.musicVolume() == 100; };
  auto fx = [](const ReaderSettings& s) { return s.effectsVolume() == 100; };
  auto voicing = [](const ReaderSettings& s) { return !s.selfVoicing(); };
  auto full = [](const ReaderSettings& s) { return !s.fullScreen(); };
  auto autoOn = [](const ReaderSettings& s) { return !s.autoForward(); };
  const Case cases[] = {
      {ReaderSettings::KEY_TEXT_SPEED, Value("warp"), speed},
      {ReaderSettings::KEY_TEXT_SPEED, Value(2), speed},
      {ReaderSettings::KEY_AUTO_FORWARD_DELAY, Value(2), delay},
      {ReaderSettings::KEY_AUTO_FORWARD_DELAY, Value(51), delay},
      {ReaderSettings::KEY_AUTO_FORWARD_DELAY, Value(2.5), delay},
      {ReaderSettings::KEY_MUSIC_VOLUME, Value(-10), music},
      {ReaderSettings::KEY_EFFECTS_VOLUME, Value(101), fx},
      {ReaderSettings::KEY_SELF_VOICING, Value(1), voicing},
      {ReaderSettings::KEY_FULL_SCREEN, Value("yes"), full},
      {ReaderSettings::KEY_AUTO_FORWARD, Value(nullptr), autoOn},
  };
  for (const Case& c : cases) {
    StoreWorld w;
    MyFileObject& first = w.open();
    first.data.set(c.key, c.stored);
    first.flush();
    MyFileObject& so = w.reopen();
    ReaderSettings s(so);
    EXPECT_TRUE(c.isDefault(s)) << c.key << " = " << toJsonText(c.stored, -1);
    EXPECT_TRUE(logNames(w.log, c.key)) << c.key << ": the log names the key";
  }
}

TEST(ReaderSettingsStore, SettersKeepToTheRangeAndTellListenersOfRealChangesOnly) {
  StoreWorld w;
  ReaderSettings s(w.open());
  std::vector<ReaderSettings::Setting> told;
  ReaderSettings::Subscription sub = s.subscribe([&](ReaderSettings::Setting k) { told.push_back(k); });
  s.setMusicVolume(250);
  EXPECT_EQ(s.musicVolume(), 100) << "already at the top: no change";
  s.setMusicVolume(-5);
  EXPECT_EQ(s.musicVolume(), 0);
  s.setAutoForwardDelayTenths(1);
  EXPECT_EQ(s.autoForwardDelayTenths(), ReaderSettings::kDelayMin);
  s.setSelfVoicing(false);  // no change
  s.setFullScreen(true);
  EXPECT_EQ(told, (std::vector<ReaderSettings::Setting>{ReaderSettings::Setting::MusicVolume,
                                                        ReaderSettings::Setting::AutoForwardDelay,
                                                        ReaderSettings::Setting::FullScreen}));
  sub.end();
  s.setFullScreen(false);
  EXPECT_EQ(told.size(), 3u);
}

// Display objects are deleted after the root that owns the settings: a subscription that outlives its
// settings ends with nothing to undo, and one moved away or ended early leaves the others told.
TEST(ReaderSettingsStore, ASubscriptionMayOutliveItsSettings) {
  StoreWorld w;
  int told = 0;
  ReaderSettings::Subscription outliving, moved;
  {
    auto s = std::make_unique<ReaderSettings>(w.open());
    outliving = s->subscribe([&](ReaderSettings::Setting) { ++told; });
    ReaderSettings::Subscription early = s->subscribe([&](ReaderSettings::Setting) { told += 100; });
    moved = std::move(early);
    moved.end();
    early.end();  // moved from: nothing to end
    s->setSelfVoicing(true);
    EXPECT_EQ(told, 1);
  }
  outliving.end();  // the settings are gone
  EXPECT_EQ(told, 1);
}

TEST(ReadLinesStore, LinesReadAreKnownByWhatTheySayAndSurviveARestart) {
  StoreWorld w;
  uint32_t a = ReadLines::hashOf("叶知夏", "雨还在下。");
  uint32_t b = ReadLines::hashOf("", "雨还在下。");  // the same words as narration are another line
  uint32_t c = ReadLines::hashOf("叶知夏", "雨停了。");
  EXPECT_NE(a, b);
  EXPECT_NE(a, c);
  {
    MyFileObject& so = w.open();
    ReadLines read(so);
    EXPECT_FALSE(read.contains(a));
    EXPECT_TRUE(read.mark(a));
    EXPECT_FALSE(read.mark(a)) << "read once is enough";
    EXPECT_TRUE(read.mark(c));
    EXPECT_TRUE(read.contains(a));
    EXPECT_FALSE(read.contains(b));
    so.flush();  // the game's next save carries the record
  }
  MyFileObject& so = w.reopen();
  ReadLines again(so);
  EXPECT_EQ(again.size(), 2u);
  EXPECT_TRUE(again.contains(a));
  EXPECT_TRUE(again.contains(c));
  EXPECT_FALSE(again.contains(b));
  // Kept as one text, small: a few characters a line.
  const Value* kept = so.data.find(ReadLines::KEY);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->kind(), Value::Kind::Text);
  EXPECT_EQ(kept->asText().rfind("v1:", 0), 0u) << kept->asText();
  EXPECT_LE(kept->asText().size(), 3u + 12u);
}

TEST(ReadLinesStore, AStoryOfThousandsOfLinesTakesFourOrFiveCharactersALine) {
  StoreWorld w;
  std::vector<uint32_t> lines;
  {
    MyFileObject& so = w.open();
    ReadLines read(so);
    for (int i = 0; i < 3000; ++i) {
      lines.push_back(ReadLines::hashOf("", "第" + std::to_string(i) + "行"));
      read.mark(lines.back());
    }
    // The edges of the hash range take their place too.
    for (uint32_t edge : {0u, 1u, UINT32_MAX}) {
      lines.push_back(edge);
      read.mark(edge);
    }
    so.flush();
    EXPECT_LE(so.data.find(ReadLines::KEY)->asText().size(), 3u + 9u * lines.size() / 2);
  }
  MyFileObject& so = w.reopen();
  ReadLines again(so);
  EXPECT_EQ(again.size(), lines.size());
  for (uint32_t h : lines) EXPECT_TRUE(again.contains(h)) << h;
  EXPECT_FALSE(again.contains(ReadLines::hashOf("", "未读的一行")));
  EXPECT_TRUE(w.log.lines.empty());
}

TEST(ReadLinesStore, ADamagedRecordIsDroppedWithALogLine) {
  // A list, no version, not base64, a gap of 0, a number cut short, a gap past the last hash.
  const Value cases[] = {Value(IntList{5}), Value("abc"),     Value("v1:@@@@"),
                         Value("v1:AA=="),  Value("v1:gA=="), Value("v1://///x8=")};
  for (const Value& v : cases) {
    StoreWorld w;
    MyFileObject& first = w.open();
    first.data.set(ReadLines::KEY, v);
    first.flush();
    MyFileObject& so = w.reopen();
    ReadLines read(so);
    EXPECT_EQ(read.size(), 0u) << toJsonText(v, -1);
    EXPECT_TRUE(logNames(w.log, ReadLines::KEY)) << toJsonText(v, -1);
    EXPECT_FALSE(so.data.contains(ReadLines::KEY)) << "the damaged record is not kept";
  }
}

}  // namespace
}  // namespace qm
