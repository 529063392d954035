#include "app/probe_host.h"

#include "app/process_usage.h"

namespace rt {

ProbeHost::ProbeHost(Host& inner, const std::string& path)
    : HostRelay(inner), out_(std::fopen(path.c_str(), "w")) {}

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
