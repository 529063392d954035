// The start-up options of the window program.
#pragma once

#include <string>

#include "hosts/sdl/sdl_host.h"

namespace rt {

struct Options {
  WindowOptions window;
  bool help = false;
  bool version = false;
  std::string error;  // set when the command line is wrong
};

Options parse_options(int argc, const char* const* argv);

extern const char kUsage[];

}  // namespace rt
