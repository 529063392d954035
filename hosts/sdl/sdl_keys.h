// An SDL key event as the runtime's host-neutral key event.
#pragma once

#include <SDL.h>

#include "runtime/key_rules.h"

namespace rt {

KeyEvent key_event(const SDL_KeyboardEvent& e);

}  // namespace rt
