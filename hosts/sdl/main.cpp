// The Linux window program: its streams and fault handlers, then the one run with
// the SDL window.
#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/run.h"
#include "hosts/linux/fault_signals.h"
#include "hosts/linux/standard_streams.h"
#include "hosts/sdl/sdl_host.h"

int main(int argc, char** argv) {
  rt::guard_standard_streams();
  rt::WindowOptions options;
  const auto tell = [](const std::string& text, bool error) {
    std::fputs(text.c_str(), error ? stderr : stdout);
  };
  if (const auto answered = rt::answer_command_line(argc, argv, tell, options)) return *answered;
  rt::install_fault_handlers();
  rt::SdlHost window(options);
  rt::StartOptions start;
  start.font_folder = options.font_folder;
  return rt::run_demonstration(window, start);
}
