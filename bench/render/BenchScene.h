// A full-stage scene for the renderer's benchmark and sample pictures: a background, portraits,
// rows of icons, panels and buttons, ten text fields in Chinese with coloured names. Its art is
// generated into a folder at start-up, so the benchmark needs no asset files.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Stage.h"
#include "runtime/render/ArtLibrary.h"

namespace bench {

struct BenchScene {
  explicit BenchScene(const std::string& artDir);
  std::string artDir;
  rt::ArtLibrary art;
  std::unique_ptr<rt::Stage> stage;
  int objects = 0;  // display objects below the stage
};

// Writes the scene's SVG files into dir (created if missing).
void writeBenchArt(const std::string& dir);

// A paragraph of 200 characters of dialogue.
extern const char* const kParagraph;

}  // namespace bench
