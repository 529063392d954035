// The SDL host's key events as the input of the key rules.
#include "hosts/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "runtime/key_rules.h"

namespace {

using rt::WindowKey;

// Feeds hand-made SDL key events through two steps: key_event joins an event with what was typed,
// and key_action turns the result into a character code for the program, a command for the window,
// or neither. The typed part comes in three forms: a character, a report that nothing was typed,
// and no report at all. The last form leaves SDL's key code and modifiers as the only source of a
// character. Each row of the table is run as a fresh press and then as a repeat.
constexpr rt::TypedKey typed(uint8_t ch, bool level3 = false) {
  return {true, ch, level3};
}
// True with character 0 means the typing is known and was empty, which is not the same as kUntold.
// Return still gives 13 with it, because that code comes from the key and not from a typed
// character.
constexpr rt::TypedKey kTypedNothing{true, 0, false};
constexpr rt::TypedKey kUntold{};  // Wayland: SDL's key code only

// The SDL host's part: each SDL key event, with what X says it typed, becomes the
// event the rules expect.
TEST(SdlKeys, TranslateIntoTheRulesInput) {
  const struct {
    const char* what;
    SDL_Keycode sym;
    Uint16 mod;
    // The third-level flag decides what right Alt means: '@' typed with it gives '@', while '1'
    // typed without it gives -1.
    rt::TypedKey typed;
    // -1 means that the program gets no code. Page Down and Right give 13, the same code as
    // Return, but Page Up and Left give -1.
    int code;
    // Every row that expects a window command also expects code -1, so a key meant for the window
    // never reaches the program as well.
    WindowKey window;
  } kCases[] = {
      {"Return", SDLK_RETURN, KMOD_NONE, kTypedNothing, 13, WindowKey::kNone},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, kTypedNothing, 13, WindowKey::kNone},
      {"Space", SDLK_SPACE, KMOD_NONE, typed(' '), 32, WindowKey::kNone},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, kTypedNothing, 27, WindowKey::kNone},
      // US.
      {"y", SDLK_y, KMOD_NONE, typed('y'), 'y', WindowKey::kNone},
      {"Shift+y", SDLK_y, KMOD_LSHIFT, typed('Y'), 'Y', WindowKey::kNone},
      {"Shift+1", SDLK_1, KMOD_LSHIFT, typed('!'), '!', WindowKey::kNone},
      {"Shift+/", SDLK_SLASH, KMOD_LSHIFT, typed('?'), '?', WindowKey::kNone},
      {"keypad 5, Num Lock", SDLK_KP_5, KMOD_NUM, typed('5'), '5', WindowKey::kNone},
      {"keypad 5 is Begin", SDLK_KP_5, KMOD_NONE, kTypedNothing, -1, WindowKey::kNone},
      {"right Alt+1 without a third level", SDLK_1, KMOD_RALT, typed('1'), -1, WindowKey::kNone},
      // Japanese (JIS).
      {"JIS Shift+2", SDLK_2, KMOD_LSHIFT, typed('"'), '"', WindowKey::kNone},
      {"JIS Shift+7", SDLK_7, KMOD_LSHIFT, typed('\''), '\'', WindowKey::kNone},
      {"JIS right of 0", SDLK_MINUS, KMOD_NONE, typed('-'), '-', WindowKey::kNone},
      {"JIS Shift+right of 0", SDLK_MINUS, KMOD_LSHIFT, typed('='), '=', WindowKey::kNone},
      // French (AZERTY): the top row's digits need Shift; AltGr is SDL's right Alt.
      {"AZERTY &", SDLK_AMPERSAND, KMOD_NONE, typed('&'), '&', WindowKey::kNone},
      {"AZERTY Shift+&", SDLK_AMPERSAND, KMOD_LSHIFT, typed('1'), '1', WindowKey::kNone},
      {"AZERTY AltGr+0", SDLK_0, KMOD_RALT, typed('@', true), '@', WindowKey::kNone},
      {"AZERTY ^, a dead key", SDLK_CARET, KMOD_NONE, kTypedNothing, -1, WindowKey::kNone},
      {"e with an accent", 0xE9, KMOD_NONE, kTypedNothing, -1, WindowKey::kNone},
      // Without X: the key code's character, unshifted, letters cased.
      {"untold y, Caps Lock", SDLK_y, KMOD_CAPS, kUntold, 'Y', WindowKey::kNone},
      {"untold Shift+y", SDLK_y, KMOD_LSHIFT, kUntold, 'Y', WindowKey::kNone},
      {"untold Shift+9", SDLK_9, KMOD_LSHIFT, kUntold, '9', WindowKey::kNone},
      {"untold keypad 5, Num Lock", SDLK_KP_5, KMOD_NUM, kUntold, '5', WindowKey::kNone},
      {"untold keypad 5", SDLK_KP_5, KMOD_NONE, kUntold, -1, WindowKey::kNone},
      {"untold keypad +", SDLK_KP_PLUS, KMOD_NONE, kUntold, '+', WindowKey::kNone},
      // Other keys, and the window's.
      {"Up", SDLK_UP, KMOD_NONE, kTypedNothing, -1, WindowKey::kNone},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, kTypedNothing, -1, WindowKey::kNone},
      {"Delete", SDLK_DELETE, KMOD_NONE, kTypedNothing, -1, WindowKey::kNone},
      {"F1", SDLK_F1, KMOD_NONE, kTypedNothing, -1, WindowKey::kHelp},
      {"F3", SDLK_F3, KMOD_NONE, kTypedNothing, -1, WindowKey::kSlower},
      {"F4", SDLK_F4, KMOD_NONE, kTypedNothing, -1, WindowKey::kFaster},
      {"F9", SDLK_F9, KMOD_NONE, kTypedNothing, -1, WindowKey::kPause},
      {"F10", SDLK_F10, KMOD_NONE, kTypedNothing, -1, WindowKey::kStep},
      {"Page Down", SDLK_PAGEDOWN, KMOD_NONE, kTypedNothing, 13, WindowKey::kNone},
      {"Right", SDLK_RIGHT, KMOD_NONE, kTypedNothing, 13, WindowKey::kNone},
      {"Page Up", SDLK_PAGEUP, KMOD_NONE, kTypedNothing, -1, WindowKey::kNone},
      {"Left", SDLK_LEFT, KMOD_NONE, kTypedNothing, -1, WindowKey::kNone},
      {"Ctrl+s", SDLK_s, KMOD_LCTRL, kTypedNothing, -1, WindowKey::kScreenshot},
      {"Ctrl+c", SDLK_c, KMOD_LCTRL, kTypedNothing, -1, WindowKey::kNone},
      {"right Alt+Return", SDLK_RETURN, KMOD_RALT, kTypedNothing, -1, WindowKey::kFullscreen},
      {"F11", SDLK_F11, KMOD_NONE, kTypedNothing, -1, WindowKey::kFullscreen},
      {"F12", SDLK_F12, KMOD_NONE, kTypedNothing, -1, WindowKey::kScreenshot},
      {"Pause", SDLK_PAUSE, KMOD_NONE, kTypedNothing, -1, WindowKey::kPause},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Zeroed first, so repeat starts at 0 and the first pass is a fresh press; only the key code
    // and the modifiers vary by row.
    SDL_KeyboardEvent e{};
    e.keysym.sym = c.sym;
    e.keysym.mod = c.mod;
    const rt::KeyAction a = rt::key_action(rt::key_event(e, c.typed));
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(a.window, c.window);
    // A held key must give the program nothing more: Return gives 13 at first and -1 as a repeat.
    // The window command of a repeat is not checked.
    e.repeat = 1;
    EXPECT_EQ(rt::key_action(rt::key_event(e, c.typed)).code, -1);
  }
}

}  // namespace
