/*
 * Builds the demonstration's program and runs it on the given host, with a recorder in between
 * when one is compiled in and requested.
 */
#include "app/run.h"

#include <cstdlib>

#include "demo/globals.h"
#include "demo/texts.h"
#ifdef SF_PROBE
#include "app/probe_host.h"
#endif

namespace rt {

int run_demonstration(Host& host, StartOptions start) {
  const Program program{demo::kTitle.bytes, $BAS_MAIN};
#ifdef SF_PROBE
  const char* probe = std::getenv("SIMILAR_FIGURES_PROBE");
  if (probe && *probe) {
    ProbeHost recorder(host, probe);
    // Copied before the hook is replaced, so the caller's own still runs, after the line observer
    // is attached.
    auto ready = start.on_ready;
    start.on_ready = [&recorder, ready](Runtime& r) {
      r.on_line = [&recorder](int32_t line) { recorder.on_line(line); };
      if (ready) ready(r);
    };
    return run_program(recorder, program, start);
  }
#endif
  return run_program(host, program, start);
}

}  // namespace rt
