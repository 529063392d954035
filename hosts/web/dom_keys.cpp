#include "hosts/web/dom_keys.h"

namespace rt {

namespace {

uint8_t mods_of(unsigned m) {
  uint8_t r = 0;
  if (m & kDomShift) r |= kModShift;
  if (m & kDomCapsLock) r |= kModCaps;
  if (m & kDomNumLock) r |= kModNum;
  if (m & kDomMeta) r |= kModGui;
  // AltGr types a character of the layout; some systems report it as Ctrl+Alt.
  if (!(m & kDomAltGraph)) {
    if (m & kDomControl) r |= kModCtrl;
    if (m & kDomAlt) r |= kModAlt;
  }
  return r;
}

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
  e.mods = mods_of(k.mods);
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
  if ((e.mods & kModCtrl) && !(e.mods & kModAlt) && (c == 's' || c == 'S')) {
    e.name = KeyName::kF12;  // the window's screenshot key
    return e;
  }
  e.name = KeyName::kCharacter;
  e.ch = c;
  if (c >= 'A' && c <= 'Z') e.ch = static_cast<uint8_t>(c - 'A' + 'a');
  if (e.ch >= 'a' && e.ch <= 'z') {
    // The letter's case is the one typed: Shift and Caps Lock have had their say.
    e.mods &= static_cast<uint8_t>(~(kModShift | kModCaps));
    if (e.ch != c) e.mods |= kModShift;
  }
  // A keypad key that typed a digit did so with Num Lock on, whatever the page was
  // told about Num Lock.
  if (e.keypad && ((c >= '0' && c <= '9') || c == '.')) e.mods |= kModNum;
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
