/*
 * Runs the program directly, or through a recording host when the environment names a file.
 */
#include "app/probed_run.h"

#include <cstdlib>

#include "hosts/headless/probe_host.h"

namespace rt {

int run_program_probed(Host& window, const Program& program, StartOptions start) {
  const char* probe = std::getenv("SIMILAR_FIGURES_PROBE");
  if (!probe || !*probe) return run_program(window, program, start);
  // Declared here so that it outlives the run, whose callbacks hold it by reference.
  ProbeHost host(window, probe);
  start.on_ready = [&host](Runtime& r) {
    r.on_line = [&host](int32_t line) { host.on_line(line); };
  };
  return run_program(host, program, start);
}

}  // namespace rt
