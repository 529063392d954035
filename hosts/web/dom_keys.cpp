#include "hosts/web/dom_keys.h"

namespace rt {

namespace {

// AltGr types a character of the layout; some systems report it as Ctrl+Alt too.
constexpr ModBit kDomModBits[] = {
    {kDomShift, kModShift}, {kDomControl, kModCtrl},   {kDomAlt, kModAlt},
    {kDomMeta, kModGui},    {kDomAltGraph, kModAltGr},
};

struct Named {
  std::string_view key;
  KeyName name;
};

// Named keys; "Esc" and "Spacebar" are what older engines call two of them.
constexpr Named kNamed[] = {
    {"Enter", KeyName::kEnter},    {"Backspace", KeyName::kBackspace}, {"Tab", KeyName::kTab},
    {"Escape", KeyName::kEscape},  {"Esc", KeyName::kEscape},          {" ", KeyName::kSpace},
    {"Spacebar", KeyName::kSpace}, {"Pause", KeyName::kPause},
};

}  // namespace

KeyEvent key_event(const DomKey& k) {
  KeyEvent e;
  e.mods = key_mods(k.mods, kDomModBits);
  e.repeat = k.repeat;
  e.keypad = k.location == kDomLocationNumpad;
  for (const Named& n : kNamed) {
    if (k.key == n.key) {
      e.name = n.name;
      return e;
    }
  }
  // One printable ASCII character; anything else (a dead key, a character beyond
  // ASCII, a key's name) is no key of the program.
  if (k.key.size() != 1) return e;
  const unsigned char c = static_cast<unsigned char>(k.key[0]);
  if (c < 0x21 || c > 0x7E) return e;
  if ((e.mods & (kModCtrl | kModAlt | kModAltGr)) == kModCtrl && (c == 's' || c == 'S')) {
    e.name = KeyName::kF12;  // the window's screenshot key
    return e;
  }
  e.name = KeyName::kCharacter;
  e.ch = c;
  return e;
}

PageKey page_key(const KeyEvent& e) {
  KeyEvent first = e;
  first.repeat = false;
  const KeyAction a = key_action(first);
  switch (a.window) {
    case WindowKey::kFullscreen:
      return e.repeat ? PageKey::kProgram : PageKey::kFullscreen;
    case WindowKey::kScreenshot:
      return e.repeat ? PageKey::kProgram : PageKey::kScreenshot;
    case WindowKey::kPause:
      return e.repeat ? PageKey::kProgram : PageKey::kPause;
    case WindowKey::kNone:
      break;
  }
  return a.code >= 0 ? PageKey::kProgram : PageKey::kNone;
}

}  // namespace rt
