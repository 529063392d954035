// The key rules of every host: which presses the program reads, which belong to
// the window, and what repeats and modifiers do. A host translates its own key
// event into a KeyEvent and hands it to key_press().
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/keys.h"

namespace rt {

// What a key is, whatever the platform calls it.
enum class KeyName : uint8_t {
  kOther,      // anything else: the up and down arrows, modifiers alone, Delete...
  kCharacter,  // a key that types `ch`
  kEnter,      // Return, and keypad Enter
  kBackspace,
  kTab,
  kEscape,
  kSpace,
  kF1,
  kF3,
  kF4,
  kF9,
  kF10,
  kF11,
  kF12,
  kPause,
  kPageDown,  // with the right arrow: a presenter remote's "next"
  kRight,
  kPageUp,  // with the left arrow: a remote's "back", which a lesson cannot go
  kLeft,
  kClick,  // the main mouse button, or a tap, on the picture
};

enum KeyMods : uint8_t {
  kModShift = 1,
  kModCtrl = 2,
  kModAlt = 4,
  kModGui = 8,  // the Windows or Command key
  // The character was typed with AltGr (the layout's third level): the Ctrl or Alt
  // that a system reports with it made the character, they ask nothing of the window.
  kModAltGr = 16,
};

// One bit of a host's own modifier mask and the key rules' bits it stands for.
struct ModBit {
  unsigned host;
  uint8_t mods;  // KeyMods
};

// The key rules' modifiers of a host's mask, through the host's table.
template <std::size_t N>
constexpr uint8_t key_mods(unsigned host_mods, const ModBit (&table)[N]) {
  uint8_t m = 0;
  for (const ModBit& b : table)
    if (host_mods & b.host) m |= b.mods;
  return m;
}

struct KeyEvent {
  KeyName name = KeyName::kOther;
  // kCharacter: the character the key types on the user's layout, Shift, Caps Lock
  // and AltGr applied, as the host reports it: printable ASCII (0x21-0x7E). A key
  // that types nothing, or a character beyond ASCII, is no kCharacter.
  uint8_t ch = 0;
  uint8_t mods = 0;     // KeyMods
  bool keypad = false;  // the key is on the numeric keypad
  bool repeat = false;  // the key is held and the system repeats it
};

// The keys that belong to the window; they never reach the program.
enum class WindowKey {
  kNone,
  kFullscreen,
  kLeaveFullscreen,  // Esc in fullscreen
  kScreenshot,
  kPause,
  kStep,  // while paused: on to the next picture, paused again
  kSlower,
  kFaster,
  kHelp,
};

// What one key event does: a window key for the host, or a character code for the
// program (-1: nothing).
struct KeyAction {
  WindowKey window = WindowKey::kNone;
  int code = -1;
};

// The rules, as a pure decision: a repeat does nothing; F11 and Alt+Enter toggle
// fullscreen, Esc leaves it (in fullscreen only), F12 and Ctrl+S save the screen,
// Pause and F9 pause, F10 steps, F3 and F4 set the pace slower and faster, F1
// shows the help; any other key with Ctrl, Alt or the GUI key belongs to the window
// and does nothing, except a character typed with AltGr; Enter, Page Down, the
// right arrow and a click give 13, Backspace 8, Tab 9, Esc 27, Space 32; Page Up and the left
// arrow give nothing; a character gives itself, as typed.
KeyAction key_action(const KeyEvent& e, bool fullscreen = false);

// The event of a key that gives `code` to the program (13, 8, 9, 27, 32 or a
// printable character), for a host whose keys come as codes (a script).
KeyEvent key_of_code(uint8_t code);

// Applies the rules to one event: a program key goes to the queue (a full queue
// drops it), a window key is returned for the host to act on.
WindowKey key_press(const KeyEvent& e, KeyQueue& keys, bool fullscreen = false);

}  // namespace rt
