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
};

extern PassClock g_clock;

// Polls the host, presents the screen, keeps the pace; may throw EndProgram.
void service();

// The program read the keyboard and found no key.
void empty_key_read();

inline void pass() {
  if (++g_clock.passes >= g_clock.next_service) service();
}

}  // namespace rt
