/*
 * Tells new presses from repeats by judging releases late: release only notes the key, then
 * other_event drops it from held_ or focus_lost moves it to carried_.
 */
#include "hosts/sdl/held_keys.h"

namespace rt {

bool HeldKeys::press(int key, bool sdl_repeat, int64_t now_ns) {
  other_event();
  if (key < 0 || key >= kKeys) return sdl_repeat;
  // A carry serves one press: it is cleared even when the deadline has passed and the press counts
  // as new.
  const bool carried = carried_.test(static_cast<size_t>(key)) && now_ns <= carried_until_ns_;
  carried_.reset(static_cast<size_t>(key));
  held_.set(static_cast<size_t>(key));
  return sdl_repeat || carried;
}

void HeldKeys::release(int key) {
  if (key >= 0 && key < kKeys) released_.set(static_cast<size_t>(key));
}

void HeldKeys::focus_lost() {
  carried_ |= released_ & held_;
  held_ &= ~released_;
  released_.reset();
}

void HeldKeys::focus_gained(int64_t now_ns, const std::function<bool(int key)>& down) {
  other_event();
  for (int key = 0; key < kKeys; ++key)
    if (carried_.test(static_cast<size_t>(key)) && !down(key))
      carried_.reset(static_cast<size_t>(key));
  carried_until_ns_ = now_ns + kCarryNs;
}

void HeldKeys::other_event() {
  held_ &= ~released_;
  released_.reset();
}

}  // namespace rt
