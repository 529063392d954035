#include "runtime/key_rules.h"

namespace rt {

KeyAction key_action(const KeyEvent& e) {
  if (e.repeat) return {};  // each press is read once
  const bool alt = (e.mods & kModAlt) != 0;
  switch (e.name) {
    case KeyName::kF11:
      return {WindowKey::kFullscreen, -1};
    case KeyName::kF12:
      return {WindowKey::kScreenshot, -1};
    case KeyName::kPause:
      return {WindowKey::kPause, -1};
    case KeyName::kEnter:
      if (alt) return {WindowKey::kFullscreen, -1};
      break;
    default:
      break;
  }
  if (e.mods & (kModCtrl | kModAlt | kModGui)) return {};
  switch (e.name) {
    case KeyName::kEnter:
      return {WindowKey::kNone, 13};
    case KeyName::kBackspace:
      return {WindowKey::kNone, 8};
    case KeyName::kTab:
      return {WindowKey::kNone, 9};
    case KeyName::kEscape:
      return {WindowKey::kNone, 27};
    case KeyName::kSpace:
      return {WindowKey::kNone, 32};
    case KeyName::kCharacter:
      break;
    default:
      return {};
  }
  const uint8_t c = e.ch;
  if (c < 0x21 || c > 0x7E) return {};
  if (e.keypad && !(e.mods & kModNum) && ((c >= '0' && c <= '9') || c == '.')) return {};
  if (c >= 'a' && c <= 'z') {
    const bool upper = ((e.mods & kModShift) != 0) != ((e.mods & kModCaps) != 0);
    return {WindowKey::kNone, upper ? c - 'a' + 'A' : c};
  }
  return {WindowKey::kNone, c};
}

WindowKey key_press(const KeyEvent& e, KeyQueue& keys) {
  const KeyAction a = key_action(e);
  if (a.code >= 0) keys.push(static_cast<uint8_t>(a.code));
  return a.window;
}

}  // namespace rt
