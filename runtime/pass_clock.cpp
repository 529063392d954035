#include "runtime/pass_clock.h"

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

// The host's libraries may raise floating-point flags of their own; they must not
// reach the program's calculation checks.
struct KeepFpFlags {
  std::fexcept_t saved;
  KeepFpFlags() { std::fegetexceptflag(&saved, FE_ALL_EXCEPT); }
  ~KeepFpFlags() { std::fesetexceptflag(&saved, FE_ALL_EXCEPT); }
};
}  // namespace

void service() {
  Runtime* r = g_rt;
  g_clock.next_service = g_clock.passes + PassClock::kServiceEvery;
  if (!r) return;
  {
    KeepFpFlags keep;
    int64_t now = r->host.now_ns();
    const int64_t nominal =
        r->ref_ns + static_cast<int64_t>(g_clock.passes - r->ref_passes) * kPassNs;
    const bool frame_due =
        r->screen.dirty() && (!r->presented || now - r->last_present_ns >= kFrameNs);

    // A changed screen is shown before the program sleeps, not after.
    if (frame_due) {
      r->screen.clear_dirty();
      r->host.present(r->screen);
      r->presented = true;
      r->last_present_ns = now;
    }
    if (nominal - now >= kAheadNs) {
      r->host.wait_until_ns(nominal);
      now = r->host.now_ns();
    } else if (now - nominal > kStallNs) {
      r->ref_ns = now;
      r->ref_passes = g_clock.passes;
    } else if (now - r->last_poll_ns < kPollNs) {
      return;  // ahead by less than a chunk, and polled a moment ago
    }
    r->last_poll_ns = now;
    if (!r->host.poll(r->keys) || g_signal) r->quit = true;
  }
  if (r->quit) throw EndProgram{};
}

}  // namespace rt
