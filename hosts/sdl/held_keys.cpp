#include "hosts/sdl/held_keys.h"

namespace rt {

void HeldKeys::raw_key(unsigned code, bool pressed) {
  if (code >= held_.size()) {
    press_was_held_ = false;
    return;
  }
  if (pressed) {
    press_was_held_ = held_.test(code);
    held_.set(code);
  } else {
    press_was_held_ = false;
    held_.reset(code);
  }
}

bool HeldKeys::repeat(bool sdl_repeat) {
  const bool held = press_was_held_;
  press_was_held_ = false;
  return sdl_repeat || held;
}

void HeldKeys::keep_only(const std::array<uint8_t, 32>& down) {
  for (size_t code = 0; code < held_.size(); ++code)
    if (!(down[code / 8] >> (code % 8) & 1)) held_.reset(code);
}

}  // namespace rt
