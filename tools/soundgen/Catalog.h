// Every sound asset of the game by name, each with the recipe that renders it: the music pieces
// (Music.cpp) and the effects (Effects.cpp). Names are the asset names the game's registry loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace sg {

struct AssetDef {
  std::string name;
  bool music;
  std::function<Buffer()> render;
};

std::vector<AssetDef> musicAssets();
std::vector<AssetDef> effectAssets();
std::vector<AssetDef> allAssets();

}  // namespace sg
