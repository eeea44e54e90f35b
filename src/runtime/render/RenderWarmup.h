// Starts the costly first-use set-up of the drawing libraries on a worker thread at launch, while
// the window opens: the font configuration and the default face (fontconfig, FreeType, Cairo's
// font cache) and the SVG library. The first frame then finds them ready. It draws nothing and
// keeps nothing of its own; the destructor waits for the worker.
#pragma once

#include <thread>

namespace rt {

class RenderWarmup {
 public:
  RenderWarmup();
  ~RenderWarmup();
  RenderWarmup(const RenderWarmup&) = delete;
  RenderWarmup& operator=(const RenderWarmup&) = delete;

 private:
  std::thread worker_;
};

}  // namespace rt
