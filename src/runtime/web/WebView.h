// A web view over the stage: it loads an http(s) page through the runtime's web client, lays out
// its HTML and CSS (litehtml) at the view's width and draws it, with its images, into a picture in
// stage units. It reports completion, errors, the page title and the current address, and a tapped
// link first raises the cancellable "about to open another address" report. Hidden by moving it
// (y = -1000 keeps the page loaded). It runs no scripts, submits no forms and keeps no cookies.
// A page past any of its limits (PageCheck.h, the picture size, the layout's time budget) is a
// failed load: the error report names the limit, and the view shows nothing of it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Geometry.h"
#include "runtime/display/Sprite.h"

namespace rt {

class WebView : public Sprite {
 public:
  WebView();
  ~WebView() override;

  // Place and size in stage units; a new width lays the page out again.
  void setViewPort(const Rect& r);
  const Rect& viewPort() const { return viewPort_; }

  // Starts loading. False (and no report) for an address that is not http or https.
  bool loadURL(const std::string& url);
  // Stops a load in progress (no report follows); the page shown stays.
  void stop();

  const std::string& title() const { return title_; }
  const std::string& location() const { return location_; }
  bool loading() const;
  // True while a layout of the page runs or waits (a new page, a new size, a picture that came).
  bool layingOut() const;
  // The laid-out page's size (0 before a page is shown).
  int pageHeight() const;

  // Reports, delivered between frames.
  std::function<void()> onComplete;
  std::function<void(const std::string& message)> onError;
  // A tapped link: set cancel to keep the page; otherwise the view opens the address.
  std::function<void(const std::string& url, bool& cancel)> onLocationChanging;

  // Taps on a link as a player's would (tests and scripts): true when a link was there.
  bool clickAt(double localX, double localY);

  Rect contentBounds() const override { return {0, 0, viewPort_.width, viewPort_.height}; }
  bool hitTestContent(Point local) const override;
  std::string describe() const override { return "WebView"; }

  // Limits on what a page may cost.
  static constexpr size_t kMaxPageBytes = size_t(1) << 20;
  static constexpr size_t kMaxImageBytes = size_t(2) << 20;
  static constexpr int kMaxImages = 24;
  static constexpr double kTimeoutMs = 10000;
  // Wall time one layout of a page may take on its worker; past it the page is refused.
  static constexpr double kLayoutBudgetMs = 1500;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  Rect viewPort_;
  std::string title_, location_;
  friend struct Impl;
};

// Why a picture is refused from its header alone, before a pixel is decoded ("" when it may be
// decoded): not a PNG, no pixels, or a side over 4096.
std::string pngHeaderProblem(const std::string& bytes);

}  // namespace rt
