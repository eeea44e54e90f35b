// soundgen: renders the game's music and effects and writes them as Ogg Vorbis files.
//   soundgen OUTDIR NAME...   writes OUTDIR/NAME.ogg for each name
//   soundgen --list           prints every asset name
// Output depends only on this program: every recipe has a fixed seed.
#include <cstdio>
#include <cstring>
#include <string>

#include "Catalog.h"
#include "OggWriter.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const sg::AssetDef& a : sg::allAssets()) std::printf("%s\n", a.name.c_str());
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: soundgen OUTDIR NAME... | soundgen --list\n");
    return 2;
  }
  std::string dir = argv[1];
  auto assets = sg::allAssets();
  for (int i = 2; i < argc; ++i) {
    const sg::AssetDef* def = nullptr;
    for (const auto& a : assets)
      if (a.name == argv[i]) def = &a;
    if (!def) {
      std::fprintf(stderr, "soundgen: no asset named %s\n", argv[i]);
      return 1;
    }
    sg::Buffer buf = def->render();
    std::string error;
    uint32_t serial = 0x51u;  // from the name alone, so a file never depends on the command line
    for (char ch : def->name) serial = serial * 31u + uint32_t(ch);
    if (!sg::writeOgg(dir + "/" + def->name + ".ogg", buf, def->music ? 0.3f : 0.4f, serial, &error)) {
      std::fprintf(stderr, "soundgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
