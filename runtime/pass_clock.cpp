#include "runtime/pass_clock.h"

#include <cfenv>

#include "runtime/runtime.h"

namespace rt {

PassClock g_clock;

namespace {
constexpr int64_t kPassNs = 1000;              // one pass: 1 microsecond of nominal time
constexpr int64_t kFrameNs = 1000000000 / 60;  // at most 60 frames a second
constexpr int64_t kStallNs = 20 * 1000000;     // behind by more: move the reference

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
    if (!r->host.poll(r->keys) || g_signal) r->quit = true;

    int64_t now = r->host.now_ns();
    if (r->screen.dirty() && (!r->presented || now - r->last_present_ns >= kFrameNs)) {
      r->screen.clear_dirty();
      r->host.present(r->screen);
      r->presented = true;
      r->last_present_ns = now;
    }

    const int64_t nominal =
        r->ref_ns + static_cast<int64_t>(g_clock.passes - r->ref_passes) * kPassNs;
    if (nominal > now) {
      r->host.sleep_until_ns(nominal);
    } else if (now - nominal > kStallNs) {
      r->ref_ns = now;
      r->ref_passes = g_clock.passes;
    }
  }
  if (r->quit) throw EndProgram{};
}

}  // namespace rt
