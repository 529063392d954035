// The page's program: the one run with the web host, the lesson played from the log
// the page was opened with or recorded as it goes, then the page is told how it
// ended.
#include "app/run.h"
#include "hosts/web/web_host.h"
#include "hosts/web/web_lesson.h"

int main() {
  rt::WebHost host;
  const int code = rt::run_demonstration(host, {}, rt::page_lesson());
  rt::tell_page_ended(code);
  return code;
}
