// The SDL host's key events as the input of the key rules.
#include "hosts/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "runtime/key_rules.h"

namespace {

using rt::WindowKey;

// The SDL host's part: each SDL key event becomes the event the rules expect.
TEST(SdlKeys, TranslateIntoTheRulesInput) {
  const struct {
    SDL_Keycode sym;
    Uint16 mod;
    int code;
    WindowKey window;
  } kCases[] = {
      {SDLK_RETURN, KMOD_NONE, 13, WindowKey::kNone},
      {SDLK_KP_ENTER, KMOD_NONE, 13, WindowKey::kNone},
      {SDLK_y, KMOD_LSHIFT, 'Y', WindowKey::kNone},
      {SDLK_y, KMOD_CAPS, 'Y', WindowKey::kNone},
      {SDLK_SLASH, KMOD_LSHIFT, '/', WindowKey::kNone},
      {SDLK_KP_5, KMOD_NUM, '5', WindowKey::kNone},
      {SDLK_KP_5, KMOD_NONE, -1, WindowKey::kNone},
      {SDLK_KP_PLUS, KMOD_NONE, '+', WindowKey::kNone},
      {SDLK_SPACE, KMOD_NONE, 32, WindowKey::kNone},
      {SDLK_ESCAPE, KMOD_NONE, 27, WindowKey::kNone},
      {SDLK_UP, KMOD_NONE, -1, WindowKey::kNone},
      {SDLK_LSHIFT, KMOD_LSHIFT, -1, WindowKey::kNone},
      {SDLK_DELETE, KMOD_NONE, -1, WindowKey::kNone},
      {SDLK_F1, KMOD_NONE, -1, WindowKey::kNone},
      {SDLK_c, KMOD_LCTRL, -1, WindowKey::kNone},
      {SDLK_RETURN, KMOD_RALT, -1, WindowKey::kFullscreen},
      {SDLK_F11, KMOD_NONE, -1, WindowKey::kFullscreen},
      {SDLK_F12, KMOD_NONE, -1, WindowKey::kScreenshot},
      {SDLK_PAUSE, KMOD_NONE, -1, WindowKey::kPause},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    SDL_KeyboardEvent e{};
    e.keysym.sym = c.sym;
    e.keysym.mod = c.mod;
    const rt::KeyAction a = rt::key_action(rt::key_event(e));
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(a.window, c.window);
    e.repeat = 1;
    EXPECT_EQ(rt::key_action(rt::key_event(e)).code, -1);
  }
}

}  // namespace
