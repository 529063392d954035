#include "hosts/headless/probe_host.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <time.h>
#endif

#include <cstdlib>
#include <cstring>

namespace rt {

namespace {
#ifdef _WIN32
long cpu_us() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  const auto us = [](const FILETIME& f) {
    return static_cast<long>((static_cast<uint64_t>(f.dwHighDateTime) << 32 | f.dwLowDateTime) /
                             10);
  };
  return us(kernel) + us(user);
}
long peak_rss_kb() {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
  return static_cast<long>(m.PeakWorkingSetSize / 1024);
}
#else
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
#endif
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
