#include "runtime/key_rules.h"

namespace rt {

namespace {

struct NamedCode {
  KeyName name;
  uint8_t code;
};

// The named keys that the program reads, and their codes.
constexpr NamedCode kNamedCodes[] = {
    {KeyName::kEnter, 13},
    {KeyName::kBackspace, 8},
    {KeyName::kTab, 9},
    {KeyName::kEscape, 27},
    {KeyName::kSpace, 32},
    // A presenter remote's "next", and a click, go on as Enter does.
    {KeyName::kPageDown, 13},
    {KeyName::kRight, 13},
    {KeyName::kClick, 13},
};

struct NamedWindowKey {
  KeyName name;
  WindowKey window;
};

// The window's keys with any modifier.
constexpr NamedWindowKey kWindowKeys[] = {
    {KeyName::kF11, WindowKey::kFullscreen},
    {KeyName::kF12, WindowKey::kScreenshot},
    {KeyName::kPause, WindowKey::kPause},
};
// The window's keys without Ctrl, Alt or the GUI key, which leave Alt+F4 (close)
// and the like to the system.
constexpr NamedWindowKey kPlainWindowKeys[] = {
    {KeyName::kF9, WindowKey::kPause},  {KeyName::kF10, WindowKey::kStep},
    {KeyName::kF3, WindowKey::kSlower}, {KeyName::kF4, WindowKey::kFaster},
    {KeyName::kF1, WindowKey::kHelp},
};

bool printable(uint8_t c) {
  return c >= 0x21 && c <= 0x7E;
}

}  // namespace

KeyAction key_action(const KeyEvent& e, bool fullscreen) {
  if (e.repeat) return {};  // each press is read once
  for (const NamedWindowKey& w : kWindowKeys)
    if (e.name == w.name) return {w.window, -1};
  const bool plain = (e.mods & (kModCtrl | kModAlt | kModGui)) == 0;
  for (const NamedWindowKey& w : kPlainWindowKeys)
    if (e.name == w.name && plain) return {w.window, -1};
  if (e.name == KeyName::kEnter && (e.mods & kModAlt)) return {WindowKey::kFullscreen, -1};
  // Out of fullscreen Esc is the program's key.
  if (e.name == KeyName::kEscape && fullscreen) return {WindowKey::kLeaveFullscreen, -1};
  const bool ctrl_only = (e.mods & (kModCtrl | kModAlt | kModGui | kModAltGr)) == kModCtrl;
  if (e.name == KeyName::kCharacter && ctrl_only && (e.ch == 's' || e.ch == 'S'))
    return {WindowKey::kScreenshot, -1};
  uint8_t window_mods = kModCtrl | kModAlt | kModGui;
  if (e.name == KeyName::kCharacter && (e.mods & kModAltGr)) window_mods = kModGui;
  if (e.mods & window_mods) return {};
  for (const NamedCode& n : kNamedCodes)
    if (e.name == n.name) return {WindowKey::kNone, n.code};
  if (e.name != KeyName::kCharacter || !printable(e.ch)) return {};
  return {WindowKey::kNone, e.ch};
}

KeyEvent key_of_code(uint8_t code) {
  KeyEvent e;
  for (const NamedCode& n : kNamedCodes)
    if (code == n.code) {
      e.name = n.name;
      break;
    }
  if (printable(code)) {
    e.name = KeyName::kCharacter;
    e.ch = code;
  }
  return e;
}

WindowKey key_press(const KeyEvent& e, KeyQueue& keys, bool fullscreen) {
  const KeyAction a = key_action(e, fullscreen);
  // A click is Enter only where the program is reading keys (KeyQueue::push_press).
  if (a.code >= 0 && e.name == KeyName::kClick)
    keys.push_press();
  else if (a.code >= 0)
    keys.push(static_cast<uint8_t>(a.code));
  return a.window;
}

}  // namespace rt
