#include "hosts/sdl/x11_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace rt {

bool x11_typed_key(const SDL_SysWMmsg& msg, TypedKey& typed) {
  if (msg.subsystem != SDL_SYSWM_X11 || msg.msg.x11.event.type != KeyPress) return false;
  XKeyEvent key = msg.msg.x11.event.xkey;
  char text[8];
  KeySym sym;
  const int n = XLookupString(&key, text, sizeof text, &sym, nullptr);
  typed = TypedKey{};
  typed.known = true;
  const unsigned char c = static_cast<unsigned char>(text[0]);
  if (n == 1 && c > 0x20 && c < 0x7F) typed.ch = c;
  // AltGr is the modifier that ISO_Level3_Shift (or the older Mode_switch) sets,
  // usually Mod5; right Alt on a layout without a third level is Alt (Mod1).
  const unsigned level3 = XkbKeysymToModifiers(key.display, XK_ISO_Level3_Shift) |
                          XkbKeysymToModifiers(key.display, XK_Mode_switch);
  typed.level3 = (key.state & level3) != 0;
  return true;
}

}  // namespace rt
