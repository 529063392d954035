// The start-up options of the window program.
#pragma once

#include <functional>
#include <string>

#include "app/window_options.h"

namespace rt {

struct Options {
  WindowOptions window;
  bool help = false;
  bool version = false;
  std::string error;  // set when the command line is wrong
};

Options parse_options(int argc, const char* const* argv);

// What the command line asks for before any window: a wrong option, --help or
// --version, said through `tell` (the text, and whether it is an error) in the
// user's language. Returns the program's exit code then, or -1 when the window is
// to open.
int answer_options(const Options& o, const std::function<void(const std::string&, bool)>& tell);

}  // namespace rt
