// What every window host does alike, written once: the window keys (fullscreen,
// screenshot, pause), the pause that stands still while the window keeps answering,
// the notes on the window (paused, a saved picture's name), the title, and the copy
// of the frame last shown. A window host (the Linux window, the Windows window)
// derives from it and gives it the few things only the platform can do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/kit/scaler.h"
#include "hosts/kit/window_note.h"
#include "runtime/font.h"
#include "runtime/host.h"
#include "runtime/key_rules.h"

namespace rt {

// A saved picture, as the platform wrote it.
struct SavedPicture {
  std::string path;   // as stdout names it; "" when nothing was written
  std::string name;   // as the window's note shows it: the file's name alone
  std::string error;  // why nothing was written, after "cannot save the screen "
};

class WindowHost : public Host {
 public:
  WindowHost();

 protected:
  // One key event: through the key rules to the program's queue, unless paused
  // (or `keys` is null), when only the window keys act.
  void key(const KeyEvent& e, KeyQueue* keys);
  // A window key pressed; it never reaches the program.
  void window_key(WindowKey key);
  // Runs a pause that a key asked for, until Pause again, the window closed or a
  // signal; returns at once when none was asked for.
  void pause_if_asked();
  bool pause_asked() const { return pause_asked_; }
  // The frame to show from the screen: the rectangle that changed since the last
  // call (the whole screen the first time).
  Rect take_frame(const Screen& screen);
  // Takes a saved picture's name away once its moment is over (a full redraw).
  void expire_notes();
  // A sleep's end, brought forward to the moment a note goes.
  int64_t wake_for_notes(int64_t t_ns) const;
  void set_window_title(const std::string& title_utf8);

  const uint8_t* shown() const { return shown_.data(); }
  const WindowNote* note() const { return notes_.shown(); }
  const std::string& title() const { return title_; }
  bool quit_ = false;  // the window was closed: the program ends at its next pass

 private:
  // What only the platform does.
  virtual void toggle_fullscreen() = 0;
  virtual void show_title(const std::string& title_utf8) = 0;
  // Draws the whole window again, bars and note included.
  virtual void redraw() = 0;
  // Waits up to ms for the window's events and handles them (paused: through key()).
  virtual void wait_paused(int ms) = 0;
  virtual SavedPicture save_picture(const uint8_t* frame) = 0;

  void save_screenshot();

  std::string title_;
  std::vector<uint8_t> shown_;  // the frame in the window
  bool first_frame_ = true;
  bool pause_asked_ = false;
  bool paused_ = false;
  std::unique_ptr<Font> font_;  // for the notes, loaded when first needed
  WindowNotes notes_;
};

}  // namespace rt
