#include "runtime/pass_clock.h"

#include <algorithm>
#include <cfenv>

#include "runtime/runtime.h"

namespace rt {

PassClock g_clock;

namespace {
constexpr int64_t kPassNs = 1000;              // one pass: 1 microsecond of nominal time
constexpr int64_t kFrameNs = 1000000000 / 60;  // at most 60 frames a second
constexpr int64_t kStallNs = 20 * 1000000;     // behind by more: move the reference
// The program may run this far ahead of the clock before it sleeps. Sleeping in
// chunks rather than every millisecond keeps wake-ups, and so CPU, low; the host's
// wait ends early when a key comes, so keys are seen at once all the same.
constexpr int64_t kAheadNs = 4 * 1000000;
// While the program is not far enough ahead to sleep, the host is polled this often.
constexpr int64_t kPollNs = 1000000;
// A key wait: this many reads that found no key, each within a few passes of the
// last, and the runtime sleeps until an event, at most this long.
constexpr uint64_t kTightLoopPasses = 16;
constexpr int kIdleAfterReads = 500;
constexpr int64_t kIdleNs = 50 * 1000000;

// The host's libraries may raise floating-point flags of their own; they must not
// reach the program's calculation checks.
struct KeepFpFlags {
  std::fexcept_t saved;
  KeepFpFlags() { std::fegetexceptflag(&saved, FE_ALL_EXCEPT); }
  ~KeepFpFlags() { std::fesetexceptflag(&saved, FE_ALL_EXCEPT); }
};

// Shows a changed screen when the 60 Hz limit allows.
void present_if_due(Runtime& r, int64_t now) {
  PassClock& c = g_clock;
  if (r.screen.dirty() && (!c.presented || now - c.last_present_ns >= kFrameNs)) {
    r.screen.clear_dirty();
    r.host.present(r.screen);
    c.presented = true;
    c.last_present_ns = now;
  }
}

void poll(Runtime& r, int64_t now) {
  g_clock.last_poll_ns = now;
  if (!r.host.poll(r.keys) || g_signal) r.quit = true;
}

}  // namespace

void start_clock(int64_t now_ns) {
  g_clock = PassClock{};
  g_clock.next_service = PassClock::kServiceEvery;
  g_clock.presented = true;
  g_clock.last_present_ns = g_clock.ref_ns = now_ns;
}

void stop_clock() {
  g_clock.next_service = PassClock::kOff;
}

void service() {
  Runtime* r = g_rt;
  PassClock& c = g_clock;
  c.next_service = c.passes + PassClock::kServiceEvery;
  if (!r) return;
  {
    KeepFpFlags keep;
    int64_t now = r->host.now_ns();
    const int64_t nominal = c.ref_ns + static_cast<int64_t>(c.passes - c.ref_passes) * kPassNs;
    present_if_due(*r, now);  // a change is shown before the program sleeps, not after
    if (nominal - now >= kAheadNs) {
      r->host.wait_until_ns(nominal);
      now = r->host.now_ns();
    } else if (now - nominal > kStallNs) {
      c.ref_ns = now;
      c.ref_passes = c.passes;
    } else if (now - c.last_poll_ns < kPollNs) {
      return;  // ahead by less than a chunk, and polled a moment ago
    }
    poll(*r, now);
  }
  if (r->quit) throw EndProgram{};
}

void empty_key_read() {
  Runtime* r = g_rt;
  PassClock& c = g_clock;
  // Reads close together are a key wait; a read now and then (once a step) is not.
  const bool tight = c.passes - c.last_empty_read_pass <= kTightLoopPasses;
  c.last_empty_read_pass = c.passes;
  c.empty_reads = tight ? c.empty_reads + 1 : 0;
  if (c.empty_reads < kIdleAfterReads) return;
  c.empty_reads = 0;
  {
    // The program waits for a key and counts nothing meanwhile: sleep until a key
    // (or anything else) comes, instead of spinning through passes. A changed
    // screen is not held back by the sleep.
    KeepFpFlags keep;
    int64_t now = r->host.now_ns();
    present_if_due(*r, now);
    int64_t until = now + kIdleNs;
    if (r->screen.dirty()) until = std::min(until, c.last_present_ns + kFrameNs);
    r->host.wait_until_ns(until);
    now = r->host.now_ns();
    poll(*r, now);
    // The passes did not run meanwhile; the clock must not race to make them up.
    c.ref_ns = now;
    c.ref_passes = c.passes;
  }
  if (r->quit) throw EndProgram{};
}

}  // namespace rt
