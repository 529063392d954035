// A key event of a web page (a DOM KeyboardEvent) as the runtime's host-neutral key
// event. Pure, so that every build tests it, not only the one for browsers.
#pragma once

#include <string_view>

#include "runtime/key_rules.h"

namespace rt {

// The modifiers as the page reports them; the page's build writes them into its
// script (tools/page_values.cpp).
enum DomMods : unsigned {
  kDomShift = 1,
  kDomControl = 4,
  kDomAlt = 8,
  kDomMeta = 16,
  kDomAltGraph = 64,
};

// Each modifier under the name KeyboardEvent.getModifierState knows it by.
struct DomModName {
  std::string_view name;
  DomMods bit;
};
inline constexpr DomModName kDomModNames[] = {
    {"Shift", kDomShift}, {"Control", kDomControl},   {"Alt", kDomAlt},
    {"Meta", kDomMeta},   {"AltGraph", kDomAltGraph},
};

// The page hands a key's `key` and `code` over in two slots of this many bytes,
// each ending in a NUL, cut short where longer.
inline constexpr int kDomKeyTextBytes = 32;

// KeyboardEvent.location of a key on the numeric keypad.
constexpr int kDomLocationNumpad = 3;

struct DomKey {
  std::string_view key;   // KeyboardEvent.key: the character typed, or the key's name
  std::string_view code;  // KeyboardEvent.code: the physical key
  int location = 0;
  unsigned mods = 0;  // DomMods
  bool repeat = false;
};

// The character a key types is `key`, as the browser has it from the keyboard's
// layout (Shift, Caps Lock, AltGr applied); a keypad key without Num Lock is named
// there ("End"), so it types nothing.
// F11 and F12 stay the browser's own (its fullscreen, its developer tools); Ctrl+S,
// the browser's key for saving, saves the screen by the key rules.
KeyEvent key_event(const DomKey& k);

// What the page does with a press.
enum class PageKey : int {
  kNone = 0,     // not the program's: the browser may act on it
  kProgram = 1,  // the program's (a repeat too, read as nothing): the browser must not act
  kFullscreen = 2,
  kScreenshot = 3,
  kPause = 4,
  kStep = 5,
  kSlower = 6,
  kFaster = 7,
  kHelp = 8,
  kLeaveFullscreen = 9,  // Esc in fullscreen, which the browser leaves by itself
};

// A window key acts on its first press only; its repeats, like the program's keys,
// are kept from the browser. `fullscreen`: the page is, or has just left it by Esc.
PageKey page_key(const KeyEvent& e, bool fullscreen = false);

}  // namespace rt
