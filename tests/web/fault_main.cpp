// A program that divides by zero on its line 12, for the page's fatal-error test.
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

}  // namespace

int main() {
  rt::WebHost host;
  const int code = rt::run_program(host, {demo::kTitle.bytes, divide_by_zero}, rt::StartOptions{});
  rt::tell_page_ended(code);
  return code;
}
