// The window programs' command line.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/window_options.h"

namespace rt {

struct Options {
  WindowOptions window;
  bool help = false;
  bool version = false;
  std::string record;  // --record FILE
  std::string replay;  // --replay FILE
  std::string error;   // set when the command line is wrong
};

Options parse_options(int argc, const char* const* argv);

// What the command line asks for before any window: a wrong option, --help or
// --version, said through `tell` (the text, and whether it is an error) in the
// user's language. --help names the window's keys where the host has them
// (window_keys: a window program; a host without a window has none). Returns the
// program's exit code then, or -1 when the program is to run.
int answer_options(const Options& o, bool window_keys,
                   const std::function<void(const std::string&, bool)>& tell);

// Both, for a window program's main: a wrong option, --help or --version answered
// through `tell`, and its exit code returned; otherwise nothing, and `window` holds
// how the window is to open, with the fonts' folder of font_folder().
std::optional<int> answer_command_line(int argc, const char* const* argv,
                                       const std::function<void(const std::string&, bool)>& tell,
                                       WindowOptions& window);

}  // namespace rt
