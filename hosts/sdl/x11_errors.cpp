#include "hosts/sdl/x11_errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <string>

#include "hosts/kit/catalogue.h"

namespace rt {

namespace {

bool g_ending = false;
char g_error[256];  // set once, from the handler

int on_x_error(Display* display, XErrorEvent* e) {
  if (g_ending || g_error[0]) return 0;
  char text[128];
  XGetErrorText(display, e->error_code, text, sizeof text);
  std::snprintf(g_error, sizeof g_error, "%s",
                say(Msg::kDisplayError, {text, std::to_string(e->request_code)}).c_str());
  return 0;
}

}  // namespace

void watch_x_errors() {
  g_ending = false;
  g_error[0] = '\0';
  XSetErrorHandler(on_x_error);
}

void x_errors_ending() {
  g_ending = true;
}

const char* x_error_seen() {
  return g_error[0] ? g_error : nullptr;
}

}  // namespace rt
