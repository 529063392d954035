// The window program's run, recorded for the pace benchmark when it asks.
#pragma once

#include "runtime/startup.h"

namespace rt {

// run_program() on `window`; when SIMILAR_FIGURES_PROBE names a file, through a
// ProbeHost that records frames, keys and lines into it.
int run_program_probed(Host& window, const Program& program, StartOptions start);

}  // namespace rt
