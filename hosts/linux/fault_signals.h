// A hardware fault inside the program (SIGSEGV, SIGBUS, SIGFPE, SIGILL) ends it as
// any other fatal error does: the fatal message with the current line on stderr
// (and in the window's box, below), exit code 1. Written from the signal handler,
// so with write(2) alone.
#pragma once

#include <functional>
#include <string>

namespace rt {

// Shows the fatal message in a box under the caption, until it is closed.
using FaultBox = std::function<void(const std::string& caption_utf8, const std::string& text_utf8)>;

// Installs the handlers, on a stack of their own so that a stack overflow is
// reported too. Call once, before the program runs. With `box`, the message is
// also shown in it: a handler may do no more than write, so the box is shown by a
// copy of the process made here, before anything else starts (no thread, no
// display yet), which waits on a pipe and is told the message there; the faulting
// process waits for the box to be closed, then ends.
void install_fault_handlers(FaultBox box = nullptr);

// The box's caption (the window's title), once it is known.
void set_fault_caption(const std::string& caption_utf8);

}  // namespace rt
