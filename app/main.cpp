// The window program's entry: options, then the runtime's start-up with the window.
#include <cstdio>
#include <cstdlib>

#include "app/options.h"
#include "demo/globals.h"
#include "demo/texts.h"
#include "hosts/headless/probe_host.h"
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
    std::printf(
        "%s\n"
        "Shows similar figures: a pentagon enlarged about the top-left corner.\n"
        "  --fullscreen  start in fullscreen\n"
        "  --scale N     open the window at N times 672 x 480\n"
        "Keys: any key starts; Y repeats the introduction; Enter records AB and CD;\n"
        "in the closing menu 1 ends, 5 draws the guide lines, 9 starts again.\n",
        rt::kUsage);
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

  // The pace benchmark asks for a record of frames, keys and lines.
  if (const char* probe = std::getenv("SIMILAR_FIGURES_PROBE"); probe && *probe) {
    rt::ProbeHost host(window, probe);
    start.on_ready = [&host](rt::Runtime& r) {
      r.on_line = [&host](int32_t line) { host.on_line(line); };
    };
    return rt::run_program(host, program, start);
  }
  return rt::run_program(window, program, start);
}
