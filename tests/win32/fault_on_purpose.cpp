// The test build of the Windows program: a fault at a chosen line, to show that the
// fatal message box names it. SIMILAR_FIGURES_FAULT="KIND LINE", KIND "access" (a
// write through a null pointer: a hardware fault that nothing handles) or "calc" (a
// division by zero that the runtime's calculation check finds).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hosts/win32/start_hook.h"
#include "runtime/ops.h"

namespace rt {

void prepare_start(StartOptions& start) {
  const char* spec = std::getenv("SIMILAR_FIGURES_FAULT");
  char kind[16] = "";
  int line = 0;
  if (!spec || std::sscanf(spec, "%15s %d", kind, &line) != 2) return;
  const bool access = std::strcmp(kind, "access") == 0;
  start.on_ready = [access, line](Runtime& r) {
    r.on_line = [access, line](int32_t reached) {
      if (reached != line) return;
      if (access) {
        int* volatile nowhere = nullptr;
        *nowhere = 1;
      }
      volatile long double zero = 0.0L;
      volatile long double q = 1.0L / zero;
      (void)q;
      $PnErrSetCal();
    };
  };
}

}  // namespace rt
