// The Windows host, on the Win32 API alone: a window whose class has the stock
// black brush, the window's pixels drawn by the runtime as the Linux window's are
// (a whole scale with black bars, or reduced, with the window's notes) into a
// bitmap of the window's size, only the part that changed copied to the window;
// keys from the start-up's keyboard hook,
// sleeps in MsgWaitForMultipleObjectsEx so that a key or a window message ends
// them at once.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/host.h"
#include "runtime/key_rules.h"
#include "runtime/scaler.h"
#include "runtime/window_note.h"

namespace rt {

struct WindowOptions {
  int scale = 0;  // 0: the largest that fits the desktop
  bool fullscreen = false;
};

// The main window's class and the keyboard hook, which the start-up registers
// and installs.
extern const wchar_t kWindowClass[];
LRESULT CALLBACK main_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM wparam, LPARAM lparam);

class Win32Host : public Host {
 public:
  explicit Win32Host(const WindowOptions& options) : options_(options) {}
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
  // Dispatches the window's pending messages.
  void pump();
  // Draws the screen rectangle r of the shown frame; a full redraw (bars and note
  // too) when `full` is set or the window's size changed.
  void draw(Rect r, bool full);
  void free_canvas();
  // Takes a note away once its moment is over.
  void expire_notes();
  void act(WindowKey key);
  void toggle_fullscreen();
  // Sets the window over monitor_, the fullscreen place.
  void cover_monitor();
  void save_screenshot();
  // Stands still until Pause is pressed again or the window is closed; the window
  // keeps answering, the window keys keep working, other keys are dropped.
  void pause();

  WindowOptions options_;
  HWND hwnd_ = nullptr;
  HANDLE timer_ = nullptr;
  bool com_ = false;
  int64_t qpc_hz_ = 1;
  std::wstring title_;
  std::vector<uint8_t> shown_;     // the frame in the window
  std::vector<KeyEvent> pending_;  // presses since the last poll
  bool visible_ = false;           // shown since the first present
  bool quit_ = false;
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
  std::unique_ptr<Font> font_;  // for the notes, loaded when first needed
  WindowNotes notes_;
};

}  // namespace rt
