// The baseline the pace benchmark compares with: the introduction's twenty delays of
// 200000 passes as a direct port would run them, every pass polling SDL's events
// and nothing ever sleeping. It shows a window as the program does, and prints one
// line per step and one for the whole: wall seconds, CPU seconds, peak RSS.
#include <SDL.h>
#include <time.h>

#include <cstdio>

#include "app/process_usage.h"

namespace {
double seconds(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "naive-delay: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w =
      SDL_CreateWindow("naive", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 672, 480, 0);
  if (!w) return 1;
  SDL_UpdateWindowSurface(w);
  const double wall0 = seconds(CLOCK_MONOTONIC), cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int step = 1; step <= 20; ++step) {
    const double s0 = seconds(CLOCK_MONOTONIC);
    for (float i = 1; i <= 200000; i += 1) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return 0;
      }
    }
    std::printf("step %d %.6f\n", step, seconds(CLOCK_MONOTONIC) - s0);
  }
  std::printf("total %.6f cpu %.6f rss_kb %ld\n", seconds(CLOCK_MONOTONIC) - wall0,
              seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0, rt::peak_rss_kb());
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
