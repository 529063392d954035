// What every window host does alike, written once: the window keys (fullscreen,
// screenshot, pause and its step, the pace, the help), the pause that stands still
// while the window keeps answering, the notes on the window (paused, a saved
// picture's name, the pace, the help), the title, and the copy of the frame last
// shown. A window host (the Linux window, the Windows window)
// derives from it and gives it the few things only the platform can do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hosts/kit/control_driver.h"
#include "hosts/kit/controls.h"
#include "hosts/kit/numbered_file.h"
#include "hosts/kit/press_gesture.h"
#include "hosts/kit/scaler.h"
#include "hosts/kit/window_note.h"
#include "runtime/font.h"
#include "runtime/host.h"
#include "runtime/key_rules.h"

namespace rt {

class WindowHost : public Host, private ControlSide {
 public:
  // `font_folder`: where the fonts of the notes are read when first needed.
  explicit WindowHost(std::string font_folder);
  double pace() const override { return driver_.pace(); }
  int64_t take_still_ns() override { return driver_.take_still_ns(); }
  // Something a person must know (a --scale that does not fit): on stderr now, and
  // on the window for a while, from its next drawing on.
  void tell(const std::string& utf8) override;

 protected:
  // The pace to start at (one of kPaces).
  void set_pace(double pace) {
    driver_.set_pace(pace);
    gesture_.set_pace(pace);
  }
  // The system's double-click time and distance, and a finger's limits.
  void set_press_limits(const PressLimits& limits) { gesture_.set_limits(limits); }
  // One key event, through the controls: a program key for the queue (kept while
  // paused), a window key acted on. While the help is shown the next press only
  // takes it away.
  void key(const KeyEvent& e) { driver_.key(e); }
  // The pointer's down, move or up at (x, y) of a window of ww x wh: one press on
  // the picture is Enter for the program (KeyQueue::push_press).
  void pointer(PointerInput in, int ww, int wh, bool whole_only);
  // Once at every poll, after the window's events: hands the program its keys, and
  // stands still while paused, answering the window through wait_paused(), until
  // Pause again, a step (F10), the window closed or a signal. A step goes on until
  // the next frame that changes the picture (take_frame), or to a key wait with no
  // key, then pauses again.
  void take_controls(KeyQueue& keys) { driver_.poll(keys); }
  bool stands_still_now() const { return stands_still(driver_.controls()); }
  // Keys wait for the next poll: a sleep ends at once.
  bool keys_due() const { return driver_.keys_due(); }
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
  void toggle_fullscreen() override = 0;
  bool fullscreen() const override = 0;
  virtual void show_title(const std::string& title_utf8) = 0;
  // Draws the whole window again, bars and note included.
  virtual void redraw() = 0;
  // Waits up to ms for the window's events and handles them (paused: through key()).
  virtual void wait_paused(int ms) = 0;
  virtual SavedPicture save_picture(const uint8_t* frame) = 0;

  // What the controls ask of the window.
  void save_screen() override;
  void say_pace(double pace) override;
  void say_help(bool shown) override;
  void say_pause(const Controls& c) override;
  void wait_still() override;
  bool ends() const override { return quit_; }
  int64_t still_clock_ns() override { return now_ns(); }
  // A note of a moment, lines in UTF-8: a saved picture's name, the pace, a failure.
  void show_moment(const std::vector<std::string>& lines, int64_t for_ns = kMomentNoteNs);
  void set_moment(const std::vector<std::string>& lines, int64_t for_ns);

  std::string title_;
  std::vector<uint8_t> shown_;  // the frame in the window
  bool first_frame_ = true;
  ControlDriver driver_{*this};
  PressGesture gesture_;
  const bool japanese_;  // the window's texts in Japanese
  std::string font_folder_;
  std::unique_ptr<Font> font_;  // for the notes, loaded when first needed
  WindowNotes notes_;
};

}  // namespace rt
