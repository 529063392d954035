#include "hosts/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "locale/catalogue.h"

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

// The connection is gone (the X server ended, the session was closed): Xlib would
// print its own words, which differ with the way the connection broke, and exit.
// The program says it in the user's language instead, and ends with code 1; from
// here on nothing can be drawn or asked of the display.
int on_x_connection_lost(Display*) {
  static const std::string said = "similar-figures: " + say(Msg::kDisplayLost) + "\n";
  std::fflush(stdout);
  if (!g_ending) (void)!write(STDERR_FILENO, said.data(), said.size());
  _exit(g_ending ? 0 : 1);
}

}  // namespace

void watch_x_errors() {
  g_ending = false;
  g_error[0] = '\0';
  XSetErrorHandler(on_x_error);
  XSetIOErrorHandler(on_x_connection_lost);
}

void x_errors_ending() {
  g_ending = true;
}

const char* x_error_seen() {
  return g_error[0] ? g_error : nullptr;
}

}  // namespace rt
