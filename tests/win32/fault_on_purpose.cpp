#include "tests/win32/fault_on_purpose.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/ops.h"

namespace rt {

void fault_on_purpose(StartOptions& start) {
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
