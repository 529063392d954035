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
  uint8_t window_mods = kModCtrl | kModAlt | kModGui;
  if (e.name == KeyName::kCharacter && (e.mods & kModAltGr)) window_mods = kModGui;
  if (e.mods & window_mods) return {};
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
  if (e.ch < 0x21 || e.ch > 0x7E) return {};
  return {WindowKey::kNone, e.ch};
}

KeyEvent key_of_code(uint8_t code) {
  KeyEvent e;
  switch (code) {
    case 13:
      e.name = KeyName::kEnter;
      break;
    case 8:
      e.name = KeyName::kBackspace;
      break;
    case 9:
      e.name = KeyName::kTab;
      break;
    case 27:
      e.name = KeyName::kEscape;
      break;
    case 32:
      e.name = KeyName::kSpace;
      break;
    default:
      if (code >= 0x21 && code <= 0x7E) {
        e.name = KeyName::kCharacter;
        e.ch = code;
      }
      break;
  }
  return e;
}

WindowKey key_press(const KeyEvent& e, KeyQueue& keys) {
  const KeyAction a = key_action(e);
  if (a.code >= 0) keys.push(static_cast<uint8_t>(a.code));
  return a.window;
}

}  // namespace rt
