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
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlHost::open(const std::string& title_utf8) {
  // The runtime handles SIGINT and SIGTERM itself, as a request to end.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour: sharp pixels
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw StartupError(std::string("cannot open a window, no display (") + SDL_GetError() +
                       "); start it on a desktop, or under Xvfb from the package xvfb");

  const int scale = options_.scale > 0 ? options_.scale : fitting_scale();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title_utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenW * scale, kScreenH * scale, flags);
  if (!window_) throw StartupError(std::string("cannot open a window (") + SDL_GetError() + ")");
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_)
    throw StartupError(std::string("cannot draw in the window (") + SDL_GetError() + ")");
  SDL_RenderSetLogicalSize(renderer_, kScreenW, kScreenH);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenW, kScreenH);
  if (!texture_)
    throw StartupError(std::string("cannot draw in the window (") + SDL_GetError() + ")");
  argb_.assign(kScreenW * kScreenH, 0xFF000000u);
  // No input method may compose or swallow keys: they come from key presses alone.
  SDL_StopTextInput();
}

void SdlHost::present(const Screen& screen) {
  const uint8_t* px = screen.data();
  for (size_t i = 0; i < argb_.size(); ++i)
    argb_[i] = 0xFF000000u | kPalette[px[i]];
  SDL_UpdateTexture(texture_, nullptr, argb_.data(), kScreenW * 4);
  render();
}

void SdlHost::render() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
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
          render();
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
