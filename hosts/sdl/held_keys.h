// One physical press is one key, whatever the focus does. When its window loses
// the focus SDL forgets the keys held down (it sends their releases itself, just
// before it says the focus went), so when the focus comes back the next
// auto-repeat of a key still held looks like a new press. Such a key is carried
// over the focus change, and its first press after the focus came back is a
// repeat, if the key is still down and the press comes soon (a held key repeats
// many times a second).
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>

namespace rt {

class HeldKeys {
 public:
  static constexpr int kKeys = 512;  // SDL's scan codes
  // How soon after the focus came back a carried key's press counts as its repeat.
  static constexpr int64_t kCarryNs = 250'000'000;

  // SDL's press of a key: true when it is a repeat (SDL says so, or the key was
  // carried over a focus change).
  bool press(int key, bool sdl_repeat, int64_t now_ns);
  // SDL's release of a key; whether it was SDL's own is known at the next event.
  void release(int key);
  // The focus went: the releases just before it were SDL's, not the user's.
  void focus_lost();
  // The focus came back: only the carried keys still down stay carried.
  void focus_gained(int64_t now_ns, const std::function<bool(int key)>& down);
  // Any other event: the releases before it were the user's.
  void other_event();

 private:
  std::bitset<kKeys> held_, released_, carried_;
  int64_t carried_until_ns_ = 0;
};

}  // namespace rt
