// A program that divides by zero on its line 12, for the page's fatal-error test;
// at fault.html#trap it traps there instead, after a wait for a key.
#include <emscripten.h>

#include "demo/texts.h"
#include "hosts/web/web_host.h"
#include "runtime/ops.h"
#include "runtime/startup.h"

namespace {

const rt::ModuleBlock kMcb = {"fault.bas", 0};

void divide_by_zero() {
  $PbSetMcbMain(&kMcb);
  $PbSetMcb(&kMcb);
  $PbSetCurLineDbg(12);
  $PbCheckTrapMsg();
  volatile Extended zero = 0;
  const Extended v = 1 / zero;
  $PnErrSetCal();
  $PbFstSng(v);
}

// clang-format off
EM_JS(int, trap_asked, (), {
  return location.hash === '#trap' ? 1 : 0;
});
// clang-format on

void trap_after_a_wait() {
  $PbSetMcbMain(&kMcb);
  $PbSetMcb(&kMcb);
  $PbSetCurLineDbg(12);
  // Empty key reads close together: a wait, through which the page runs the code on.
  for (int i = 0; i < 3; ++i) {
    $PbCheckTrapMsg();
    $PfINKEY24(0);
    $PbFldConst("", 0);
    $PbCMP5();
  }
  __builtin_trap();
}

}  // namespace

int main() {
  rt::WebHost host;
  const rt::Program program{demo::kTitle.bytes, trap_asked() ? trap_after_a_wait : divide_by_zero};
  const int code = rt::run_program(host, program, rt::StartOptions{});
  rt::tell_page_ended(code);
  return code;
}
