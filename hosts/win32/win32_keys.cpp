#include "hosts/win32/win32_keys.h"

#include <windows.h>

namespace rt {

namespace {

// The keypad's character keys (with Num Lock on) as the main ones.
int keypad_character(unsigned vk) {
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + static_cast<int>(vk - VK_NUMPAD0);
  switch (vk) {
    case VK_DECIMAL:
      return '.';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_MULTIPLY:
      return '*';
    case VK_DIVIDE:
      return '/';
    default:
      return -1;
  }
}

}  // namespace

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
  if (const int c = keypad_character(k.vk); c >= 0) {
    e.name = KeyName::kCharacter;
    e.ch = static_cast<uint8_t>(c);
    e.keypad = true;
  } else if ((k.vk >= '0' && k.vk <= '9') || (k.vk >= 'A' && k.vk <= 'Z')) {
    // Windows names these keys after what the layout puts on them.
    e.name = KeyName::kCharacter;
    e.ch = static_cast<uint8_t>(k.vk >= 'A' ? k.vk - 'A' + 'a' : k.vk);
  } else if (k.layout > 0x20 && k.layout < 0x7F) {
    e.name = KeyName::kCharacter;
    e.ch = static_cast<uint8_t>(k.layout);
  }
  return e;
}

Keystroke read_keystroke(uintptr_t wparam, intptr_t lparam) {
  Keystroke k;
  k.vk = static_cast<unsigned>(wparam);
  k.flags = static_cast<uint32_t>(lparam);
  const auto down = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
  const auto on = [](int vk) { return (GetKeyState(vk) & 1) != 0; };
  if (down(VK_SHIFT)) k.mods |= kModShift;
  if (on(VK_CAPITAL)) k.mods |= kModCaps;
  if (down(VK_CONTROL)) k.mods |= kModCtrl;
  if ((k.flags & kKeyAltDown) || down(VK_MENU)) k.mods |= kModAlt;
  if (down(VK_LWIN) || down(VK_RWIN)) k.mods |= kModGui;
  if (on(VK_NUMLOCK)) k.mods |= kModNum;
  // A dead key's character comes with the top bit set: it types nothing alone.
  const UINT c = MapVirtualKeyW(k.vk, MAPVK_VK_TO_CHAR);
  k.layout = (c & 0x80000000u) ? 0 : c;
  return k;
}

}  // namespace rt
