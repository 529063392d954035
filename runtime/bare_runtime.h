// A runtime made ready without the start-up, for code that calls statements
// directly: benchmarks, fuzzers, tests of single operations. The pass clock stays
// off until asked for, and nothing is opened on the host.
#pragma once

#include <string>

#include "runtime/pass_clock.h"
#include "runtime/runtime.h"

namespace rt {

struct BareRuntime {
  // With a font folder, the fonts are loaded as the start-up would (throws
  // StartupError); without, the texts have no font and must not be drawn.
  explicit BareRuntime(Host& host, const std::string& font_folder = {}) : r(host) {
    if (!font_folder.empty()) r.font = load_font(font_folder);
    g_rt = &r;
    stop_clock();
  }
  ~BareRuntime() {
    g_rt = nullptr;
    stop_clock();
  }
  BareRuntime(const BareRuntime&) = delete;
  BareRuntime& operator=(const BareRuntime&) = delete;

  // Services every kServiceEvery passes from now, as in a running program.
  void start_clock() { rt::start_clock(r.host.now_ns()); }

  Runtime r;
};

}  // namespace rt
