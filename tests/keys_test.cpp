// Which key presses the program reads, and the keyboard buffer.
#include "runtime/keys.h"

#include <gtest/gtest.h>

#include "runtime/sdl_keys.h"

namespace {

// Each row pairs a key and modifier state with the code map_key must return, where -1 means the
// program gets nothing. For letters, Shift and Caps Lock cancel out: y with either gives 'Y', with
// both 'y'. Shift leaves digits and symbols unchanged, and Num Lock has no effect. Ctrl or Alt
// turns even c, 1 and Return into -1.
TEST(KeyMap, PressesGiveTheseCodes) {
  const struct {
    SDL_Keycode sym;
    Uint16 mod;
    int code;
  } kCases[] = {
      {SDLK_RETURN, KMOD_NONE, 13},
      {SDLK_KP_ENTER, KMOD_NONE, 13},
      {SDLK_KP_ENTER, KMOD_NUM, 13},
      {SDLK_a, KMOD_NONE, 'a'},
      {SDLK_y, KMOD_LSHIFT, 'Y'},
      {SDLK_y, KMOD_CAPS, 'Y'},
      {SDLK_y, KMOD_CAPS | KMOD_RSHIFT, 'y'},
      {SDLK_n, KMOD_NUM, 'n'},
      {SDLK_1, KMOD_NONE, '1'},
      {SDLK_5, KMOD_LSHIFT, '5'},  // unshifted symbol
      {SDLK_KP_9, KMOD_NUM, '9'},
      {SDLK_KP_0, KMOD_NONE, '0'},
      {SDLK_KP_5, KMOD_NONE, '5'},
      {SDLK_SPACE, KMOD_NONE, 32},
      {SDLK_BACKSPACE, KMOD_NONE, 8},
      {SDLK_TAB, KMOD_NONE, 9},
      {SDLK_ESCAPE, KMOD_NONE, 27},
      {SDLK_MINUS, KMOD_NONE, '-'},
      {SDLK_SLASH, KMOD_LSHIFT, '/'},
      {SDLK_KP_PLUS, KMOD_NONE, '+'},
      {SDLK_F1, KMOD_NONE, -1},
      {SDLK_F11, KMOD_NONE, -1},
      {SDLK_UP, KMOD_NONE, -1},
      {SDLK_LSHIFT, KMOD_LSHIFT, -1},
      {SDLK_LCTRL, KMOD_LCTRL, -1},
      {SDLK_CAPSLOCK, KMOD_NONE, -1},
      {SDLK_DELETE, KMOD_NONE, -1},
      {SDLK_c, KMOD_LCTRL, -1},
      {SDLK_RETURN, KMOD_LALT, -1},  // Alt+Enter belongs to the window
      {SDLK_1, KMOD_RALT, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    EXPECT_EQ(rt::map_key(c.sym, c.mod), c.code);
  }
}

// An empty queue pops -1, which no stored byte can equal because the codes are unsigned.
TEST(KeyQueue, HoldsFifteenOldestFirstAndDropsWhenFull) {
  rt::KeyQueue q;
  EXPECT_EQ(q.pop(), -1);
  // Fills the queue with 'a' to 'o', the fifteenth letter.
  for (int i = 0; i < 15; ++i)
    EXPECT_TRUE(q.push(static_cast<uint8_t>('a' + i)));
  // The refused 'z' must leave the fifteen waiting codes as they were; the pops below would show
  // it if it had replaced one.
  EXPECT_FALSE(q.push('z'));
  EXPECT_EQ(q.size(), 15);
  EXPECT_EQ(q.pop(), 'a');
  EXPECT_TRUE(q.push('!'));  // room again; it goes last
  // Starts at 1 because 'a' is already out, so 'b' to 'o' come before the later '!'.
  for (int i = 1; i < 15; ++i)
    EXPECT_EQ(q.pop(), 'a' + i);
  EXPECT_EQ(q.pop(), '!');
  EXPECT_EQ(q.pop(), -1);
}

}  // namespace

namespace {

// Puts the same press through window_key and map_key, so that no key can act on the window and
// also reach the program.
TEST(WindowKeys, BelongToTheWindowAndNeverToTheProgram) {
  const struct {
    SDL_Keycode sym;
    Uint16 mod;
    rt::WindowKey key;
  } kCases[] = {
      {SDLK_F11, KMOD_NONE, rt::WindowKey::kFullscreen},
      {SDLK_RETURN, KMOD_LALT, rt::WindowKey::kFullscreen},
      {SDLK_KP_ENTER, KMOD_RALT, rt::WindowKey::kFullscreen},
      {SDLK_F12, KMOD_NONE, rt::WindowKey::kScreenshot},
      {SDLK_PAUSE, KMOD_NONE, rt::WindowKey::kPause},
      {SDLK_RETURN, KMOD_NONE, rt::WindowKey::kNone},
      {SDLK_KP_ENTER, KMOD_NONE, rt::WindowKey::kNone},
      {SDLK_5, KMOD_NONE, rt::WindowKey::kNone},
      {SDLK_y, KMOD_LSHIFT, rt::WindowKey::kNone},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    EXPECT_EQ(rt::window_key(c.sym, c.mod), c.key);
    // A window key gives the program nothing; every other key here does.
    if (c.key != rt::WindowKey::kNone) {
      EXPECT_EQ(rt::map_key(c.sym, c.mod), -1);
    } else {
      // Any code will do here, as PressesGiveTheseCodes pins the exact values.
      EXPECT_GE(rt::map_key(c.sym, c.mod), 0);
    }
  }
  EXPECT_EQ(rt::map_key(SDLK_RETURN, KMOD_LALT), -1);  // Alt+Enter is no Enter
}

}  // namespace
