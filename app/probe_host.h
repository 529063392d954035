// A host that records, for the pace benchmark, when frames were shown, keys came,
// and lines were reached, with the process's CPU time; it passes everything on to
// the real host. Only the benchmark asks for it.
#pragma once

#include <cstdio>
#include <string>

#include "app/host_relay.h"

namespace rt {

class ProbeHost : public HostRelay {
 public:
  // Records into `path`, which is written when the host is destroyed.
  ProbeHost(Host& inner, const std::string& path);
  ~ProbeHost() override;

  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;

  // Records each new source line; attach it to the runtime's line observer.
  void on_line(int32_t line);

 private:
  void record(const char* what, long value);

  std::FILE* out_;
  int32_t last_line_ = 0;
};

}  // namespace rt
