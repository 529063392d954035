// Which program key a key press gives in the window.
#pragma once

#include <SDL.h>

namespace rt {

// The character code the program reads for a press, or -1 when the press gives
// the program nothing (function keys, arrows, modifiers alone, and any key with
// Ctrl or Alt, which belongs to the window).
int map_key(SDL_Keycode sym, Uint16 mod);

// The keys that belong to the window; they never reach the program.
enum class WindowKey { kNone, kFullscreen, kScreenshot, kPause };
WindowKey window_key(SDL_Keycode sym, Uint16 mod);

}  // namespace rt
