// An SDL key event as the runtime's host-neutral key event.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "runtime/key_rules.h"

namespace rt {

// What the window system says a press types on the user's layout, which SDL's key
// event does not tell without its text input (and an input method with it).
struct TypedKey {
  bool known = false;   // told (X11); otherwise SDL's key code is all there is
  uint8_t ch = 0;       // the printable ASCII character typed; 0: none
  bool level3 = false;  // typed with AltGr (the layout's third level)
};

// Named keys come from SDL's key code; a character from `typed` when it is known.
// Otherwise (Wayland) the character is the key code's, unshifted, letters cased by
// Shift and Caps Lock, the keypad's digits and '.' only with Num Lock on.
KeyEvent key_event(const SDL_KeyboardEvent& e, const TypedKey& typed = {});

}  // namespace rt
