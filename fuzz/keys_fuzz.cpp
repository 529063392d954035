// Fuzzes the key path: any sequence of key presses as the window receives them
// (key symbols, modifiers, repeats), into the program's queue and out of it.
// Each press is 7 bytes: symbol (4), modifiers (2), flags (1: repeat, read a key).
#include <cstdint>
#include <cstring>

#include "hosts/sdl/sdl_keys.h"
#include "runtime/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The symbols worth reaching often; the raw 32 bits reach the rest.
  static const SDL_Keycode kSyms[] = {SDLK_RETURN, SDLK_KP_ENTER, SDLK_F11,  SDLK_F12,   SDLK_PAUSE,
                                      SDLK_y,      SDLK_1,        SDLK_KP_5, SDLK_SPACE, SDLK_LALT};
  rt::KeyQueue q;
  int expected = 0;
  for (; size >= 7; data += 7, size -= 7) {
    SDL_KeyboardEvent e{};
    uint32_t raw;
    std::memcpy(&raw, data, 4);
    std::memcpy(&e.keysym.mod, data + 4, 2);
    e.keysym.sym = (raw & 0x80000000u) ? kSyms[raw % 10] : static_cast<SDL_Keycode>(raw);
    e.repeat = data[6] & 1;
    const int before = q.size();
    const rt::WindowKey wk = rt::key_press(rt::key_event(e), q);
    const int added = q.size() - before;
    if (added < 0 || added > 1) __builtin_trap();
    if ((wk != rt::WindowKey::kNone || e.repeat) && added != 0) __builtin_trap();
    expected += added;
    if (data[6] & 2) {
      const int k = q.pop();
      if ((k < 0) != (expected == 0) || k > 255) __builtin_trap();
      if (k >= 0) --expected;
    }
    if (q.size() != expected || q.size() > rt::KeyQueue::kCapacity) __builtin_trap();
  }
  return 0;
}
