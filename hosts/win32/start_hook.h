// A last word on the start options before the program runs, given by the source
// that a build links in: the program's own (hosts/win32/no_start_hook.cpp) leaves them as
// they are; a test build of the same program may add to them.
#pragma once

#include "runtime/startup.h"

namespace rt {

void prepare_start(StartOptions& start);

}  // namespace rt
