// Which program key a key press gives in the window.
#pragma once

#include <SDL.h>

#include "runtime/keys.h"

namespace rt {

// The character code the program reads for a press, or -1 when the press gives
// the program nothing (function keys, arrows, modifiers alone, and any key with
// Ctrl or Alt, which belongs to the window).
int map_key(SDL_Keycode sym, Uint16 mod);

// The keys that belong to the window; they never reach the program.
enum class WindowKey { kNone, kFullscreen, kScreenshot, kPause };
WindowKey window_key(SDL_Keycode sym, Uint16 mod);

// A key press as the window receives it: a repeat is ignored, a window key is
// returned for the window to act on, any other key goes to the program's queue
// when it gives a character (a full queue drops it).
WindowKey key_press(const SDL_KeyboardEvent& e, KeyQueue& keys);

}  // namespace rt
