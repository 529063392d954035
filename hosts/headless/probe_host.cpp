#include "hosts/headless/probe_host.h"

#include <time.h>

#include <cstdlib>
#include <cstring>

namespace rt {

namespace {
// The process's own peak resident size. Not getrusage(): its maximum survives
// exec, so a program started by a larger process would report that one's peak.
long peak_rss_kb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
  std::fclose(f);
  return kb;
}

long cpu_us() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1000000L + t.tv_nsec / 1000;
}
}  // namespace

ProbeHost::ProbeHost(Host& inner, const std::string& path)
    : inner_(inner), out_(std::fopen(path.c_str(), "w")) {}

ProbeHost::~ProbeHost() {
  if (!out_) return;
  record("rss_kb", peak_rss_kb());
  std::fclose(out_);
}

// One line: what, its value, the monotonic time in ns, the process's CPU time in us.
void ProbeHost::record(const char* what, long value) {
  if (out_)
    std::fprintf(out_, "%s %ld %lld %ld\n", what, value, static_cast<long long>(inner_.now_ns()),
                 cpu_us());
}

void ProbeHost::present(const Screen& screen) {
  inner_.present(screen);
  record("frame", 0);
}

bool ProbeHost::poll(KeyQueue& keys) {
  const int before = keys.size();
  const bool alive = inner_.poll(keys);
  for (int k = before; k < keys.size(); ++k)
    record("key", last_line_);
  return alive;
}

void ProbeHost::on_line(int32_t line) {
  last_line_ = line;
  record("line", line);
}

}  // namespace rt
