// The X errors that reach the window program. Xlib's own handler prints the error
// and exits with code 1 at whatever point the error is read, even at the very end.
// An error can arrive after the program has chosen to end: SDL wakes its event wait
// through a second X connection, and when the window is closed as that wake-up is
// in flight, the server may destroy the window first and answer the wake-up with
// BadWindow (X_SendEvent), read only when SDL closes that connection. That is no
// failure of the program. An error while it runs is: one line, and the program
// ends with code 1 at its next poll. A connection lost while it runs is said in
// the program's own words, and the program ends with code 1 at once.
#pragma once

namespace rt {

// Takes over Xlib's error handlers; call before SDL_Init, which keeps the handler it
// finds and restores it before it closes its X connections.
void watch_x_errors();
// From now on errors are the end's own and are ignored.
void x_errors_ending();
// The first error while running, as one line; nullptr when none came.
const char* x_error_seen();

}  // namespace rt
