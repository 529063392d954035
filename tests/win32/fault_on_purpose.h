// For the test build of the Windows program only: a fault at a chosen line, to show
// that the fatal message box names it. SIMILAR_FIGURES_FAULT="KIND LINE", KIND
// "access" (a write through a null pointer: a hardware fault that nothing
// handles) or "calc" (a division by zero that the runtime's calculation check
// finds).
#pragma once

#include "runtime/startup.h"

namespace rt {

void fault_on_purpose(StartOptions& start);

}  // namespace rt
