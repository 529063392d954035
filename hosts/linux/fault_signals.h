// A hardware fault inside the program (SIGSEGV, SIGBUS, SIGFPE, SIGILL) ends it as
// any other fatal error does: the fatal message with the current line on stderr,
// exit code 1. Written from the signal handler, so with write(2) alone.
#pragma once

namespace rt {

// Installs the handlers, on a stack of their own so that a stack overflow is
// reported too. Call once, before the program runs.
void install_fault_handlers();

}  // namespace rt
