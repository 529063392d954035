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

#include "hosts/linux/saved_picture.h"
#include "hosts/sdl/message_box.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/x11_canvas.h"
#include "hosts/sdl/x11_errors.h"
#include "hosts/sdl/x11_keys.h"
#include "hosts/sdl/x11_window.h"
#include "locale/catalogue.h"

namespace rt {

namespace {

// For a teacher, what to do; for whoever runs it without a desktop, the cause in
// the library's words and the way round it.
std::string no_display(const std::string& why) {
  return say(Msg::kNoDisplay) + "\n" + say(Msg::kNoDisplayDetail, {why});
}

uint32_t map_rgb(const void* format, uint32_t rgb) {
  return SDL_MapRGB(static_cast<const SDL_PixelFormat*>(format), rgb >> 16 & 0xFF, rgb >> 8 & 0xFF,
                    rgb & 0xFF);
}

SDL_Rect usable_bounds(int display) {
  SDL_Rect r{0, 0, kScreenW, kScreenH};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0) SDL_GetDisplayBounds(display, &r);
  return r;
}

}  // namespace

SdlHost::~SdlHost() {
  x_errors_ending();
  if (timer_fd_ >= 0) close(timer_fd_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlHost::start_video() {
  // The runtime handles SIGINT, SIGTERM and SIGHUP itself, as a request to end.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  // The window's surface is the system's own (shared memory on X11), not a GL
  // texture: no GPU is needed, and without one nothing is rasterised in software.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Without a display SDL would pick a driver that draws nowhere: say so instead.
  const bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  const char* x_display = std::getenv("DISPLAY");
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  if (x_display && !*x_display) x_display = nullptr;
  if (wayland_display && !*wayland_display) wayland_display = nullptr;
  if (!driver_chosen && !x_display && !wayland_display)
    throw StartupError(no_display(say(Msg::kNoDisplayVariables)));
  // Only the drivers that the environment names: a driver tried without its
  // display (Wayland's library) writes its own complaint to stderr.
  if (!driver_chosen) {
    std::string drivers = x_display ? "x11" : "";
    if (wayland_display) drivers += drivers.empty() ? "wayland" : ",wayland";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  // Before SDL's video starts: SDL keeps the handler it finds and puts it back when
  // it closes the display, which is when the end's own errors are read.
  watch_x_errors();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (!driver_chosen && x_display)
      throw StartupError(say(Msg::kDisplayRefused, {x_display}) + "\n" +
                         say(Msg::kNoDisplayDetail, {SDL_GetError()}));
    throw StartupError(no_display(SDL_GetError()));
  }
}

void SdlHost::open(const std::string& title_utf8) {
  start_video();
  create_window(title_utf8);
  // A double click is the desktop's, where it says (500 ms otherwise).
  PressLimits limits;
  if (const int ms = x11_double_click_ms(window_)) limits.double_ns = int64_t{ms} * 1'000'000;
  set_press_limits(limits);
  // SDL draws on 15, 16, 24 and 32 bits a pixel. A display of 256 colours gets no
  // surface from it, or an indexed one whose colours would have to be set in the X
  // colour map as well: Xlib draws there instead.
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  const bool has_surface = surface && !SDL_ISPIXELFORMAT_INDEXED(surface->format->format);
  const std::string error = has_surface ? "" : SDL_GetError();
  if (!has_surface) canvas_ = X11Canvas::open(window_);
  if (!has_surface && !canvas_) {
    const int depth = x11_depth(window_);
    throw StartupError(
        (depth > 0 ? say(Msg::kCannotDrawDepth, {std::to_string(depth)}) : say(Msg::kCannotDraw)) +
        "\n" + say(Msg::kNoDisplayDetail, {error}));
  }
  if (options_.fullscreen) toggle_fullscreen();
  refresh_real_size();
  redraw();
  // No input method may compose or swallow keys: they come from key presses alone,
  // and what a press types from its X event (x11_keys.h).
  SDL_StopTextInput();
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void SdlHost::create_window(const std::string& title_utf8) {
  const SDL_Rect usable = usable_bounds(0);
  const int fits = std::min(usable.w / kScreenW, usable.h / kScreenH);
  int scale = options_.scale > 0 ? options_.scale : std::max(1, fits);
  const bool too_large = options_.scale > fits && options_.scale > 0;
  if (too_large) {
    scale = std::max(1, fits);
    const std::string asked = std::to_string(options_.scale), w = std::to_string(usable.w),
                      h = std::to_string(usable.h);
    tell(options_.integer && fits >= 1
             ? say(Msg::kScaleDoesNotFit, {asked, w, h, std::to_string(scale)})
             : say(Msg::kScaleReduced, {asked, w, h}));
  }
  int w = kScreenW * scale, h = kScreenH * scale;
  if (fits < 1 || (!options_.integer && (options_.scale == 0 || too_large))) {
    // The largest picture of the screen's shape that fits the desktop (a desktop
    // smaller than the screen included, or a scale asked for that does not fit);
    // whole multiples only when asked.
    const Placement p = place(usable.w, usable.h);
    w = p.w;
    h = p.h;
  }
  window_ = SDL_CreateWindow(title_utf8.c_str(), usable.x + (usable.w - w) / 2,
                             usable.y + (usable.h - h) / 2, w, h,
                             // shown with the program's first picture (present)
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) throw StartupError(say(Msg::kCannotOpenWindow, {SDL_GetError()}));
  set_window_title(title_utf8);
  SDL_SetWindowMinimumSize(window_, std::min(kMinW, usable.w), std::min(kMinH, usable.h));
  fit_to_desktop();
}

void SdlHost::fit_to_desktop() {
  // The frame a window manager adds is known once it manages the window, some time
  // after it is shown: until then the window counts as frameless.
  int top = 0, left = 0, bottom = 0, right = 0;
  // A window manager that never says gives up after a few tries: a window the user
  // moves later is theirs to place.
  fitted_ = x11_frame(window_, top, left, bottom, right) || !x11_window_manager_runs(window_) ||
            ++fit_tries_ >= 20;
  const SDL_Rect usable = usable_bounds(std::max(0, SDL_GetWindowDisplayIndex(window_)));
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w + left + right > usable.w || h + top + bottom > usable.h) {
    // Where the frame would stand off the usable area the window shrinks into it:
    // to the largest picture that fits (of a whole scale when only those are shown).
    const Placement p = place(usable.w - left - right, usable.h - top - bottom, options_.integer);
    w = std::max(p.w, std::min(kMinW, usable.w));
    h = std::max(p.h, std::min(kMinH, usable.h));
    SDL_SetWindowSize(window_, w, h);
  }
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  const int fx =
      std::clamp(x, usable.x + left, std::max(usable.x + left, usable.x + usable.w - right - w));
  const int fy =
      std::clamp(y, usable.y + top, std::max(usable.y + top, usable.y + usable.h - bottom - h));
  if (fx != x || fy != y) move_frame(fx, fy, top, left);
}

void SdlHost::move_frame(int x, int y, int top, int left) {
  if (!x11_move_frame(window_, x - left, y - top)) SDL_SetWindowPosition(window_, x, y);
}

void SdlHost::show_title(const std::string& title_utf8) {
  SDL_SetWindowTitle(window_, title_utf8.c_str());
  x11_set_legacy_title(window_, title_utf8);
}

void SdlHost::present(const Screen& screen) {
  const Rect r = take_frame(screen);
  if (!window_shown_) {
    // The first picture: the window appears with it, not black before it. (Not the
    // HIDDEN flag: SDL sets that on a minimised window too.)
    window_shown_ = true;
    SDL_ShowWindow(window_);
    redraw();
    return;
  }
  draw(r, false);
}

void SdlHost::refresh_real_size() {
  if (!x11_window_size(window_, real_w_, real_h_)) real_w_ = real_h_ = 0;
}

void SdlHost::draw(Rect r, bool full) {
  // SDL reports a size it asked for, which may come before the change itself: a
  // full redraw (exposed, resized) asks the window system again.
  if (full) refresh_real_size();
  Target target;
  Colours colours;
  SDL_Surface* surface = nullptr;
  if (canvas_) {
    if (!canvas_->target(real_w_, real_h_, target)) return;
    colours = canvas_->colours();
  } else {
    surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // The picture is placed in the window as it really is, which under a bare X
    // server is not always the size SDL asked for.
    const int w = real_w_ > 0 ? std::min(surface->w, real_w_) : surface->w;
    const int h = real_h_ > 0 ? std::min(surface->h, real_h_) : surface->h;
    for (size_t i = 0; i < colours.palette.size(); ++i)
      colours.palette[i] = map_rgb(surface->format, kPalette[i]);
    colours.map = map_rgb;
    colours.format = surface->format;
    const SDL_PixelFormat* f = surface->format;
    const auto byte_mask = [](Uint32 m) {
      return m == 0xFFu || m == 0xFF00u || m == 0xFF0000u || m == 0xFF000000u;
    };
    colours.packed =
        f->BytesPerPixel == 4 && byte_mask(f->Rmask) && byte_mask(f->Gmask) && byte_mask(f->Bmask);
    target = {static_cast<uint8_t*>(surface->pixels), w, h, surface->pitch,
              surface->format->BytesPerPixel};
  }
  if (surface && SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (full && surface) SDL_FillRect(surface, nullptr, colours.palette[0]);
  if (full && !surface)
    for (int y = 0; y < target.h; ++y)
      std::memset(target.pixels + static_cast<ptrdiff_t>(y) * target.pitch,
                  static_cast<int>(colours.palette[0]), static_cast<size_t>(target.w));
  const Rect out =
      draw_window(scaler_, shown(), r, full, note(), colours, target, options_.integer);
  if (surface && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (out.empty()) return;
  if (canvas_) {
    canvas_->put(out);
  } else if (full) {
    SDL_UpdateWindowSurface(window_);
  } else {
    const SDL_Rect rect{out.x, out.y, out.w, out.h};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
}

bool SdlHost::poll(KeyQueue& keys) {
  if (const char* error = x_error_seen()) throw HostLost(error);
  // The window is shown with the program's first picture, and a window manager
  // tells its frame some time later, with no event of the window's own to say so:
  // look again now and then until it has.
  if (window_shown_ && !fitted_ && !fullscreen_) {
    const int64_t now = now_ns();
    if (now >= next_fit_ns_) {
      next_fit_ns_ = now + 50 * 1000000;
      fit_to_desktop();
    }
  }
  SDL_Event e;
  while (!quit_ && SDL_PollEvent(&e))
    handle_event(e);
  // Also where a step's picture has been shown: paused again, with no event to ask.
  take_controls(keys);
  expire_notes();
  return !quit_;
}

void SdlHost::handle_event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_SYSWMEVENT:
      // An X key press comes just before SDL's own event of it.
      if (!x11_typed_key(*e.syswm.msg, typed_)) typed_ = {};
      break;
    case SDL_KEYDOWN: {
      KeyEvent k = key_event(e.key, typed_);
      typed_ = {};
      k.repeat = held_.press(e.key.keysym.scancode, k.repeat, now_ns());
      key(k);
      break;
    }
    case SDL_KEYUP:
      held_.release(e.key.keysym.scancode);
      break;
    case SDL_MOUSEBUTTONDOWN:
      held_.other_event();
      // A finger's own events tell its gesture; SDL's mouse made of it would not.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        PointerInput in;
        in.t_ns = now_ns();
        in.x = e.button.x;
        in.y = e.button.y;
        // The press that brings the focus (the window manager passes it on, just
        // before or just after it says the focus came).
        in.focus = SDL_GetKeyboardFocus() != window_ || in.t_ns - focus_gained_ns_ < kFocusPressNs;
        pointer_at(in);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      held_.other_event();
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      PointerInput in;
      in.type = e.type == SDL_FINGERDOWN ? PointerInput::kDown
                : e.type == SDL_FINGERUP ? PointerInput::kUp
                                         : PointerInput::kMove;
      in.id = static_cast<int>(e.tfinger.fingerId);
      in.touch = true;
      in.t_ns = now_ns();
      in.x = static_cast<int>(e.tfinger.x * static_cast<float>(w));
      in.y = static_cast<int>(e.tfinger.y * static_cast<float>(h));
      in.focus = SDL_GetKeyboardFocus() != window_ || in.t_ns - focus_gained_ns_ < kFocusPressNs;
      pointer_at(in);
      break;
    }
    case SDL_WINDOWEVENT:
      handle_window_event(e.window);
      break;
    default:
      held_.other_event();
      break;
  }
}

void SdlHost::handle_window_event(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    held_.focus_lost();
  } else if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    focus_gained_ns_ = now_ns();
    held_.focus_gained(now_ns(), [this](int key) {
      return x11_key_down(window_, static_cast<SDL_Scancode>(key));
    });
  } else {
    held_.other_event();
  }
  if (!fitted_ && !fullscreen_ &&
      (e.event == SDL_WINDOWEVENT_SHOWN || e.event == SDL_WINDOWEVENT_EXPOSED ||
       e.event == SDL_WINDOWEVENT_MOVED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    fit_to_desktop();
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) refresh_real_size();
  if (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw();
}

void SdlHost::toggle_fullscreen() {
  if (!fullscreen_) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    fullscreen_ = true;
    own_fullscreen_ = !x11_wm_grants_fullscreen(window_);
    if (own_fullscreen_) {
      // Nobody to grant it: cover the display with the window itself.
      SDL_Rect display{0, 0, 0, 0};
      SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
      SDL_RaiseWindow(window_);
    } else {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  } else {
    fullscreen_ = false;
    if (own_fullscreen_) {
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      // A window manager that came meanwhile puts a frame around it.
      int top = 0, left = 0, bottom = 0, right = 0;
      x11_frame(window_, top, left, bottom, right);
      move_frame(windowed_.x, windowed_.y, top, left);
    } else {
      // The window manager puts the window back where it was; its size is asked
      // for again, in case the window manager kept the fullscreen one.
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    }
    own_fullscreen_ = false;
  }
  refresh_real_size();
  redraw();
}

SavedPicture SdlHost::save_picture(const uint8_t* frame) {
  return save_picture_in(".", pictures_folder, frame);
}

void SdlHost::pointer_at(const PointerInput& in) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  pointer(in, w, h, options_.integer);
}

void SdlHost::wait_paused(int ms) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms)) handle_event(e);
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
  if (keys_due()) return;  // the next poll hands them over: no reason to wait
  // A saved picture's name goes on time, also in a long wait for a key.
  t_ns = wake_for_notes(t_ns);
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
  std::string text = text_utf8;
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  show_message_box(caption_utf8, text, options_.font_folder, window_);
}

void SdlHost::show_startup_failure(const std::string& caption_utf8, const std::string& text_utf8) {
  // A failure before the window (the fonts are read first) has no display yet: one
  // is opened for the box where there is one, and where there is none, stderr has
  // said it all.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    try {
      start_video();
    } catch (const StartupError&) {
      return;
    }
  }
  show_message_box(caption_utf8, text_utf8, options_.font_folder, window_);
}

}  // namespace rt
