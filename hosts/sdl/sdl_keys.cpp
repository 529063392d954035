#include "hosts/sdl/sdl_keys.h"

namespace rt {

namespace {

uint8_t mods_of(Uint16 mod) {
  uint8_t m = 0;
  if (mod & KMOD_SHIFT) m |= kModShift;
  if (mod & KMOD_CAPS) m |= kModCaps;
  if (mod & KMOD_CTRL) m |= kModCtrl;
  if (mod & KMOD_ALT) m |= kModAlt;
  if (mod & KMOD_GUI) m |= kModGui;
  if (mod & KMOD_NUM) m |= kModNum;
  return m;
}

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

}  // namespace

KeyEvent key_event(const SDL_KeyboardEvent& e) {
  KeyEvent k;
  k.mods = mods_of(e.keysym.mod);
  k.repeat = e.repeat != 0;
  const SDL_Keycode sym = e.keysym.sym;
  switch (sym) {
    case SDLK_RETURN:
      k.name = KeyName::kEnter;
      return k;
    case SDLK_KP_ENTER:
      k.name = KeyName::kEnter;
      k.keypad = true;
      return k;
    case SDLK_BACKSPACE:
      k.name = KeyName::kBackspace;
      return k;
    case SDLK_TAB:
      k.name = KeyName::kTab;
      return k;
    case SDLK_ESCAPE:
      k.name = KeyName::kEscape;
      return k;
    case SDLK_SPACE:
      k.name = KeyName::kSpace;
      return k;
    case SDLK_F11:
      k.name = KeyName::kF11;
      return k;
    case SDLK_F12:
      k.name = KeyName::kF12;
      return k;
    case SDLK_PAUSE:
      k.name = KeyName::kPause;
      return k;
    default:
      break;
  }
  if (const int c = keypad_character(sym); c >= 0) {
    k.name = KeyName::kCharacter;
    k.ch = static_cast<uint8_t>(c);
    k.keypad = true;
  } else if (sym > 32 && sym < 127) {
    // SDL's key code of a printable key is its unshifted character.
    k.name = KeyName::kCharacter;
    k.ch = static_cast<uint8_t>(sym);
  }
  return k;
}

}  // namespace rt
