// Share, install report, tracking and push against the development server.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../common/TempDir.h"
#include "AdsWorld.h"
#include "online/GtPushIOS.h"
#include "online/MyDB.h"
#include "online/MyTweet.h"
#include "online/Nex8Tracking.h"
#include "runtime/library/Library.h"
#include "runtime/render/Framebuffer.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/FileRead.h"
#include "runtime/system/NativeBridge.h"
#include "runtime/system/Platform.h"
#include "store/MyFileObject.h"
#include "store/SharedObjectManager.h"
#include "story/SpeakFrame.h"

namespace qm::test {
namespace {

// The bare path without a query, because setNotFound() and countPath() are both given paths, while
// the logged request lines also carry the query.
constexpr const char* kTracking = "/api_v1/check_tra_ver2.php";

// The device claims to be an iOS one for the length of a test.
struct AsIOS {
  // The saved member's initialiser runs before this body although it is declared further down, so
  // f starts as a copy of the device's real facts and only maker and osName differ.
  AsIOS() {
    rt::DeviceFacts f = saved;
    f.maker = "iOS";
    f.osName = "iPhone OS";
    rt::Platform::current().setFacts(f);
  }
  ~AsIOS() { rt::Platform::current().setFacts(saved); }
  rt::DeviceFacts saved = rt::Platform::current().deviceFacts();
};

// The tracking bridge as a stand-in that answers "enabled" and records its calls.
struct FakeTrackingBridge {
  FakeTrackingBridge() {
    // The handler captures this, so the object has to stay in place while it is registered; the
    // destructor takes the handler away before calls is destroyed.
    rt::NativeBridges::registerBridge(TrackingANE::ID, [this](const std::string& fn, const rt::BridgeArgs& args) {
      // A call is recorded as its name, plus a colon and its first argument if it has one:
      // initTracking with key-123 becomes "initTracking:key-123". The first argument has to be a
      // string, or std::get throws.
      calls.push_back(fn + (args.empty() ? "" : ":" + std::get<std::string>(args[0])));
      return std::optional<rt::BridgeValue>(fn == "initTracking" ? rt::BridgeValue(true) : rt::BridgeValue());
    });
  }
  ~FakeTrackingBridge() { rt::NativeBridges::unregisterBridge(TrackingANE::ID); }
  std::vector<std::string> calls;
};

// The reply is trimmed before it is judged: "\r\n0 \n" counts as "0" and " key-123\r\n" reaches
// the bridge as "key-123". All four replies end with isNotified set after one request, so a
// refused key is not asked for again.
TEST(Tracking, AKeyOfZeroOrBlankEndsTheReportWithoutTheBridge) {
  FakeTrackingBridge bridge;
  struct Case {
    const char* reply;
    bool bridged;
  } cases[] = {{"0", false}, {" \r\n \r\n", false}, {"\r\n0 \n", false}, {" key-123\r\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    AdsWorld w([&](dev::DevServer& s) { s.setTrackingKey(c.reply); });
    AsIOS ios;  // after the root, which would make its own report on iOS
    // Calls made while the world was being built must not count towards this case.
    bridge.calls.clear();
    // The counter is shared by all TrackingANE objects and keeps growing from case to case, so
    // only the difference is compared.
    int made = TrackingANE::created;
    MyFileObject& store = MyFileObject::getLocal("nex8_tracking_string");
    Nex8Tracking t(101, w.server.host(), &store);
    ASSERT_TRUE(w.pumpUntil([&] { return t.finished(); }));
    EXPECT_EQ(store.data.intOf("isNotified"), 1);
    EXPECT_EQ(t.requestCount(), 1);
    EXPECT_EQ(TrackingANE::created - made, c.bridged ? 1 : 0);
    if (c.bridged)
      EXPECT_EQ(bridge.calls, (std::vector<std::string>{"initTracking:key-123", "sendOpenedApp", "endSession"}));
    else
      EXPECT_TRUE(bridge.calls.empty());
    std::string asked;
    // The loop keeps the last matching line. The check below compares only its beginning, which
    // leaves the value after xram= open.
    for (const std::string& l : w.server.log())
      if (l.rfind("GET /api_v1/check_tra_ver2.php", 0) == 0) asked = l;
    EXPECT_EQ(asked.rfind("GET /api_v1/check_tra_ver2.php?app_id=101&xram=", 0), 0u) << asked;
  }
}

// The request count is followed through the whole retry cycle: 1 after the first failure, still 1
// at 2.9 s, 2 at 3.1 s, and 4 once the object has finished. Giving up sets the same isNotified
// flag as a successful report, and that flag is what keeps the next launch silent.
TEST(Tracking, ThreeFailedAttemptsAbandonItForGood) {
  AdsWorld w([](dev::DevServer& s) { s.setNotFound(kTracking, true); });
  AsIOS ios;
  MyFileObject& store = MyFileObject::getLocal("nex8_tracking_string");
  {
    // Nobody listens on this port any more: every attempt fails at once.
    dev::DevServer gone;
    gone.start(0);
    // The address is taken while the server is still running, so it names a port that really was
    // in use before stop() closes it.
    std::string host = gone.host();
    gone.stop();
    Nex8Tracking t(101, host, &store);
    ASSERT_TRUE(w.pumpUntil([&] { return t.waiting(); }));
    EXPECT_EQ(t.requestCount(), 1);
    // The two waits of 2.9 s and 0.2 s bracket the 3 s mark, so a retry that comes too early fails
    // the first check and one that comes too late fails the second.
    w.seconds(2.9);
    EXPECT_EQ(t.requestCount(), 1);  // retries keep a 3 s rhythm
    w.seconds(0.2);
    EXPECT_EQ(t.requestCount(), 2);
    ASSERT_TRUE(w.pumpUntil([&] { return t.finished(); }));
    EXPECT_EQ(t.requestCount(), 4);  // the fourth attempt only gives up
  }
  EXPECT_EQ(store.data.intOf("isNotified"), 1);
  // The next launch asks nothing.
  Nex8Tracking again(101, w.server.host(), &store);
  // No frame has run since the constructor, so the stored flag alone must finish the object. The
  // 240 ticks that follow would expose a request that was merely delayed.
  EXPECT_TRUE(again.finished());
  w.tick(24 * 10);
  EXPECT_EQ(w.server.countPath(kTracking), 0u);
  EXPECT_EQ(again.requestCount(), 0);
}

TEST(Tracking, NothingHappensOffIOS) {
  AdsWorld w;
  MyFileObject& store = MyFileObject::getLocal("nex8_tracking_string");
  Nex8Tracking t(101, w.server.host(), &store);
  w.tick(24 * 5);
  EXPECT_TRUE(t.finished());
  // The key has to be absent altogether: finishing on another system must not be recorded as a
  // report already made.
  EXPECT_FALSE(store.data.contains("isNotified"));
  EXPECT_EQ(w.server.countPath(kTracking), 0u);
}

// Only production and development are recognised; another value, or none, gives an empty string.
// Text inside an XML comment does not count, whatever whitespace it holds, and blanks within the
// value are dropped, so " pro duc tion " reads as production.
TEST(Push, TheDescriptorNamesTheEnvironment) {
  struct Case {
    const char* xml;
    const char* env;
  } cases[] = {
      {"<key>aps-environment</key>\n  <string>production</string>", "production"},
      {"<string>development</string>", "development"},
      {"<!-- <string>production</string> -->\n<string>development</string>", "development"},
      {"<!--<string>production</string>-->", ""},
      {"<!--\t<string>\r\nproduction</string>\u3000-->", ""},
      {"<string> pro duc tion </string>", "production"},
      {"<string>staging</string>", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GtPushIOS::environmentOf(c.xml), c.env) << c.xml;
}

TEST(Push, TheShippedDescriptorIsProduction) {
  // This reads the descriptor in the source assets folder, with a limit of 64 KiB. A failed read
  // stops the test with the reader's own message instead of comparing an environment taken from no
  // data.
  rt::ReadResult r = rt::readRegularFile(std::string(QM_SOURCE_ASSETS) + "/app.xml", 64 * 1024);
  ASSERT_EQ(r.state, rt::ReadResult::State::Read) << r.message;
  EXPECT_EQ(GtPushIOS::environmentOf(r.bytes), "production");
}

TEST(Push, ATokenIsSentWithTheApplicationAndEnvironment) {
  AdsWorld w;
  // The descriptor is set before the push object is made, and its environment comes back as
  // apn_div=development in the request below.
  rt::Platform::current().setApplicationDescriptor("<string>development</string>");
  GtPushIOS push("qp-rilo", "1", w.server.host());
  std::vector<std::string> lines;
  auto old = rt::DebugLog::setSink([&](std::string_view l) { lines.emplace_back(l); });
  push._register();
  push._register();
  // The sink writes to the local vector by reference, so the old one is put back before that
  // vector goes out of scope.
  rt::DebugLog::setSink(old);
  EXPECT_EQ(lines, (std::vector<std::string>{"Remote Notifications not supported on this Platform !",
                                             "push: registration asked again within 60 seconds"}));
  // The blank in the token shows the encoding: "ab cd" has to arrive as ab%20cd.
  push.onToken("ab cd");
  ASSERT_TRUE(w.settle());
  std::vector<std::string> log = w.server.log();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "GET /APN/regist.php?registration_id=ab%20cd&app_id=qp-rilo&client_id=1&apn_div=development"),
            log.end());
  rt::Platform::current().setApplicationDescriptor("");
}

// With a server host the text ends on the game's page; without one it has no link at all (there is
// no page to point to).
TEST(Share, TheTextCarriesTheNameTheLineAndTheGamesPage) {
  // The line passed in already ends in "\r", and the link part begins with "\n", which together
  // make the "\r\n" in the first two texts. Without a domain the link part is left out whole, so
  // the text stops at the "\r".
  struct Case {
    const char* domain;
    const char* text;
  } cases[] = {
      {"example.test", "Quillmere\n甲「你好」\r\n游戏→http://example.test/qp-rilo"},
      {"127.0.0.1:8", "Quillmere\n甲「你好」\r\n游戏→http://127.0.0.1:8/qp-rilo"},
      {"", "Quillmere\n甲「你好」\r"},
  };
  for (const Case& c : cases) {
    MyTweet tw(c.domain, "Quillmere", "rilo");
    EXPECT_EQ(tw.shareText("甲「你好」\r"), c.text) << c.domain;
  }
}

TEST(Share, OnWindowsTheWebSharePageGetsTheTextPercentEncoded) {
  rt::DeviceFacts saved = rt::Platform::current().deviceFacts();
  rt::DeviceFacts f = saved;
  f.osName = "Windows 11";
  rt::Platform::current().setFacts(f);
  rt::NativeBridges::registerDesktopBridges();  // a native bridge exists, and is not used
  MyTweet tw("127.0.0.1:8", "Quillmere", "rilo");
  rt::Framebuffer picture(4, 4);
  tw._send_for_image("白「灯 & 雨」\r", picture);
  // The real facts return before the first ASSERT, which would leave the test early and let later
  // tests run as Windows.
  rt::Platform::current().setFacts(saved);
  const std::string& opened = rt::Platform::current().lastOpenedUrl();
  std::string prefix = "http://127.0.0.1:8/api_v1/tw_common.php?in_msg=";
  ASSERT_EQ(opened.rfind(prefix, 0), 0u) << opened;
  std::string encoded = opened.substr(prefix.size());
  // Decoding must give back the exact share text, including the "&" and the "\r". The next check
  // allows only unreserved characters and "%", so a raw "&" cannot cut the in_msg value short.
  EXPECT_EQ(rt::percentDecode(encoded), tw.shareText("白「灯 & 雨」\r"));
  EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
            std::string::npos);
  EXPECT_NE(encoded.find("%E7%99%BD"), std::string::npos);  // 白 from its UTF-8 bytes
}

TEST(Share, TheDesktopBridgeWritesThePictureAndCopiesTheText) {
  TempDir dir;
  rt::Platform::current().setPicturesDir(dir.path() + "/Pictures");
  rt::NativeBridges::registerDesktopBridges();
  MyTweet tw("", "Quillmere", "rilo");
  rt::Framebuffer picture(8, 6);
  picture.fill(0xFF336699);
  tw._send_for_image("line", picture);
  // The folder setting goes back before the checks, so a failing ASSERT cannot leave it pointing
  // into the temporary folder.
  rt::Platform::current().setPicturesDir("");
  EXPECT_EQ(rt::Platform::current().clipboardText(), tw.shareText("line"));
  std::vector<std::filesystem::path> files;
  // The test does not create Pictures itself, and directory_iterator throws if the folder is
  // missing.
  for (auto& e : std::filesystem::directory_iterator(dir.path() + "/Pictures")) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  rt::ReadResult png = rt::readRegularFile(files[0].string(), 1 << 20);
  ASSERT_EQ(png.state, rt::ReadResult::State::Read);
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(png.bytes.substr(1, 3), "PNG");
}

// The flag is stored only after a reply. With the path answering not found, install stays 0 and
// the restart asks again, for 2 requests in all; with a reply it becomes 1 and the count stays at
// 1.
TEST(Install, AReplyConfirmsItAndAFailureWaitsForTheNextLaunch) {
  for (bool up : {false, true}) {
    SCOPED_TRACE(up);
    AdsWorld w([&](dev::DevServer& s) {
      if (!up) s.setNotFound("/install/rilo_install.php", true);
    });
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.main->so->data.intOf("install"), up ? 1 : 0);
    EXPECT_EQ(w.server.countPath("/install/rilo_install.php"), 1u);
    std::string line;
    for (const std::string& l : w.server.log())
      if (l.rfind("GET /install/", 0) == 0) line = l;
    EXPECT_NE(line.find("&os=2"), std::string::npos) << line;
    // The server's count runs on across the restart, so the final numbers cover both launches.
    w.restart();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.server.countPath("/install/rilo_install.php"), up ? 1u : 2u);
  }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// The speak frame's share button, as a player taps it: the last logged line goes out with the
