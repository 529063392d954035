#include "hosts/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace rt {

namespace {

bool x11_of(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

// The window a property of the root names, or 0.
Window window_property(Display* d, Window w, Atom property) {
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  Window out = 0;
  if (XGetWindowProperty(d, w, property, 0, 1, False, XA_WINDOW, &type, &format, &n, &after,
                         &data) == Success &&
      data && n == 1 && format == 32)
    out = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return out;
}

}  // namespace

bool x11_window_size(SDL_Window* window, int& w, int& h) {
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw)) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, xw, &a)) return false;
  w = a.width;
  h = a.height;
  return true;
}

int x11_depth(SDL_Window* window) {
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw)) return 0;
  XWindowAttributes a;
  return XGetWindowAttributes(d, xw, &a) ? a.depth : 0;
}

bool x11_frame(SDL_Window* window, int& top, int& left, int& bottom, int& right) {
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw)) return false;
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(d, xw, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
      data && n == 4 && format == 32) {
    const auto* v = reinterpret_cast<const long*>(data);  // Xlib hands format 32 as long
    left = static_cast<int>(v[0]);
    right = static_cast<int>(v[1]);
    top = static_cast<int>(v[2]);
    bottom = static_cast<int>(v[3]);
    found = true;
  }
  if (data) XFree(data);
  return found;
}

namespace {
bool wm_runs(Display* d) {
  // A window manager that follows the EWMH names its check window on the root, and
  // the check window names itself.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const Window wm = window_property(d, DefaultRootWindow(d), check);
  return wm != 0 && window_property(d, wm, check) == wm;
}
}  // namespace

bool x11_window_manager_runs(SDL_Window* window) {
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw)) return true;
  return wm_runs(d);
}

bool x11_wm_grants_fullscreen(SDL_Window* window) {
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw)) return true;  // not X11: the compositor does
  if (!wm_runs(d)) return false;
  const Window root = DefaultRootWindow(d);
  const Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
  const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(d, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &n, &after,
                         &data) == Success &&
      data && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < n && !found; ++i)
      found = atoms[i] == fullscreen;
  }
  if (data) XFree(data);
  return found;
}

void x11_set_legacy_title(SDL_Window* window, const std::string& title_utf8) {
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw)) return;
  char* list[] = {const_cast<char*>(title_utf8.c_str())};
  XTextProperty prop;
  if (Xutf8TextListToTextProperty(d, list, 1, XCompoundTextStyle, &prop) < Success) return;
  XSetWMName(d, xw, &prop);
  XSetWMIconName(d, xw, &prop);
  XFree(prop.value);
  XFlush(d);
}

bool x11_keys_down(SDL_Window* window, X11Keymap& keys) {
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw)) return false;
  char map[32];
  XQueryKeymap(d, map);
  for (size_t i = 0; i < keys.size(); ++i)
    keys[i] = static_cast<uint8_t>(map[i]);
  return true;
}

unsigned x11_key_of(const SDL_SysWMmsg* msg, bool& pressed) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& e = msg->msg.x11.event;
  if (e.type != KeyPress && e.type != KeyRelease) return 0;
  pressed = e.type == KeyPress;
  return e.xkey.keycode;
}

bool x11_configured_size(SDL_Window* window, const SDL_SysWMmsg* msg, int& w, int& h) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& e = msg->msg.x11.event;
  if (e.type != ConfigureNotify) return false;
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw) || e.xconfigure.window != xw) return false;
  w = e.xconfigure.width;
  h = e.xconfigure.height;
  return true;
}

}  // namespace rt
