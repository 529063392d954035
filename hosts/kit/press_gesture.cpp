/*
 * Sorts pointer input into kinds of press. A mouse down goes straight to judge; a touch gathers
 * its state in take and reaches judge only when the last finger lifts and it was no pinch, swipe
 * or long press. So those gestures never count as the first half of a double.
 */
#include "hosts/kit/press_gesture.h"

#include <algorithm>
#include <cstdlib>

namespace rt {

// A press by where and when it went down: the focus's, a double's second, or one.
Press PressGesture::judge(const PointerInput& down) {
  // With the default limits a finger may land 20 pixels from the last press on each axis, a mouse
  // 4.
  const int near =
      down.touch ? std::max(limits_.double_px, 2 * limits_.slop_px) : limits_.double_px;
  const bool second = any_before_ && down.t_ns - before_ns_ < limits_.double_ns &&
                      std::abs(down.x - before_x_) <= near && std::abs(down.y - before_y_) <= near;
  // Stored before the focus test, so a press soon after the focusing one, and near it, is a
  // double.
  any_before_ = true;
  before_ns_ = down.t_ns;
  before_x_ = down.x;
  before_y_ = down.y;
  if (down.focus) return Press::kFocus;
  if (second) return Press::kDouble;
  return down.on_picture ? Press::kOne : Press::kOff;
}

bool PressGesture::take(const PointerInput& in, Press* kind) {
  if (!in.touch) {
    if (in.type != PointerInput::kDown) return false;
    *kind = judge(in);
    return true;
  }
  switch (in.type) {
    case PointerInput::kDown:
      if (fingers_++ == 0) {
        first_ = in;
        multi_ = moved_ = false;
      } else {
        multi_ = true;
      }
      return false;
    case PointerInput::kMove:
      if (fingers_ > 0 && in.id == first_.id &&
          (std::abs(in.x - first_.x) > limits_.slop_px ||
           std::abs(in.y - first_.y) > limits_.slop_px))
        moved_ = true;
      return false;
    case PointerInput::kCancel:
      // The browser or the system took the gesture (a scroll, a zoom): no press.
      if (fingers_ > 0) --fingers_;
      // Outlasts the cancelled finger: if others are still down, the last of them to lift reports
      // kMulti.
      multi_ = true;
      return false;
    case PointerInput::kUp: {
      if (fingers_ == 0) return false;
      if (in.id == first_.id && (std::abs(in.x - first_.x) > limits_.slop_px ||
                                 std::abs(in.y - first_.y) > limits_.slop_px))
        moved_ = true;
      if (--fingers_ > 0) return false;
      if (multi_)
        *kind = Press::kMulti;
      else if (moved_)
        *kind = Press::kSwipe;
      else if (in.t_ns - first_.t_ns >= limits_.long_ns)
        *kind = Press::kLong;
      else
        *kind = judge(first_);
      return true;
    }
  }
  return false;
}

}  // namespace rt
