// The page's program: the runtime's start-up with the web host, then the page is
// told how it ended.
#include <emscripten.h>

#include "demo/globals.h"
#include "demo/texts.h"
#include "hosts/web/web_host.h"
#include "runtime/startup.h"

// clang-format off
EM_JS(void, page_ended, (int code), {
  Module.page.ended(code);
});
// clang-format on

int main() {
  rt::WebHost host;
  const int code = rt::run_program(host, {demo::kTitle.bytes, $BAS_MAIN}, rt::StartOptions{});
  page_ended(code);
  return code;
}
