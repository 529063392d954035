#include "hosts/sdl/sdl_keys.h"

namespace rt {

namespace {

constexpr ModBit kSdlModBits[] = {
    {KMOD_SHIFT, kModShift},
    {KMOD_CTRL, kModCtrl},
    {KMOD_ALT, kModAlt},
    {KMOD_GUI, kModGui},
};

struct Named {
  SDL_Keycode sym;
  KeyName name;
};

constexpr Named kNamed[] = {
    {SDLK_RETURN, KeyName::kEnter},
    {SDLK_KP_ENTER, KeyName::kEnter},
    {SDLK_BACKSPACE, KeyName::kBackspace},
    {SDLK_TAB, KeyName::kTab},
    {SDLK_ESCAPE, KeyName::kEscape},
    {SDLK_SPACE, KeyName::kSpace},
    {SDLK_F1, KeyName::kF1},
    {SDLK_F3, KeyName::kF3},
    {SDLK_F4, KeyName::kF4},
    {SDLK_F9, KeyName::kF9},
    {SDLK_F10, KeyName::kF10},
    {SDLK_F11, KeyName::kF11},
    {SDLK_F12, KeyName::kF12},
    {SDLK_PAUSE, KeyName::kPause},
    {SDLK_PAGEDOWN, KeyName::kPageDown},
    {SDLK_RIGHT, KeyName::kRight},
    {SDLK_PAGEUP, KeyName::kPageUp},
    {SDLK_LEFT, KeyName::kLeft},
};

// The keypad's character keys as the main ones.
int keypad_character(SDL_Keycode sym) {
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return '1' + (sym - SDLK_KP_1);
  switch (sym) {
    case SDLK_KP_0:
      return '0';
    case SDLK_KP_PERIOD:
      return '.';
    case SDLK_KP_PLUS:
      return '+';
    case SDLK_KP_MINUS:
      return '-';
    case SDLK_KP_MULTIPLY:
      return '*';
    case SDLK_KP_DIVIDE:
      return '/';
    default:
      return -1;
  }
}

// The character when nobody says what the key types: SDL's key code of a printable
// key is its unshifted character.
int unshifted_character(SDL_Keycode sym, Uint16 mod) {
  if (const int c = keypad_character(sym); c >= 0) {
    const bool navigation = (c >= '0' && c <= '9') || c == '.';
    return navigation && !(mod & KMOD_NUM) ? -1 : c;
  }
  if (sym >= 'a' && sym <= 'z') {
    const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    return upper ? sym - 'a' + 'A' : sym;
  }
  return sym > 0x20 && sym < 0x7F ? sym : -1;
}

}  // namespace

KeyEvent key_event(const SDL_KeyboardEvent& e, const TypedKey& typed) {
  KeyEvent k;
  k.mods = key_mods(e.keysym.mod, kSdlModBits);
  k.repeat = e.repeat != 0;
  const SDL_Keycode sym = e.keysym.sym;
  k.keypad = (sym >= SDLK_KP_DIVIDE && sym <= SDLK_KP_PERIOD);
  for (const Named& n : kNamed) {
    if (sym == n.sym) {
      k.name = n.name;
      return k;
    }
  }
  int c = typed.known ? (typed.ch ? typed.ch : -1) : unshifted_character(sym, e.keysym.mod);
  // Ctrl with a letter types a control character: the letter is what the window's
  // keys (Ctrl+S) are told by.
  if (c < 0 && (e.keysym.mod & KMOD_CTRL) && sym >= 'a' && sym <= 'z') c = sym;
  if (c > 0x20 && c < 0x7F) {
    k.name = KeyName::kCharacter;
    k.ch = static_cast<uint8_t>(c);
    if (typed.known && typed.level3) k.mods |= kModAltGr;
  }
  return k;
}

}  // namespace rt
