// What the process has used, for the pace benchmark's records: its CPU time and its
// own peak resident size.
#pragma once

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <time.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rt {

#ifdef _WIN32
inline long cpu_us() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  const auto us = [](const FILETIME& f) {
    return static_cast<long>((static_cast<uint64_t>(f.dwHighDateTime) << 32 | f.dwLowDateTime) /
                             10);
  };
  return us(kernel) + us(user);
}
inline long peak_rss_kb() {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
  return static_cast<long>(m.PeakWorkingSetSize / 1024);
}
#else
inline long cpu_us() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1000000L + t.tv_nsec / 1000;
}
// The process's own peak resident size. Not getrusage(): its maximum survives
// exec, so a program started by a larger process would report that one's peak.
inline long peak_rss_kb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
  std::fclose(f);
  return kb;
}
#endif

}  // namespace rt
