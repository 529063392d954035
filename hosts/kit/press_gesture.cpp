#include "hosts/kit/press_gesture.h"

#include <algorithm>
#include <cstdlib>

namespace rt {

namespace {

// Half a step of the measurement at pace ×1, in nanoseconds.
constexpr double kHalfStepNs = 500'000'000.0;

bool farther(int x0, int y0, int x1, int y1, int limit) {
  return std::abs(x1 - x0) > limit || std::abs(y1 - y0) > limit;
}

}  // namespace

// The system's double time, but never more than half a step at the lesson's pace:
// at ×2 a pupil pressing once a figure presses every 500 ms.
int64_t PressGesture::double_ns() const {
  const double half_step_ns = kHalfStepNs / pace_;
  return half_step_ns < static_cast<double>(limits_.double_ns) ? static_cast<int64_t>(half_step_ns)
                                                               : limits_.double_ns;
}

// A press by where and when it went down: the focus's, a double's second, or one.
// The press after a double or the focus's is judged afresh, so that steady presses
// are one and a double by turns, never one endless double.
Press PressGesture::judge(const PointerInput& down) {
  const int near =
      down.touch ? std::max(limits_.double_px, 2 * limits_.slop_px) : limits_.double_px;
  const bool second = any_before_ && down.t_ns - before_ns_ < double_ns() &&
                      !farther(before_x_, before_y_, down.x, down.y, near);
  before_ns_ = down.t_ns;
  before_x_ = down.x;
  before_y_ = down.y;
  any_before_ = !down.focus && !second;
  if (down.focus) return Press::kFocus;
  if (second) return Press::kDouble;
  return down.on_picture ? Press::kOne : Press::kOff;
}

bool PressGesture::take(const PointerInput& in, Press* kind, uint8_t* code) {
  if (!in.touch) {
    if (in.type != PointerInput::kDown) return false;
    *kind = judge(in);
    if (code) *code = in.code;
    return true;
  }
  switch (in.type) {
    case PointerInput::kDown:
      if (fingers_++ == 0) {
        first_ = in;
        multi_ = moved_ = false;
        // A palm rolling across the screen: one contact lifts as the next lands
        // further on. One gesture, not a second press.
        palm_ = any_lift_ && in.t_ns - lift_ns_ < double_ns() &&
                farther(lift_x_, lift_y_, in.x, in.y, limits_.slop_px);
      } else {
        multi_ = true;
      }
      return false;
    case PointerInput::kMove:
      if (fingers_ > 0 && in.id == first_.id &&
          farther(first_.x, first_.y, in.x, in.y, limits_.slop_px))
        moved_ = true;
      return false;
    case PointerInput::kCancel:
      // The browser or the system took the gesture (a scroll, a zoom): no press.
      if (fingers_ > 0) --fingers_;
      multi_ = true;
      return false;
    case PointerInput::kUp:
      if (fingers_ == 0) return false;
      any_lift_ = true;
      lift_ns_ = in.t_ns;
      lift_x_ = in.x;
      lift_y_ = in.y;
      if (!touch_up(in, kind)) return false;
      if (code) *code = first_.code;
      return true;
  }
  return false;
}

// A finger lifts: the kind of the press, once the last finger is up.
bool PressGesture::touch_up(const PointerInput& up, Press* kind) {
  if (up.id == first_.id && farther(first_.x, first_.y, up.x, up.y, limits_.slop_px)) moved_ = true;
  if (--fingers_ > 0) return false;
  if (multi_)
    *kind = Press::kMulti;
  else if (moved_)
    *kind = Press::kSwipe;
  else if (up.t_ns - first_.t_ns >= limits_.long_ns)
    *kind = Press::kLong;
  else
    *kind = judge(first_);
  // The palm's later contacts are no press, but a double of one is still a double.
  if (palm_ && (*kind == Press::kOne || *kind == Press::kOff)) return false;
  return true;
}

}  // namespace rt
