/*
 * Sorts a key press into an action for the window or a character code for the program. key_press
 * asks window_key first and goes on to map_key when that gives kNone, so a press never has both
 * effects.
 */
#include "runtime/sdl_keys.h"

namespace rt {

int map_key(SDL_Keycode sym, Uint16 mod) {
  if (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return -1;
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_SPACE:
      return 32;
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
      break;
  }
  // SDL numbers the keypad digits 1 to 9 in a row and puts 0 after 9, so 0 has its own test:
  // SDLK_KP_5 gives '1' + 4 = '5'.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return '1' + (sym - SDLK_KP_1);
  if (sym == SDLK_KP_0) return '0';
  if (sym >= SDLK_a && sym <= SDLK_z) {
    // Shift and Caps Lock cancel each other: either alone turns a into A, both together leave a.
    const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    return upper ? sym - 'a' + 'A' : sym;
  }
  // The other printable keys by their unshifted symbol.
  if (sym > 32 && sym < 127) return sym;
  return -1;
}

WindowKey window_key(SDL_Keycode sym, Uint16 mod) {
  switch (sym) {
    case SDLK_F11:
      return WindowKey::kFullscreen;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return (mod & KMOD_ALT) ? WindowKey::kFullscreen : WindowKey::kNone;
    case SDLK_F12:
      return WindowKey::kScreenshot;
    case SDLK_PAUSE:
      return WindowKey::kPause;
    default:
      return WindowKey::kNone;
  }
}

WindowKey key_press(const SDL_KeyboardEvent& e, KeyQueue& keys) {
  if (e.repeat) return WindowKey::kNone;  // each press is read once
  const WindowKey wk = window_key(e.keysym.sym, e.keysym.mod);
  if (wk != WindowKey::kNone) return wk;
  const int code = map_key(e.keysym.sym, e.keysym.mod);
  // The -1 must be stopped before the cast, which would queue it as 255.
  if (code >= 0) keys.push(static_cast<uint8_t>(code));
  return WindowKey::kNone;
}

}  // namespace rt
