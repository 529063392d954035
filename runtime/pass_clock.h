// The pass clock: every yield of the program is one pass, worth one microsecond of
// nominal time at pace 1 (runtime/pace.h). The pass itself is a counter and a compare; the rest
// happens in service(), at most every kServiceEvery passes, and at the program's key reads.
//
// The program runs ahead of the clock freely while nothing it does can be seen, and
// the process sleeps only until the nominal time of the next thing that can be: a
// changed picture to present, or a key read, which must see exactly the keys
// pressed before its pass's nominal time.
//
// The pass count is the program's behaviour: only the clock moves it, and hosts
// read it (pass_count()) to stamp, record or follow what they hand over.
#pragma once

#include <cstdint>
#include <limits>

#include "runtime/keys.h"

namespace rt {

struct Runtime;

// What a service does, decided from the clock's state alone.
enum class ServicePresent : uint8_t {
  kNone,
  kFinished,    // a change the program has stopped drawing: shown at its last drawing
  kAsItStands,  // a program that keeps drawing: shown as it stands, once a frame
};
struct ServicePlan {
  ServicePresent present = ServicePresent::kNone;
  bool poll = false;    // the host is due to be polled
  bool rebase = false;  // behind by more than a stall: the clock resumes from here
  bool operator==(const ServicePlan&) const = default;
};
struct ServiceState {
  bool changed = false;
  uint64_t passes_since_change = 0;        // since the last drawing
  uint64_t passes_since_first_change = 0;  // since the first drawing not yet shown
  int64_t since_poll_ns = 0;               // the host's time since the last poll
  int64_t behind_ns = 0;                   // the host's clock past this pass's nominal time
  bool input_due = false;                  // the host has input for this very pass
  bool signalled = false;
};
ServicePlan plan_service(const ServiceState& s);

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
  bool input_due = false;          // the host has input for this very pass
};
// A read within this many passes of one that found no key, with nothing drawn in
// between, is a key wait: the queue's own measure of one.
inline constexpr uint64_t kKeyWaitPasses = KeyQueue::kWaitPasses;
KeyReadPlan plan_key_read(const KeyReadState& s);

// When a finished picture is shown: at its nominal time, but after a delay made up
// (the clock behind, less than a stall) no sooner than half its nominal distance
// from the picture before, so that every step is seen and the lesson comes back
// to its times over the next steps.
int64_t present_due_ns(int64_t nominal_ns, int64_t last_nominal_ns, int64_t last_shown_ns);

class PassClock {
 public:
  static constexpr uint64_t kServiceEvery = 1000;
  static constexpr uint64_t kOff = std::numeric_limits<uint64_t>::max();

  // The pass the program stands at.
  uint64_t passes() const { return passes_; }
  bool running() const { return next_service_ != kOff; }

  // One yield of the program.
  void tick() {
    if (++passes_ >= next_service_) service();
  }
  // A drawing statement changed the screen at this pass.
  void screen_changed() {
    if (!changed_) {
      changed_ = true;
      first_change_pass_ = passes_;
    }
    last_change_pass_ = passes_;
  }

  // Starts the clock for the running program at `pace`: the first pass is
  // nominally at now_ns. Nothing has been presented yet: the first picture is the
  // program's own.
  void start(int64_t now_ns, double pace);
  // No program runs: passes cost nothing beyond the count.
  void stop() { next_service_ = kOff; }
  // The nominal time of the pass the program stands at.
  int64_t nominal_ns() const { return nominal_of(passes_); }
  // Polls the host, presents the screen, keeps the pace; may throw EndProgram.
  void service();
  // The program is about to read the keyboard: brings the key queue up to the
  // nominal time of this pass, sleeping until then if the program is ahead (or, in
  // a key wait, until a key comes). May throw EndProgram.
  void before_key_read();

 private:
  // Why the nominal clock is set anew; every rebase is one of these.
  enum class Rebase : uint8_t {
    kStalled,  // behind by more than a stall: resume from here, no burst
    kKeyCame,  // a key wait is over: its time was the user's, not the program's
  };
  int64_t nominal_of(uint64_t pass) const {
    return ref_ns_ + static_cast<int64_t>(pass - ref_passes_) * pass_ns_;
  }
  void rebase(Rebase why, uint64_t pass, int64_t now_ns);
  void follow_pace(Runtime& r);
  void take_still(Runtime& r);
  void poll(Runtime& r);
  bool input_due(Runtime& r) const;
  void schedule_service(Runtime& r);
  bool sleep_until(Runtime& r, uint64_t pass, bool until_key, bool presenting);
  void present_change(Runtime& r, bool finished);

  uint64_t passes_ = 0;
  uint64_t next_service_ = kOff;  // kOff: no runtime running, nothing to service

  // Nominal time, in nanoseconds of the host's clock: pass p is at
  // ref_ns_ + (p - ref_passes_) * pass_ns_, one microsecond a pass at pace 1.
  int64_t ref_ns_ = 0;
  uint64_t ref_passes_ = 0;
  int64_t pass_ns_ = 1000;

  // The picture: changed since the last present, and at which passes.
  bool changed_ = false;
  uint64_t first_change_pass_ = 0;
  uint64_t last_change_pass_ = 0;
  // The last picture shown: its pass and when, in the host's time.
  bool shown_any_ = false;
  uint64_t shown_pass_ = 0;
  int64_t shown_ns_ = 0;
  int64_t shown_cost_ns_ = 0;  // what showing it cost the host

  int64_t last_poll_ns_ = 0;
  // The last key read: when, and whether it found the queue empty.
  uint64_t last_read_pass_ = 0;
  bool last_read_empty_ = false;
};

extern PassClock g_clock;

// The pass the program stands at: what hosts stamp, record and follow.
inline uint64_t pass_count() {
  return g_clock.passes();
}

void start_clock(int64_t now_ns, double pace = 1);
void stop_clock();
int64_t nominal_ns();
void service();
void before_key_read();

inline void pass() {
  g_clock.tick();
}

inline void screen_changed() {
  g_clock.screen_changed();
}

}  // namespace rt
