// One physical press is one key, whatever the focus does. SDL forgets the keys
// held down when its window loses the focus (it sends their releases itself), so
// when the focus comes back the next auto-repeat of a key still held looks like a
// new press. The X server's own key events say what is really down: a press of a
// key already down is a repeat.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace rt {

class HeldKeys {
 public:
  // A raw key event of the window system (its key code), which comes just before
  // SDL's own event for it.
  void raw_key(unsigned code, bool pressed);
  // Whether SDL's key press that follows is a repeat: SDL says so, or its raw
  // press found the key already down. Consumes the raw press.
  bool repeat(bool sdl_repeat);
  // The focus came back: only the keys still down (one bit per key code) stay held;
  // a key released meanwhile is pressed anew next time.
  void keep_only(const std::array<uint8_t, 32>& down);

 private:
  std::bitset<256> held_;
  bool press_was_held_ = false;
};

}  // namespace rt
