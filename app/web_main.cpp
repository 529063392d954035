// The page's program: the runtime's start-up with the web host, then the page is
// told how it ended.
#include "demo/globals.h"
#include "demo/texts.h"
#include "hosts/web/web_host.h"
#include "runtime/startup.h"

int main() {
  rt::WebHost host;
  const int code = rt::run_program(host, {demo::kTitle.bytes, $BAS_MAIN}, rt::StartOptions{});
  rt::tell_page_ended(code);
  return code;
}
