// The pass clock: every yield of the program is one pass, worth one microsecond of
// nominal time at pace 1 (runtime/pace.h). The pass itself is a counter and a compare; the rest
// happens in service(), at most every kServiceEvery passes, and at the program's key reads.
//
// The program runs ahead of the clock freely while nothing it does can be seen, and
// the process sleeps only until the nominal time of the next thing that can be: a
// changed picture to present, or a key read, which must see exactly the keys
// pressed before its pass's nominal time.
#pragma once

#include <cstdint>
#include <limits>

#include "runtime/keys.h"

namespace rt {

struct PassClock {
  static constexpr uint64_t kServiceEvery = 1000;
  static constexpr uint64_t kOff = std::numeric_limits<uint64_t>::max();

  uint64_t passes = 0;
  uint64_t next_service = kOff;  // kOff: no runtime running, nothing to service

  // Nominal time, in nanoseconds of the host's clock: pass p is at
  // ref_ns + (p - ref_passes) * pass_ns, one microsecond a pass at pace 1.
  int64_t ref_ns = 0;
  uint64_t ref_passes = 0;
  int64_t pass_ns = 1000;

  // The picture: changed since the last present, and at which passes.
  bool changed = false;
  uint64_t first_change_pass = 0;
  uint64_t last_change_pass = 0;

  int64_t last_poll_ns = 0;
  // The last key read: when, and whether it found the queue empty.
  uint64_t last_read_pass = 0;
  bool last_read_empty = false;
};

extern PassClock g_clock;

// Starts the clock for the running program at `pace`: the first pass is nominally
// at now_ns. Nothing has been presented yet: the first picture is the program's own.
void start_clock(int64_t now_ns, double pace = 1);
// No program runs: passes cost nothing beyond the count.
void stop_clock();

// The nominal time of the pass the program stands at.
int64_t nominal_ns();

// Polls the host, presents the screen, keeps the pace; may throw EndProgram.
void service();

// The program is about to read the keyboard: brings the key queue up to the nominal
// time of this pass, sleeping until then if the program is ahead (or, in a key
// wait, until a key comes). May throw EndProgram.
void before_key_read();

// What a key read does before it takes a key, decided from the clock's state alone.
enum class KeyReadWait {
  kNone,     // a key is waiting: read it now
  kForKey,   // a key wait: sleep until a key comes
  kToPass,   // ahead of the clock: sleep until this pass's nominal time
  kPollNow,  // not ahead: the keys pressed until now are the ones to see
};
struct KeyReadPlan {
  bool present_first;  // the changed picture is shown, at its time, before anything else
  KeyReadWait wait;
  bool operator==(const KeyReadPlan&) const = default;
};
struct KeyReadState {
  bool keys_waiting = false;
  bool changed = false;           // the picture changed since the last present
  bool drawn_since_read = false;  // ... and that since the last key read
  bool last_read_empty = false;   // the last read found no key
  uint64_t passes_since_read = 0;
  int64_t now_ns = 0, due_ns = 0;  // the host's clock, and this pass's nominal time
};
// A read within this many passes of one that found no key, with nothing drawn in
// between, is a key wait: the queue's own measure of one.
inline constexpr uint64_t kKeyWaitPasses = KeyQueue::kWaitPasses;
KeyReadPlan plan_key_read(const KeyReadState& s);

inline void pass() {
  if (++g_clock.passes >= g_clock.next_service) service();
}

// A drawing statement changed the screen at this pass.
inline void screen_changed() {
  PassClock& c = g_clock;
  if (!c.changed) {
    c.changed = true;
    c.first_change_pass = c.passes;
  }
  c.last_change_pass = c.passes;
}

}  // namespace rt
