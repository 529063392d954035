// What a key press types on the X server's keyboard layout. SDL tells only the
// key's unshifted character unless its text input runs, and that brings an input
// method that may compose or swallow keys; the X event itself tells the character.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include "hosts/sdl/sdl_keys.h"

namespace rt {

// The character an X KeyPress types with its modifiers (Shift, Lock, the third
// level), looked up without an input method. SDL hands each X event to its queue
// (SDL_SYSWMEVENT) just before its own events of it. False when `msg` is no X key
// press.
bool x11_typed_key(const SDL_SysWMmsg& msg, TypedKey& typed);

}  // namespace rt
