// The idle floor: a 640 x 960 SDL window with an audio device playing silence, woken 24 times a
// second like a frame loop, presenting nothing. What the game costs while it waits is compared with
// this, measured the same way in the same run (bench/figures.sh). Runs until closed or SIGTERM.
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Quillmere bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                        960, SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = [](void*, Uint8* out, int bytes) { std::memset(out, 0, size_t(bytes)); };
  SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio) SDL_PauseAudioDevice(audio, 0);
  for (;;) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 1000 / 24)) continue;
    if (e.type == SDL_QUIT) break;
  }
  if (audio) SDL_CloseAudioDevice(audio);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
