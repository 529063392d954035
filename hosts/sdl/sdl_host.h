// The window: SDL2, the screen integer-scaled with black bars, keys from the
// keyboard. The picture is scaled by the program into the window's own surface
// and only the part that changed is sent: on machines without a GPU (and under
// Xvfb) a GL renderer costs tens of milliseconds of CPU a frame, this a fraction.
#pragma once

#include <SDL.h>

#include <vector>

#include "runtime/host.h"
#include "runtime/key_rules.h"
#include "runtime/scaler.h"

namespace rt {

struct WindowOptions {
  int scale = 0;  // 0: the largest that fits the desktop
  bool fullscreen = false;
};

class SdlHost : public Host {
 public:
  explicit SdlHost(const WindowOptions& options) : options_(options) {}
  ~SdlHost() override;

  void open(const std::string& title_utf8) override;
  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;
  int64_t now_ns() override;
  void wait_until_ns(int64_t t_ns) override;
  void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) override;

 private:
  // Draws the rectangle r of the last frame; a full redraw (bars too) when r is
  // the whole screen and `full` is set.
  void draw(Rect r, bool full);
  // A press of a window key; the program never sees it.
  void window_key_pressed(WindowKey key);
  void toggle_fullscreen();
  void save_screenshot();
  // Stands still until Pause is pressed again or the window is closed; the window
  // keeps answering. Keys pressed meanwhile are dropped.
  void pause();
  // Redraws after the window was exposed or resized.
  void handle_window_event(const SDL_WindowEvent& e);

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  std::vector<uint8_t> shown_;  // the frame in the window
  std::vector<uint8_t> frame_;  // the frame to show
  std::string title_;
  bool quit_ = false;
  bool pause_requested_ = false;
  int display_fd_ = -2;        // the X connection a sleep waits on; -1: none; -2: not looked up
  int timer_fd_ = -1;          // the time a sleep ends
  bool window_shown_ = false;  // open() creates it hidden; the first present shows it
};

}  // namespace rt
