#include "runtime/sdl_host.h"

#include <time.h>

#include <algorithm>
#include <string>

#include "runtime/font.h"
#include "runtime/sdl_keys.h"

namespace rt {

namespace {
int fitting_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kScreenW, usable.h / kScreenH));
}
}  // namespace

SdlHost::~SdlHost() {
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlHost::open(const std::string& title_utf8) {
  // The runtime handles SIGINT and SIGTERM itself, as a request to end.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  // The window's surface is the system's own (shared memory on X11), not a GL
  // texture: no GPU is needed, and without one nothing is rasterised in software.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw StartupError(std::string("cannot open a window, no display (") + SDL_GetError() +
                       "); start it on a desktop, or under Xvfb from the package xvfb");

  const int scale = options_.scale > 0 ? options_.scale : fitting_scale();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title_utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenW * scale, kScreenH * scale, flags);
  if (!window_) throw StartupError(std::string("cannot open a window (") + SDL_GetError() + ")");
  shown_.assign(kScreenW * kScreenH, 0);
  frame_ = shown_;
  draw({0, 0, kScreenW, kScreenH}, true);
  // No input method may compose or swallow keys: they come from key presses alone.
  SDL_StopTextInput();
}

void SdlHost::present(const Screen& screen) {
  frame_.assign(screen.data(), screen.data() + kScreenW * kScreenH);
  draw(changed(shown_.data(), frame_.data()), false);
}

void SdlHost::draw(Rect r, bool full) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->format->BytesPerPixel != 4) return;
  const Placement p = place(surface->w, surface->h);
  std::array<uint32_t, 16> colours;
  for (size_t i = 0; i < colours.size(); ++i)
    colours[i] = SDL_MapRGB(surface->format, kPalette[i] >> 16 & 0xFF, kPalette[i] >> 8 & 0xFF,
                            kPalette[i] & 0xFF);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (full) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (!r.empty())
    scale_into(frame_.data(), r, p, colours, static_cast<uint32_t*>(surface->pixels), surface->w,
               surface->h, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  shown_ = frame_;
  if (full) {
    SDL_UpdateWindowSurface(window_);
  } else if (!r.empty()) {
    const SDL_Rect out{p.x + r.x * p.scale, p.y + r.y * p.scale, r.w * p.scale, r.h * p.scale};
    SDL_UpdateWindowSurfaceRects(window_, &out, 1);
  }
}

bool SdlHost::poll(KeyQueue& keys) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;  // each press is read once
        const int code = map_key(e.key.keysym.sym, e.key.keysym.mod);
        if (code >= 0) keys.push(static_cast<uint8_t>(code));
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          draw({0, 0, kScreenW, kScreenH}, true);
        break;
      default:
        break;
    }
  }
  return !quit_;
}

int64_t SdlHost::now_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void SdlHost::wait_until_ns(int64_t t_ns) {
  // Wait on the event queue, so that a key ends the sleep at once; its timeout has
  // whole milliseconds, so the last part is slept on the clock.
  const int64_t ms = (t_ns - now_ns()) / 1000000;
  if (ms >= 1 && SDL_WaitEventTimeout(nullptr, static_cast<int>(ms))) return;
  const timespec ts{static_cast<time_t>(t_ns / 1000000000), static_cast<long>(t_ns % 1000000000)};
  // A signal cuts the sleep short; the pass clock then sees it at once.
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
}

void SdlHost::show_fatal(const std::string& caption_utf8, const std::string& text_utf8) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption_utf8.c_str(), text_utf8.c_str(), window_);
}

}  // namespace rt
