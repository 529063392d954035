// The pass clock: every yield of the program is one pass, worth one microsecond of
// nominal time. The pass itself is a counter and a branch; the rest happens in
// service(), at most every kServiceEvery passes.
#pragma once

#include <cstdint>
#include <limits>

namespace rt {

struct PassClock {
  static constexpr uint64_t kServiceEvery = 1000;
  static constexpr uint64_t kOff = std::numeric_limits<uint64_t>::max();

  uint64_t passes = 0;
  uint64_t next_service = kOff;  // kOff: no runtime running, nothing to service

  // The pace, in nanoseconds of the host's clock.
  int64_t ref_ns = 0;  // when the pass count was ref_passes
  uint64_t ref_passes = 0;
  int64_t last_present_ns = 0;
  int64_t last_poll_ns = 0;
  uint64_t last_empty_read_pass = 0;  // when INKEY last found no key
  int empty_reads = 0;                // such reads in a row, close together
  bool presented = false;
};

extern PassClock g_clock;

// Starts the clock for the running program: the first pass is nominally at now_ns,
// and the screen as it stands has been presented.
void start_clock(int64_t now_ns);
// No program runs: passes cost nothing beyond the count.
void stop_clock();

// Polls the host, presents the screen, keeps the pace; may throw EndProgram.
void service();

// The program read the keyboard and found no key.
void empty_key_read();

inline void pass() {
  if (++g_clock.passes >= g_clock.next_service) service();
}

}  // namespace rt
