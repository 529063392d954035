#include "hosts/win32/win32_keys.h"

#include <windows.h>

namespace rt {

KeyEvent key_event(const Keystroke& k) {
  KeyEvent e;
  e.mods = k.mods;
  e.repeat = (k.flags & kKeyWasDown) != 0;
  switch (k.vk) {
    case VK_RETURN:
      e.name = KeyName::kEnter;
      e.keypad = (k.flags & kKeyExtended) != 0;
      return e;
    case VK_BACK:
      e.name = KeyName::kBackspace;
      return e;
    case VK_TAB:
      e.name = KeyName::kTab;
      return e;
    case VK_ESCAPE:
      e.name = KeyName::kEscape;
      return e;
    case VK_SPACE:
      e.name = KeyName::kSpace;
      return e;
    case VK_F11:
      e.name = KeyName::kF11;
      return e;
    case VK_F12:
      e.name = KeyName::kF12;
      return e;
    case VK_PAUSE:
      e.name = KeyName::kPause;
      return e;
    default:
      break;
  }
  if (k.typed > 0x20 && k.typed < 0x7F) {
    e.name = KeyName::kCharacter;
    e.ch = static_cast<uint8_t>(k.typed);
    if ((e.mods & (kModCtrl | kModAlt)) == (kModCtrl | kModAlt)) e.mods |= kModAltGr;
  }
  return e;
}

Keystroke read_keystroke(uintptr_t wparam, intptr_t lparam) {
  Keystroke k;
  k.vk = static_cast<unsigned>(wparam);
  k.flags = static_cast<uint32_t>(lparam);
  BYTE state[256];
  if (!GetKeyboardState(state)) return k;
  const auto down = [&state](int vk) { return (state[vk] & 0x80) != 0; };
  if (down(VK_SHIFT)) k.mods |= kModShift;
  if (down(VK_CONTROL)) k.mods |= kModCtrl;
  if ((k.flags & kKeyAltDown) || down(VK_MENU)) k.mods |= kModAlt;
  if (down(VK_LWIN) || down(VK_RWIN)) k.mods |= kModGui;
  // Flag 4 (Windows 10 1607 on) leaves the keyboard's dead-key state alone; where it
  // is not known, a dead key is looked up once more, which ends its state again.
  // No character messages are made (no TranslateMessage), so nothing else reads it.
  constexpr UINT kKeepState = 4;
  const UINT scan = (k.flags >> 16 & 0xFF) | ((k.flags & kKeyExtended) ? 0xE000 : 0);
  const HKL layout = GetKeyboardLayout(0);
  wchar_t text[8];
  const int n = ToUnicodeEx(k.vk, scan, state, text, 8, kKeepState, layout);
  if (n < 0) ToUnicodeEx(k.vk, scan, state, text, 8, kKeepState, layout);
  k.typed = n == 1 ? text[0] : 0;
  return k;
}

}  // namespace rt
