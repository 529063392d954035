// The Windows window, on the Win32 API alone. Opened centred on its monitor, as
// large as the work area holds (or at the --scale asked for, said on the window
// where it does not fit), its frame counted at the monitor's pixel density and
// resized as the system offers on a monitor of another; fullscreen borderless
// over the monitor. Its pixels are drawn as the Linux window's are (draw_window:
// the picture as large as the window holds in the screen's shape, whole multiples
// only on request, black bars, the window's notes) into a 32-bit bitmap of the
// window's size, and only the part that changed is copied to the window. Keys
// come from the start-up's keyboard hook and a click on the picture is Enter;
// the messages are dispatched on a fiber of their own (message_fiber.h); sleeps
// wait on a high-resolution timer in MsgWaitForMultipleObjectsEx, so that a key
// or a window message ends them at once. The display is kept awake while the
// window is open.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/window_options.h"
#include "hosts/kit/window_host.h"
#include "hosts/win32/message_fiber.h"

namespace rt {

// The main window's class and the keyboard hook, which the start-up registers
// and installs.
extern const wchar_t kWindowClass[];
LRESULT CALLBACK main_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM wparam, LPARAM lparam);

class Win32Host : public WindowHost {
 public:
  explicit Win32Host(const WindowOptions& options)
      : WindowHost(options.font_folder), options_(options) {
    set_pace(options.pace);
  }
  ~Win32Host() override;

  void open(const std::string& title_utf8) override;
  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;
  int64_t now_ns() override;
  void wait_until_ns(int64_t t_ns) override;
  void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) override;

  // A keystroke that the keyboard hook sees. Returns whether the host takes it, a
  // press while the window has the focus (the window procedure then never sees
  // it); keys with Ctrl or Alt that are not window keys stay with the system, so
  // that Alt+F4 still closes the window.
  bool keystroke(WPARAM wparam, LPARAM lparam);

  LRESULT handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  // Shows a box with one plain sentence and ends the start-up with it.
  [[noreturn]] void fail(const std::string& sentence);
  // Draws the screen rectangle r of the shown frame; a full redraw (bars and note
  // too) when `full` is set or the window's size changed.
  void draw(Rect r, bool full);
  void free_canvas();
  // The presses the hook kept since the last look, through the key rules.
  void take_keys();
  void toggle_fullscreen() override;
  bool fullscreen() const override { return fullscreen_; }
  // Sets the window over monitor_, the fullscreen place.
  void cover_monitor();
  void show_title(const std::string& title_utf8) override;
  void redraw() override { draw({0, 0, kScreenW, kScreenH}, true); }
  void wait_paused(int ms) override;
  SavedPicture save_picture(const uint8_t* frame) override;

  WindowOptions options_;
  HWND hwnd_ = nullptr;
  HANDLE timer_ = nullptr;
  bool com_ = false;
  int64_t qpc_hz_ = 1;
  // Presses since the last poll; a click is one too (with where and when it was,
  // and whether it gave the window the focus).
  struct Pending {
    KeyEvent key;
    bool click = false;
    int x = 0, y = 0;
    bool focus = false;
    int64_t t_ns = 0;
  };
  bool focus_click_ = false;  // the next press is the one that activates the window
  std::vector<Pending> pending_;
  bool visible_ = false;        // shown since the first present
  bool woke_by_timer_ = false;  // the last sleep ended on time, not by a message
  bool fullscreen_ = false;
  WINDOWPLACEMENT windowed_{};  // where the window was before fullscreen
  RECT monitor_{};              // the monitor the fullscreen window covers
  int refits_ = 0;              // times the fullscreen size was asked for again
  HBITMAP canvas_ = nullptr;    // the window's pixels
  HDC canvas_dc_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  uint8_t* canvas_bits_ = nullptr;
  int canvas_w_ = 0, canvas_h_ = 0;
  Scaler scaler_;  // the screen into the canvas
  MessageFiber messages_{quit_};
};

}  // namespace rt
