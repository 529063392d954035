// A Win32 keystroke as the runtime's host-neutral key event.
#pragma once

#include <cstdint>

#include "runtime/key_rules.h"

namespace rt {

// What the keyboard hook is told of one keystroke, and the keyboard's state then.
struct Keystroke {
  unsigned vk = 0;     // the virtual-key code
  uint32_t flags = 0;  // the keystroke's lParam: bit 24 extended, 29 Alt, 30 was down, 31 up
  uint8_t mods = 0;    // KeyMods (Shift, Ctrl, Alt, the Windows key)
  // The character the key types on the thread's layout with the keyboard's state
  // (ToUnicodeEx): Shift, Caps Lock and AltGr applied; 0 when it types none or more
  // than one (a dead key, or a dead key's character with it).
  unsigned typed = 0;
};

constexpr uint32_t kKeyExtended = 1u << 24;
constexpr uint32_t kKeyAltDown = 1u << 29;
constexpr uint32_t kKeyWasDown = 1u << 30;
constexpr uint32_t kKeyReleased = 1u << 31;

// The key event of a press: Return and keypad Enter (Return with the extended
// bit) are Enter; another key gives the character it types when that is printable
// ASCII (a dead key or a letter with an accent gives nothing). AltGr is Ctrl+Alt on
// Windows: a character typed with both is the layout's, not a key of the window.
KeyEvent key_event(const Keystroke& k);

// The keystroke of a hook call (wParam, lParam), with the keyboard's state now.
Keystroke read_keystroke(uintptr_t wparam, intptr_t lparam);

}  // namespace rt
