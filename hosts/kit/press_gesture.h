// What a press of the pointer was: one deliberate press, or a gesture that is no
// press (the press that gave the focus, a pinch, a swipe, a long press, the second
// press of a double click or tap). Pure: a host hands in its pointer's downs, moves
// and ups with their own times, and learns the kind of each press once it is known.
// A mouse button's press is known when it goes down; a finger's when it lifts.
#pragma once

#include <cstdint>

#include "hosts/kit/controls.h"

namespace rt {

struct PointerInput {
  enum Type : uint8_t { kDown, kMove, kUp, kCancel };
  Type type = kDown;
  int id = 0;          // which finger (a mouse has one)
  bool touch = false;  // a finger, not a mouse button
  int64_t t_ns = 0;    // when the event happened, not when the host heard of it
  int x = 0, y = 0;    // in the host's pixels
  bool on_picture = true;
  bool focus = false;  // kDown: this press gave the window or the page the focus
  uint8_t code = 13;   // what a press here gives: Enter on the picture, an on-screen key's own
};

// The system's limits, in the host's time and pixels.
struct PressLimits {
  int64_t double_ns = 500'000'000;  // a second press this soon is a double's
  int double_px = 4;                // ...and this near the first (a finger: twice the slop)
  int slop_px = 10;                 // a finger that moves further swipes
  int64_t long_ns = 500'000'000;    // a finger held this long is a long press
};

class PressGesture {
 public:
  explicit PressGesture(PressLimits limits = {}) : limits_(limits) {}
  // New limits (a change of the display's pixel density); a gesture under way goes on.
  void set_limits(const PressLimits& limits) { limits_ = limits; }
  // The lesson's pace: a double is never longer than half a step, so that a press
  // for every step counts at any pace.
  void set_pace(double pace) { pace_ = pace > 0 ? pace : 1; }
  // Takes one input; returns true when it ends a press, whose kind is then `*kind`
  // and whose code (PointerInput::code at its down) is then `*code`.
  bool take(const PointerInput& in, Press* kind, uint8_t* code = nullptr);

 private:
  Press judge(const PointerInput& down);
  int64_t double_ns() const;
  bool touch_up(const PointerInput& up, Press* kind);

  PressLimits limits_;
  double pace_ = 1;
  // The finger down first, while any is down.
  int fingers_ = 0;
  PointerInput first_;
  bool multi_ = false, moved_ = false;
  bool palm_ = false;  // the finger down first came as another lifted, further away
  // The last press that went down, for a double's second; none after a double or
  // the focus's press, so that the next starts afresh.
  bool any_before_ = false;
  int64_t before_ns_ = 0;
  int before_x_ = 0, before_y_ = 0;
  // The last finger to lift, for a palm that rolls on.
  bool any_lift_ = false;
  int64_t lift_ns_ = 0;
  int lift_x_ = 0, lift_y_ = 0;
};

}  // namespace rt
