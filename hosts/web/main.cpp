// The page's program: the one run with the web host, then the page is told how it
// ended.
#include "app/run.h"
#include "hosts/web/web_host.h"

int main() {
  rt::WebHost host;
  const int code = rt::run_demonstration(host);
  rt::tell_page_ended(code);
  return code;
}
