#include "hosts/win32/win32_keys.h"

#include <windows.h>

namespace rt {

namespace {

struct Named {
  unsigned vk;
  KeyName name;
};

constexpr Named kNamed[] = {
    {VK_RETURN, KeyName::kEnter},  {VK_BACK, KeyName::kBackspace}, {VK_TAB, KeyName::kTab},
    {VK_ESCAPE, KeyName::kEscape}, {VK_SPACE, KeyName::kSpace},    {VK_F1, KeyName::kF1},
    {VK_F3, KeyName::kF3},         {VK_F4, KeyName::kF4},          {VK_F9, KeyName::kF9},
    {VK_F10, KeyName::kF10},       {VK_F11, KeyName::kF11},        {VK_F12, KeyName::kF12},
    {VK_PAUSE, KeyName::kPause},   {VK_NEXT, KeyName::kPageDown},  {VK_RIGHT, KeyName::kRight},
    {VK_PRIOR, KeyName::kPageUp},  {VK_LEFT, KeyName::kLeft},
};

}  // namespace

KeyEvent key_event(const Keystroke& k) {
  KeyEvent e;
  e.mods = k.mods;
  e.repeat = (k.flags & kKeyWasDown) != 0;
  // The keypad's digits without Num Lock come as Page Down, the arrows and so on,
  // without the extended flag of the keys of their own: they type nothing, as on the
  // other hosts.
  const bool navigation =
      k.vk == VK_NEXT || k.vk == VK_PRIOR || k.vk == VK_RIGHT || k.vk == VK_LEFT;
  if (navigation && !(k.flags & kKeyExtended)) return e;
  for (const Named& n : kNamed) {
    if (k.vk == n.vk) {
      e.name = n.name;
      // Enter's extended flag is the keypad's.
      e.keypad = n.name == KeyName::kEnter && (k.flags & kKeyExtended) != 0;
      return e;
    }
  }
  // Ctrl with a letter types a control character: the letter is what the window's
  // keys (Ctrl+S) are told by.
  if (k.typed < 0x20 && (e.mods & kModCtrl) && k.vk >= 'A' && k.vk <= 'Z') {
    e.name = KeyName::kCharacter;
    e.ch = static_cast<uint8_t>(k.vk - 'A' + 'a');
    return e;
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
