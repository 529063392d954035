// What SDL does not say about an X11 window, asked of the X server itself. Each
// call does nothing (and says so) when the window is not on X11 (Wayland).
#pragma once

#include <SDL.h>

#include <array>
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

// A window manager runs (one that follows the EWMH: most today).
bool x11_window_manager_runs(SDL_Window* window);

// A window manager runs that grants fullscreen (_NET_WM_STATE_FULLSCREEN).
bool x11_wm_grants_fullscreen(SDL_Window* window);

// The legacy WM_NAME property as COMPOUND_TEXT, which old window managers read;
// SDL stores the UTF-8 bytes there as if they were Latin-1.
void x11_set_legacy_title(SDL_Window* window, const std::string& title_utf8);

// The keys down on the keyboard now, whatever window has the focus: one bit per
// X key code (XQueryKeymap).
using X11Keymap = std::array<uint8_t, 32>;
bool x11_keys_down(SDL_Window* window, X11Keymap& keys);

// The X key code of a raw key event (SDL_SYSWMEVENT), with `pressed` set for a
// press; 0 for any other event.
unsigned x11_key_of(const SDL_SysWMmsg* msg, bool& pressed);

// A raw event that gives the window's new size (ConfigureNotify): SDL reports a
// size change when it asks for one, which may come before the change itself.
bool x11_configured_size(SDL_Window* window, const SDL_SysWMmsg* msg, int& w, int& h);

}  // namespace rt
