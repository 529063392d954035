// The start-up options of the window program.
#pragma once

#include <string>

// WindowOptions: the window host's own.
#ifdef _WIN32
#include "hosts/win32/win32_host.h"
#else
#include "hosts/sdl/sdl_host.h"
#endif

namespace rt {

struct Options {
  WindowOptions window;
  bool help = false;
  bool version = false;
  std::string error;  // set when the command line is wrong
};

Options parse_options(int argc, const char* const* argv);

extern const char kUsage[];
// What --help prints: the usage, the options and the keys.
extern const char kHelp[];

}  // namespace rt
