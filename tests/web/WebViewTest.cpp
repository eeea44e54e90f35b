// The web view against the development server on loopback: a banner page is laid out and drawn
// with its picture, reports its title and address, and a tapped link asks before it opens.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <set>

#include "runtime/headless/VirtualClock.h"
#include "runtime/net/HttpClient.h"
#include "runtime/render/Framebuffer.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/Runtime.h"
#include "runtime/web/WebView.h"
#include "tools/devserver/DevServer.h"

namespace {

struct WebWorld : ::testing::Test {
  void SetUp() override { ASSERT_GT(server.start(0), 0); }
  std::string url(const std::string& path) { return "http://" + server.host() + path; }
  // Ticks (with a little real time for the server) until `done` or 10 s.
  bool pumpUntil(const std::function<bool()>& done) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return false;
      runtime.tick();
      clock.advanceMs(1000.0 / 24);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Lets image requests land and their layouts end too: ticks until nothing is pending.
  bool settle() {
    return pumpUntil([&] {
      for (rt::DisplayObject* c : runtime.stage().children())
        if (auto* v = dynamic_cast<rt::WebView*>(c); v && v->layingOut()) return false;
      return runtime.http().pending() == 0;
    });
  }
  qm::dev::DevServer server;
  rt::VirtualClock clock;
  rt::Runtime runtime{clock};
};

TEST_F(WebWorld, DrawsABannerPageWithItsPicture) {
  auto* view = runtime.stage().addChild(std::make_unique<rt::WebView>());
  int completes = 0;
  view->onComplete = [&] { ++completes; };
  view->setViewPort({0, 860, 640, 100});
  ASSERT_TRUE(view->loadURL(url("/ad/rilo/rilo_fotter.php?app_id=101&v_no=1.0.0")));
  ASSERT_TRUE(pumpUntil([&] { return completes > 0; }));
  ASSERT_TRUE(settle());
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(view->title(), "Quillmere ad fotter");
  EXPECT_EQ(view->location(), url("/ad/rilo/rilo_fotter.php?app_id=101&v_no=1.0.0"));
  EXPECT_GE(view->pageHeight(), 100);

  rt::Framebuffer fb(640, 960);
  rt::Renderer renderer;
  renderer.render(runtime.stage(), fb, rt::Matrix{});
  std::filesystem::create_directories(QM_SHOT_DIR);
  ASSERT_TRUE(fb.writePng(std::string(QM_SHOT_DIR) + "/webview_fotter.png").ok());
  // Above the banner the stage is empty (black); inside it the picture's warm panel shows, with
  // its light frame: several distinct colours, none of them the white page background.
  EXPECT_EQ(fb.pixel(320, 400), 0xFF000000u);
  uint32_t inside = fb.pixel(320, 910);
  EXPECT_NE(inside, 0xFF000000u);
  EXPECT_NE(inside, 0xFFFFFFFFu);
  std::set<uint32_t> colours;
  for (int x = 0; x < 640; x += 7) colours.insert(fb.pixel(x, 900));
  EXPECT_GT(colours.size(), 5u);
}

// A banner reloads its page often: the picture it already has shows at once on the new page, even
// when the reload came before the picture did.
TEST_F(WebWorld, AReloadedPageKeepsItsPicture) {
  auto* view = runtime.stage().addChild(std::make_unique<rt::WebView>());
  int completes = 0;
  view->onComplete = [&] { ++completes; };
  view->setViewPort({0, 0, 640, 100});
  std::string page = url("/ad/rilo/rilo_fotter.php?app_id=101&v_no=1.0.0");
  auto centre = [&] {
    rt::Framebuffer fb(640, 100);
    rt::Renderer().render(runtime.stage(), fb, rt::Matrix{});
    return fb.pixel(320, 50);
  };
  ASSERT_TRUE(view->loadURL(page));
  ASSERT_TRUE(pumpUntil([&] { return completes == 1; }));
  uint32_t bare = centre();                      // before the picture came
  ASSERT_TRUE(view->loadURL(page + "&xram=2"));  // at once, the picture still on its way
  ASSERT_TRUE(settle());
  uint32_t withPicture = centre();
  EXPECT_NE(withPicture, bare);
  ASSERT_TRUE(view->loadURL(page + "&xram=3"));
  ASSERT_TRUE(pumpUntil([&] { return completes == 3; }));
  EXPECT_EQ(centre(), withPicture);
  EXPECT_EQ(server.countPath("/img/fotter_640x100_1.png"), 1u);
}

TEST_F(WebWorld, ReportsNotFoundTitlesAndErrors) {
  auto* view = runtime.stage().addChild(std::make_unique<rt::WebView>());
  int completes = 0;
  std::string error;
  view->onComplete = [&] { ++completes; };
  view->onError = [&](const std::string& e) { error = e; };
  view->setViewPort({0, 0, 600, 500});
  server.setNotFound("/app_cm/300x250_disp_ver2.php", true);
  ASSERT_TRUE(view->loadURL(url("/app_cm/300x250_disp_ver2.php?app_id=101&v_no=1.0.0")));
  ASSERT_TRUE(pumpUntil([&] { return completes > 0; }));
  EXPECT_EQ(view->title(), "404 Not Found");

  EXPECT_FALSE(view->loadURL("file:///etc/passwd"));
  int port = server.port();
  server.stop();
  ASSERT_TRUE(view->loadURL("http://127.0.0.1:" + std::to_string(port) + "/x"));
  ASSERT_TRUE(pumpUntil([&] { return !error.empty(); }));
  EXPECT_EQ(completes, 1);
}

TEST_F(WebWorld, ALinkTapAsksFirstAndCanBeCancelled) {
  auto* view = runtime.stage().addChild(std::make_unique<rt::WebView>());
  int completes = 0;
  std::vector<std::string> asked;
  bool cancel = true;
  view->onComplete = [&] { ++completes; };
  view->onLocationChanging = [&](const std::string& to, bool& c) {
    asked.push_back(to);
    c = cancel;
  };
  view->setViewPort({20, 200, 600, 500});
  std::string page = url("/ad/rilo/rilo_600_500.php?app_id=101&width=600&v_no=1.0.0");
  ASSERT_TRUE(view->loadURL(page));
  ASSERT_TRUE(pumpUntil([&] { return completes == 1; }));
  ASSERT_TRUE(settle());

  // Through the pointer path, as a player's tap on the picture.
  runtime.stage().pointerDown(300, 400);
  runtime.stage().pointerUp(300, 400);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], url("/landing/600_500"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(view->location(), page);  // cancelled: the page stays

  cancel = false;
  EXPECT_TRUE(view->clickAt(280, 200));
  ASSERT_TRUE(pumpUntil([&] { return completes == 2; }));
  EXPECT_EQ(view->location(), url("/landing/600_500"));
  EXPECT_EQ(view->title(), "Landing 600_500");
  // A tap beside every link asks nothing.
  EXPECT_FALSE(view->clickAt(5, 480));
  EXPECT_EQ(asked.size(), 2u);
}

}  // namespace
