// The key rules of every host: which presses the program reads, which belong to
// the window, and what repeats and modifiers do. A host translates its own key
// event into a KeyEvent and hands it to key_press().
#pragma once

#include <cstdint>

#include "runtime/keys.h"

namespace rt {

// What a key is, whatever the platform calls it.
enum class KeyName : uint8_t {
  kOther,      // anything else: arrows, modifiers alone, F1-F10, Delete...
  kCharacter,  // a key that types `ch`
  kEnter,      // Return, and keypad Enter
  kBackspace,
  kTab,
  kEscape,
  kSpace,
  kF11,
  kF12,
  kPause,
};

enum KeyMods : uint8_t {
  kModShift = 1,
  kModCaps = 2,  // Caps Lock is on
  kModCtrl = 4,
  kModAlt = 8,
  kModGui = 16,  // the Windows or Command key
  kModNum = 32,  // Num Lock is on
};

struct KeyEvent {
  KeyName name = KeyName::kOther;
  // kCharacter: the character the key types without Shift: a lower-case letter, a
  // digit, or another printable ASCII character (0x21-0x7E).
  uint8_t ch = 0;
  uint8_t mods = 0;     // KeyMods
  bool keypad = false;  // the key is on the numeric keypad
  bool repeat = false;  // the key is held and the system repeats it
};

// The keys that belong to the window; they never reach the program.
enum class WindowKey { kNone, kFullscreen, kScreenshot, kPause };

// What one key event does: a window key for the host, or a character code for the
// program (-1: nothing).
struct KeyAction {
  WindowKey window = WindowKey::kNone;
  int code = -1;
};

// The rules, as a pure decision: a repeat does nothing; F11 and Alt+Enter toggle
// fullscreen, F12 saves the screen, Pause pauses; any other key with Ctrl, Alt or
// the GUI key belongs to the window and does nothing; Enter gives 13, Backspace 8,
// Tab 9, Esc 27, Space 32; letters take their case from Shift and Caps Lock; other
// characters are read unshifted; keypad digits and '.' give nothing with Num Lock
// off (they are the navigation keys then).
KeyAction key_action(const KeyEvent& e);

// Applies the rules to one event: a program key goes to the queue (a full queue
// drops it), a window key is returned for the host to act on.
WindowKey key_press(const KeyEvent& e, KeyQueue& keys);

}  // namespace rt
