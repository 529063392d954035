#include "runtime/key_rules.h"

namespace rt {

namespace {

struct NamedCode {
  KeyName name;
  uint8_t code;
};

// The named keys that the program reads, and their codes.
constexpr NamedCode kNamedCodes[] = {
    {KeyName::kEnter, 13},  {KeyName::kBackspace, 8}, {KeyName::kTab, 9},
    {KeyName::kEscape, 27}, {KeyName::kSpace, 32},
};

bool printable(uint8_t c) {
  return c >= 0x21 && c <= 0x7E;
}

}  // namespace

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
  for (const NamedCode& n : kNamedCodes)
    if (e.name == n.name) return {WindowKey::kNone, n.code};
  if (e.name != KeyName::kCharacter || !printable(e.ch)) return {};
  return {WindowKey::kNone, e.ch};
}

KeyEvent key_of_code(uint8_t code) {
  KeyEvent e;
  for (const NamedCode& n : kNamedCodes)
    if (code == n.code) e.name = n.name;
  if (printable(code)) {
    e.name = KeyName::kCharacter;
    e.ch = code;
  }
  return e;
}

WindowKey key_press(const KeyEvent& e, KeyQueue& keys) {
  const KeyAction a = key_action(e);
  if (a.code >= 0) keys.push(static_cast<uint8_t>(a.code));
  return a.window;
}

}  // namespace rt
