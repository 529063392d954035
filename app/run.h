// The one run that every host's main calls: the command line answered, then the
// demonstration on the host that the main made.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/window_options.h"
#include "runtime/host.h"
#include "runtime/startup.h"

namespace rt {

// Says a text of the command line's answer: the text, and whether it is an error.
using Tell = std::function<void(const std::string& text, bool error)>;

// Reads the command line. A wrong option, --help or --version is answered through
// `tell` and its exit code returned; otherwise nothing, and `window` holds how the
// window is to open.
std::optional<int> answer_command_line(int argc, const char* const* argv, const Tell& tell,
                                       WindowOptions& window);

// Runs the demonstration on `host` with the fonts of font_folder(), and returns the
// exit code. In a build with the pace benchmark's recorder, a file named by
// SIMILAR_FIGURES_PROBE gets the record of the run's frames, keys and lines.
int run_demonstration(Host& host, StartOptions start = {});

}  // namespace rt
