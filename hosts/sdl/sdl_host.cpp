#include "hosts/sdl/sdl_host.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <signal.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/linux/png.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/x11_errors.h"
#include "runtime/messages.h"

namespace rt {

namespace {
int fitting_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kScreenW, usable.h / kScreenH));
}
}  // namespace

SdlHost::~SdlHost() {
  x_errors_ending();
  if (timer_fd_ >= 0) close(timer_fd_);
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
  const std::string no_display =
      "cannot open a window, no display; start it on a desktop, or under Xvfb from the "
      "package xvfb";
  // Without a display SDL would pick a driver that draws nowhere: say so instead.
  const bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driver_chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    throw StartupError(no_display + " (DISPLAY is not set)");
  // Only drivers that show a window; unless the user chose one.
  if (!driver_chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  // Before SDL's video starts: SDL keeps the handler it finds and puts it back when
  // it closes the display, which is when the end's own errors are read.
  watch_x_errors();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw StartupError(no_display + " (" + SDL_GetError() + ")");

  title_ = title_utf8;
  const int scale = options_.scale > 0 ? options_.scale : fitting_scale();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= SDL_WINDOW_HIDDEN;  // shown with the program's first picture (present)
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
  if (!window_shown_) {
    // The first picture: the window appears with it, not black before it. (Not the
    // HIDDEN flag: SDL sets that on a minimised window too.)
    window_shown_ = true;
    SDL_ShowWindow(window_);
    draw({0, 0, kScreenW, kScreenH}, true);
    return;
  }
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
  if (const char* error = x_error_seen()) throw HostLost(error);
  SDL_Event e;
  while (!quit_ && SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_KEYDOWN:
        window_key_pressed(key_press(key_event(e.key), keys));
        break;
      case SDL_WINDOWEVENT:
        handle_window_event(e.window);
        break;
      default:
        break;
    }
    if (pause_requested_) {
      pause_requested_ = false;
      pause();
    }
  }
  return !quit_;
}

void SdlHost::handle_window_event(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED)
    draw({0, 0, kScreenW, kScreenH}, true);
}

void SdlHost::window_key_pressed(WindowKey key) {
  switch (key) {
    case WindowKey::kFullscreen:
      toggle_fullscreen();
      break;
    case WindowKey::kScreenshot:
      save_screenshot();
      break;
    case WindowKey::kPause:
      pause_requested_ = true;
      break;
    case WindowKey::kNone:
      break;
  }
}

void SdlHost::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  draw({0, 0, kScreenW, kScreenH}, true);
}

void SdlHost::save_screenshot() {
  const std::string path = write_numbered_png(".", "similar-figures", shown_.data());
  if (path.empty())
    std::fprintf(stderr, "similar-figures: cannot save the screen in this folder: %s\n",
                 std::strerror(errno));
  else
    std::printf("similar-figures: saved %s\n", path.c_str() + 2);
  std::fflush(stdout);
}

void SdlHost::pause() {
  SDL_SetWindowTitle(window_, paused_title(title_).c_str());
  while (!quit_ && !quit_signalled()) {
    SDL_Event e;
    // Not an endless wait: a signal must still end the program.
    if (!SDL_WaitEventTimeout(&e, 100)) continue;
    if (e.type == SDL_QUIT) {
      quit_ = true;
    } else if (e.type == SDL_KEYDOWN) {
      const WindowKey wk = key_action(key_event(e.key)).window;
      if (wk == WindowKey::kPause) break;
      if (wk != WindowKey::kNone) window_key_pressed(wk);
    } else if (e.type == SDL_WINDOWEVENT) {
      handle_window_event(e.window);
    }
  }
  pause_requested_ = false;
  SDL_SetWindowTitle(window_, title_.c_str());
}

int64_t SdlHost::now_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

namespace {
// The display's connection, when SDL talks to an X server: a sleep waits on it.
int display_fd(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}
}  // namespace

void SdlHost::wait_until_ns(int64_t t_ns) {
  // Whatever the display has sent is read first; an event waiting ends the sleep.
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  if (display_fd_ == -2) display_fd_ = display_fd(window_);
  const int fd = display_fd_;
  if (fd < 0) {
    // No connection to wait on: SDL's own wait, in whole milliseconds, then the rest
    // on the clock.
    const int64_t ms = (t_ns - now_ns()) / 1000000;
    if (ms >= 1 && SDL_WaitEventTimeout(nullptr, static_cast<int>(ms))) return;
    const timespec ts{static_cast<time_t>(t_ns / 1000000000), static_cast<long>(t_ns % 1000000000)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
    return;
  }
  // Sleep until the display sends something, the time comes, or a signal that ends
  // the program arrives: those signals are let through only inside ppoll, so one
  // that comes just before the sleep ends it too.
  sigset_t ending, old;
  sigemptyset(&ending);
  for (int sig : {SIGINT, SIGTERM, SIGHUP})
    sigaddset(&ending, sig);
  pthread_sigmask(SIG_BLOCK, &ending, &old);
  // The time is an absolute one on a timer, not ppoll's own timeout: a process
  // stopped and continued (SIGSTOP, a suspended machine) restarts ppoll with the
  // time that was left when it stopped, and would sleep that long again.
  if (timer_fd_ < 0) timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  const itimerspec at{
      {0, 0}, {static_cast<time_t>(t_ns / 1000000000), static_cast<long>(t_ns % 1000000000)}};
  if (!quit_signalled() && t_ns > now_ns() && timer_fd_ >= 0 &&
      timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &at, nullptr) == 0) {
    pollfd p[2] = {{fd, POLLIN, 0}, {timer_fd_, POLLIN, 0}};
    ppoll(p, 2, nullptr, &old);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void SdlHost::show_fatal(const std::string& caption_utf8, const std::string& text_utf8) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption_utf8.c_str(), text_utf8.c_str(), window_);
}

}  // namespace rt
