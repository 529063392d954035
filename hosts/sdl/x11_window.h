// What SDL does not say about an X11 window, asked of the X server itself. Each
// call does nothing (and says so) when the window is not on X11 (Wayland).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace rt {

// The window's size as the X server has it. SDL keeps the size it asked for: under
// a bare X server a fullscreen request changes SDL's idea, not the window.
bool x11_window_size(SDL_Window* window, int& w, int& h);

// The bits a pixel of the window's visual; 0 when unknown.
int x11_depth(SDL_Window* window);

// The frame a window manager put around the window (_NET_FRAME_EXTENTS); false
// while it has put none, or said nothing yet.
bool x11_frame(SDL_Window* window, int& top, int& left, int& bottom, int& right);

// Asks for the window's frame to stand with its outer top-left corner at (x, y), as a
// window manager takes a move (the ICCCM's north-west gravity); without a window
// manager the window itself goes there. SDL's own move allows for the frame only once
// it has read the frame itself, which depends on SDL's version and on timing.
bool x11_move_frame(SDL_Window* window, int x, int y);

// A window manager runs (one that follows the EWMH: most today).
bool x11_window_manager_runs(SDL_Window* window);

// A window manager runs that grants fullscreen (_NET_WM_STATE_FULLSCREEN).
bool x11_wm_grants_fullscreen(SDL_Window* window);

// The legacy WM_NAME property as COMPOUND_TEXT, which old window managers read;
// SDL stores the UTF-8 bytes there as if they were Latin-1.
void x11_set_legacy_title(SDL_Window* window, const std::string& title_utf8);

// The desktop's double-click time in milliseconds (XSETTINGS' Net/DoubleClickTime);
// 0 when no settings manager runs or it gives none.
int x11_double_click_ms(SDL_Window* window);

// The key of an SDL scan code is down on the keyboard now, whatever window has the
// focus (XQueryKeymap); false when that cannot be told.
bool x11_key_down(SDL_Window* window, SDL_Scancode key);

}  // namespace rt
