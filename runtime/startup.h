// The start-up: prepares the runtime's services, runs the program's main routine
// once, and turns how it ended into the process's exit code.
#pragma once

#include <functional>
#include <string>

#include "runtime/font.h"
#include "runtime/host.h"
#include "runtime/runtime.h"

namespace rt {

struct Program {
  const char* title_sjis;  // the title: a window's, the page's, the fatal box's caption
  void (*main_routine)();
};

struct StartOptions {
  std::string font_folder;
  // Called once the services are ready, before the main routine: tests and tools
  // attach their observers here.
  std::function<void(Runtime&)> on_ready;
};

// Returns the exit code: 0 after END or a requested quit, 1 after a start-up
// failure or a fatal error (its message on stderr and in the host's error box).
int run_program(Host& host, const Program& program, const StartOptions& options);

}  // namespace rt
