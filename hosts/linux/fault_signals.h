// A hardware fault inside the program (SIGSEGV, SIGBUS, SIGFPE, SIGILL) ends it as
// any other fatal error does: the fatal message with the current line on stderr,
// exit code 1. Written from the signal handler, so with write(2) alone.
#pragma once

namespace rt {

// Called from the fault's handler before the message, for a host that must put its
// terminal or screen back first (a terminal's own mode, a mode of the display). It
// runs inside a signal handler: it may call only what is safe there (write(2),
// tcsetattr(), no allocation, no stdio, no lock).
using FaultRestore = void (*)();

// Installs the handlers, on a stack of their own so that a stack overflow is
// reported too, and the host's `restore` (none by default). Call once, before the
// program runs.
void install_fault_handlers(FaultRestore restore = nullptr);

}  // namespace rt
