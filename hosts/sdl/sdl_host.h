// The Linux window, on SDL2 (X11, or Wayland where that is the only display).
// Opened as large as the desktop's usable area holds in the screen's shape (whole
// multiples only on request, or the --scale asked for, said on the window where
// it does not fit), then kept with its frame on the usable area once the window
// manager tells the frame; fullscreen as the window manager grants it, else by
// covering the display itself. The program scales the picture to fill the window
// in the screen's shape (draw_window: sharp at sizes that are not whole
// multiples, reduced in a window smaller than the screen, black bars where the
// shapes differ, the window's notes) into the window's own surface, in whatever
// pixel format the display has (through Xlib on 256 colours, x11_canvas.h), and
// only the part that changed is sent: on machines without a GPU (and under Xvfb)
// a GL renderer costs tens of milliseconds of CPU a frame, this a fraction. Keys
// come from the keyboard, what a press types from its X event; a click or a tap
// on the picture is Enter. Sleeps wait on the display's connection and an
// absolute timer, so that an event or a signal that ends the program ends them at
// once.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/window_options.h"
#include "hosts/kit/window_host.h"
#include "hosts/sdl/held_keys.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/x11_canvas.h"

namespace rt {

class SdlHost : public WindowHost {
 public:
  explicit SdlHost(const WindowOptions& options)
      : WindowHost(options.font_folder), options_(options) {
    set_pace(options.pace);
  }
  ~SdlHost() override;

  void open(const std::string& title_utf8) override;
  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;
  int64_t now_ns() override;
  void wait_until_ns(int64_t t_ns) override;
  void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) override;
  void show_startup_failure(const std::string& caption_utf8, const std::string& text_utf8) override;

 private:
  // SDL's video on the display that the environment names; throws StartupError
  // where there is none.
  void start_video();
  // The window's size, place and limits on the desktop it opens on.
  void create_window(const std::string& title_utf8);
  // Keeps the window and its frame on the desktop's usable area, shrunk if need be.
  void fit_to_desktop();
  // Puts the window at (x, y), its frame of the given top and left sizes around it.
  void move_frame(int x, int y, int top, int left);
  // Draws the rectangle r of the last frame; a full redraw (bars too) when r is
  // the whole screen and `full` is set.
  void draw(Rect r, bool full);
  // One event of the window, its keys and presses through the controls.
  void handle_event(const SDL_Event& e);
  void pointer_at(const PointerInput& in);
  // Redraws after the window was exposed or resized.
  void handle_window_event(const SDL_WindowEvent& e);
  void toggle_fullscreen() override;
  bool fullscreen() const override { return fullscreen_; }
  void show_title(const std::string& title_utf8) override;
  void redraw() override { draw({0, 0, kScreenW, kScreenH}, true); }
  void wait_paused(int ms) override;
  SavedPicture save_picture(const uint8_t* frame) override;
  // The window's size as its system has it, asked again after a change.
  void refresh_real_size();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<X11Canvas> canvas_;  // where SDL gives no surface (256 colours)
  Scaler scaler_;                      // the screen into the window's pixels
  int display_fd_ = -2;        // the X connection a sleep waits on; -1: none; -2: not looked up
  int timer_fd_ = -1;          // the time a sleep ends
  bool window_shown_ = false;  // open() creates it hidden; the first present shows it
  HeldKeys held_;
  TypedKey typed_;  // what the X key press just before SDL's key event typed
  // Fullscreen as asked by the keys; `own_fullscreen_` when the host made it itself
  // (no window manager to grant it), with the window's place to come back to.
  bool fullscreen_ = false;
  bool own_fullscreen_ = false;
  SDL_Rect windowed_{};
  int real_w_ = 0, real_h_ = 0;  // 0: as SDL has it
  bool fitted_ = false;          // fitted with its frame known
  int fit_tries_ = 0;
  int64_t next_fit_ns_ = 0;  // when poll() looks for the frame again
  // A press this soon after the window took the focus is the one that gave it.
  static constexpr int64_t kFocusPressNs = 250'000'000;
  int64_t focus_gained_ns_ = -kFocusPressNs;
};

}  // namespace rt
