// The window program's entry: options, then the runtime's start-up with the window.
#include <cstdio>
#include <string>

#include "app/options.h"
#ifdef SF_PROBE
#include "app/probed_run.h"
#endif
#include "demo/globals.h"
#include "demo/texts.h"
#include "hosts/linux/fault_signals.h"
#include "hosts/linux/standard_streams.h"
#include "hosts/sdl/sdl_host.h"
#include "runtime/startup.h"

int main(int argc, char** argv) {
  rt::guard_standard_streams();
  const rt::Options o = rt::parse_options(argc, argv);
  // Errors go to stderr and requested text to stdout, so piped help or version output stays
  // separate from complaints.
  const int answered = rt::answer_options(o, [](const std::string& text, bool error) {
    std::fputs(text.c_str(), error ? stderr : stdout);
  });
  // Zero counts as answered too: --help and --version give 0, a wrong option 2, and only -1 goes
  // on to make the window host.
  if (answered >= 0) return answered;
  rt::install_fault_handlers();
  rt::SdlHost window(o.window);
  rt::StartOptions start;
  start.font_folder = rt::font_folder();
  const rt::Program program{demo::kTitle.bytes, $BAS_MAIN};

#ifdef SF_PROBE
  return rt::run_program_probed(window, program, start);
#else
  return rt::run_program(window, program, start);
#endif
}
