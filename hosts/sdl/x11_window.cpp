/*
 * Asks the X server about an SDL window over the display connection and window id that SDL itself
 * holds. Each exported call first gets those two through x11_of, and a window that is not on X11
 * ends the call there with its fallback value. Several answers are window properties: a reply
 * counts only when its format fits, and the buffer Xlib allocated is freed whether or not it did.
 * Nothing is cached, so each answer holds for the moment of the call.
 */
#include "hosts/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <string>

#include "hosts/sdl/xsettings.h"

namespace rt {

namespace {

// Both outputs are set only on true. The display remains SDL's own connection, so callers must not
// close it.
bool x11_of(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which struct layout the caller was built with, so it must be
  // filled in before the query.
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
  // A property that is absent or of another type also returns Success, but with no items; the test
  // n == 1 is what turns it down.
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
    // The property's order is left, right, top, bottom, not that of the parameters: 4, 4, 24, 4
    // gives a top of 24.
    left = static_cast<int>(v[0]);
    right = static_cast<int>(v[1]);
    top = static_cast<int>(v[2]);
    bottom = static_cast<int>(v[3]);
    found = true;
  }
  if (data) XFree(data);
  return found;
}

bool x11_move_frame(SDL_Window* window, int x, int y) {
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw)) return false;
  XMoveWindow(d, xw, x, y);
  // XMoveWindow only queues the request. The flush sends it now but waits for no answer, so true
  // means asked, not moved.
  XFlush(d);
  return true;
}

namespace {
bool wm_runs(Display* d) {
  // A window manager that follows the EWMH names its check window on the root, and
  // the check window names itself.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const Window wm = window_property(d, DefaultRootWindow(d), check);
  // The zero test comes first so that the second query is never made on window 0.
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
  // This is asked first because a root property outlives the client that set it: a list left by a
  // manager that has ended must not count.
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
  // Negative results are errors. A positive one counts characters that could not be converted, and
  // the property is still made, so the title is set with substitutes.
  if (Xutf8TextListToTextProperty(d, list, 1, XCompoundTextStyle, &prop) < Success) return;
  XSetWMName(d, xw, &prop);
  XSetWMIconName(d, xw, &prop);
  XFree(prop.value);
  XFlush(d);
}

namespace {
// The X key symbol of the keys the program and the window read.
KeySym keysym_of(SDL_Keycode k) {
  if (k >= 0x20 && k < 0x7F) return static_cast<KeySym>(k);  // Latin-1: the same codes
  // SDL numbers the keypad's 1 to 9 in a row, as X does, so 3 becomes XK_KP_1 + 2. SDL's 0 comes
  // after 9, hence its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return XK_KP_1 + static_cast<KeySym>(k - SDLK_KP_1);
  switch (k) {
    case SDLK_RETURN:
      return XK_Return;
    case SDLK_KP_ENTER:
      return XK_KP_Enter;
    case SDLK_BACKSPACE:
      return XK_BackSpace;
    case SDLK_TAB:
      return XK_Tab;
    case SDLK_ESCAPE:
      return XK_Escape;
    case SDLK_F11:
      return XK_F11;
    case SDLK_F12:
      return XK_F12;
    case SDLK_PAUSE:
      return XK_Pause;
    case SDLK_KP_0:
      return XK_KP_0;
    case SDLK_KP_PERIOD:
      return XK_KP_Decimal;
    case SDLK_KP_PLUS:
      return XK_KP_Add;
    case SDLK_KP_MINUS:
      return XK_KP_Subtract;
    case SDLK_KP_MULTIPLY:
      return XK_KP_Multiply;
    case SDLK_KP_DIVIDE:
      return XK_KP_Divide;
    default:
      return NoSymbol;
  }
}
}  // namespace

bool x11_key_down(SDL_Window* window, SDL_Scancode key) {
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw)) return false;
  // The scan code is taken through SDL's current layout to a key symbol, then to the server's key
  // code. A key that keysym_of does not list reads as not down.
  const KeySym sym = keysym_of(SDL_GetKeyFromScancode(key));
  if (sym == NoSymbol) return false;
  const KeyCode code = XKeysymToKeycode(d, sym);
  if (code == 0) return false;
  char map[32];
  XQueryKeymap(d, map);
  // The map holds one bit for each of 256 key codes, lowest bit first: code 38 is bit 6 of byte 4.
  return (static_cast<unsigned char>(map[code / 8]) >> (code % 8) & 1) != 0;
}

int x11_double_click_ms(SDL_Window* window) {
  Display* d;
  Window xw;
  if (!x11_of(window, d, xw)) return 0;
  const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(d));
  // With True an atom is looked up but not created; None means no client has ever used the name,
  // so there is nothing to read.
  const Atom owner_atom = XInternAtom(d, selection.c_str(), True);
  const Atom settings = XInternAtom(d, "_XSETTINGS_SETTINGS", True);
  if (owner_atom == None || settings == None) return 0;
  // The manager cannot go between the question who it is and the read of its
  // window: a window gone would be an X error, which ends the program.
  XGrabServer(d);
  const Window owner = XGetSelectionOwner(d, owner_atom);
  Atom type;
  int format = 0;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  const bool read =
      owner != None && XGetWindowProperty(d, owner, settings, 0, 65536, False, settings, &type,
                                          &format, &n, &after, &data) == Success;
  XUngrabServer(d);
  // The ungrab is only queued until flushed, and other clients' requests stand still while the
  // server is grabbed.
  XFlush(d);
  std::optional<int32_t> ms;
  // Format 8 makes n a count of bytes, as the parser expects. It returns a plain number, so the
  // buffer can be freed right after.
  if (read && data && format == 8) ms = xsettings_int(data, n, "Net/DoubleClickTime");
  if (data) XFree(data);
  return ms && *ms > 0 ? *ms : 0;
}

}  // namespace rt
