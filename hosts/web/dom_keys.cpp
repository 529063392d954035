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
    {"Enter", KeyName::kEnter},
    {"Backspace", KeyName::kBackspace},
    {"Tab", KeyName::kTab},
    {"Escape", KeyName::kEscape},
    {"Esc", KeyName::kEscape},
    {" ", KeyName::kSpace},
    {"Spacebar", KeyName::kSpace},
    {"Pause", KeyName::kPause},
    {"F1", KeyName::kF1},
    {"F3", KeyName::kF3},
    {"F4", KeyName::kF4},
    {"F9", KeyName::kF9},
    {"F10", KeyName::kF10},
    {"PageDown", KeyName::kPageDown},
    {"ArrowRight", KeyName::kRight},
    {"Right", KeyName::kRight},
    {"PageUp", KeyName::kPageUp},
    {"ArrowLeft", KeyName::kLeft},
    {"Left", KeyName::kLeft},
};

PageKey page_key_of(WindowKey w) {
  switch (w) {
    case WindowKey::kFullscreen:
      return PageKey::kFullscreen;
    case WindowKey::kLeaveFullscreen:
      return PageKey::kLeaveFullscreen;
    case WindowKey::kScreenshot:
      return PageKey::kScreenshot;
    case WindowKey::kPause:
      return PageKey::kPause;
    case WindowKey::kStep:
      return PageKey::kStep;
    case WindowKey::kSlower:
      return PageKey::kSlower;
    case WindowKey::kFaster:
      return PageKey::kFaster;
    case WindowKey::kHelp:
      return PageKey::kHelp;
    case WindowKey::kNone:
      break;
  }
  return PageKey::kNone;
}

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
  e.name = KeyName::kCharacter;
  e.ch = c;
  return e;
}

PageKey page_key(const KeyEvent& e, bool fullscreen) {
  KeyEvent first = e;
  first.repeat = false;
  const KeyAction a = key_action(first, fullscreen);
  if (a.window != WindowKey::kNone) return e.repeat ? PageKey::kProgram : page_key_of(a.window);
  return a.code >= 0 ? PageKey::kProgram : PageKey::kNone;
}

}  // namespace rt
