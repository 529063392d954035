// The window program's entry: options, then the runtime's start-up with the window.
#include <cstdio>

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

#ifndef SF_VERSION
#define SF_VERSION "0"
#endif

int main(int argc, char** argv) {
  rt::guard_standard_streams();
  const rt::Options o = rt::parse_options(argc, argv);
  if (!o.error.empty()) {
    std::fprintf(stderr, "similar-figures: %s; %s\n", o.error.c_str(), rt::kUsage);
    return 2;
  }
  if (o.help) {
    std::fputs(rt::kHelp, stdout);
    return 0;
  }
  if (o.version) {
    std::printf("similar-figures %s\n", SF_VERSION);
    return 0;
  }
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
