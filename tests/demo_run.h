// Runs the demonstration on the headless host: keys and actions are tied to the
// n-th arrival at a source line, and the flow is kept as a line trace.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "demo/globals.h"
#include "demo/texts.h"
#include "hosts/headless/headless_host.h"
#include "runtime/startup.h"

namespace test {

struct DemoRun {
  // A run that goes on past this many passes is stopped: a test whose script lost
  // its way fails instead of hanging.
  uint64_t pass_limit = 200'000'000;
  int64_t time_limit_ns = 600'000'000'000;  // virtual: a key wait runs no passes

  rt::HeadlessHost host;
  std::vector<int32_t> trace;  // the lines in order, each arrival once
  bool keep_trace = true;      // off for long runs that measure the heap
  bool stopped_by_limit = false;

  // When `line` is reached for the nth time (1-based), run `act`.
  void at(int32_t line, int nth, std::function<void()> act) {
    rules_[{line, nth}].push_back(std::move(act));
  }
  void key_at(int32_t line, int nth, uint8_t key) {
    at(line, nth, [this, key] { host.press(key); });
  }
  void quit_at(int32_t line, int nth) {
    at(line, nth, [this] { host.request_quit(); });
  }

  int arrivals(int32_t line) const { return count_[static_cast<size_t>(line)]; }

  // Called at each poll of the host, as the program runs.
  std::function<void()> on_poll;

  int run(void (*main_routine)() = $BAS_MAIN) {
    host.on_poll = [this] {
      if (on_poll) on_poll();
      if (rt::pass_count() > pass_limit || host.now_ns() > time_limit_ns) {
        stopped_by_limit = true;
        host.request_quit();
      }
    };
    rt::StartOptions o;
    o.font_folder = SF_FONT_DIR;
    o.on_ready = [this](rt::Runtime& r) { r.on_line = [this](int32_t line) { on_line(line); }; };
    return rt::run_program(host, {demo::kTitle.bytes, main_routine}, o);
  }

 private:
  void on_line(int32_t line) {
    if (keep_trace) trace.push_back(line);
    const int n = ++count_[static_cast<size_t>(line)];
    auto it = rules_.find({line, n});
    if (it != rules_.end())
      for (auto& act : it->second)
        act();
  }

  std::map<std::pair<int32_t, int>, std::vector<std::function<void()>>> rules_;
  std::array<int, 256> count_{};  // by line: a fixed store, so the soak sees the program's heap
};

// The runtime's screen during a run, copied.
inline rt::Screen screen_now() {
  return rt::g_rt->screen;
}

// The vertices' coordinates as the program stores them.
struct Figure {
  float x[11], y[11];
};
inline Figure figure_now() {
  Figure f;
  for (int i = 0; i <= 10; ++i) {
    f.x[i] = *$elem(X, i);
    f.y[i] = *$elem(Y, i);
  }
  return f;
}

}  // namespace test