// game's page (here through the web share page, as on Windows).
TEST(Share, TheSpeakFramesButtonSharesTheLastLine) {
  AdsWorld w;
  w.untilStarted("TitleScene");
  // Name and line are logged separately; the frame joins them as 白「雨还在下。」 and adds "\r", which is
  // the text expected at the end.
  w.main->soManager->setSpeakLog("白", "雨还在下。");
  rt::DeviceFacts saved = rt::Platform::current().deviceFacts();
  rt::DeviceFacts f = saved;
  f.osName = "Windows 11";
  rt::Platform::current().setFacts(f);
  auto frame = rt::Library::current().create<SpeakFrame>("SpeakFrame");
  // The move hands the frame to the root, so from here on it is reached only through the returned
  // pointer.
  auto* shown = w.main->addChild(std::move(frame));  // above everything, the cover included
  shown->setVisible(true);
  rt::Point at;
  std::string why;
  // The tap goes through the stage at a point where the button can really be hit, so a covered
  // button fails the test with the reason in why.
  bool tapped = w.stage().findTapPoint(shown->child("back.tweetButton"), at, why);
  if (tapped) {
    w.stage().pointerDown(at.x, at.y);
    w.stage().pointerUp(at.x, at.y);
  }
  rt::Platform::current().setFacts(saved);
  ASSERT_TRUE(tapped) << why;
  std::string prefix = "http://" + w.server.host() + "/api_v1/tw_common.php?in_msg=";
  const std::string& opened = rt::Platform::current().lastOpenedUrl();
  ASSERT_EQ(opened.rfind(prefix, 0), 0u) << opened;
  EXPECT_EQ(rt::percentDecode(opened.substr(prefix.size())), w.main->myTW->shareText("白「雨还在下。」\r"));
}

}  // namespace
}  // namespace qm::test
