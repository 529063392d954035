#include "runtime/pass_clock.h"

#include <cfenv>

#include "runtime/calc_check.h"
#include "runtime/pace.h"
#include "runtime/runtime.h"

namespace rt {

PassClock g_clock;

namespace {
constexpr int64_t kPassNs = 1000;              // one pass at pace 1: 1 microsecond
constexpr int64_t kFrameNs = 1000000000 / 60;  // one frame of a 60 Hz display
// Behind by more than this, the machine stood still (a stopped process, a suspended
// machine): the program resumes at its pace from where it stands instead of racing
// to catch up. Anything shorter is the host's own work (a slow present, a system's
// move loop, a slow device), which comes out of the next wait: the steps keep their
// nominal times. A frame's work stays far below this even on a slowed browser.
constexpr int64_t kStallNs = 500 * 1000000;
// A change is finished when the program has run this long without drawing: it is
// counting a delay or waiting. Between the removal of a figure and its new drawing
// a program runs a few dozen passes, so a half-drawn step is never shown.
constexpr uint64_t kSettlePasses = 2000;
// A program that keeps drawing is shown as it stands once it has drawn this long.
constexpr uint64_t kShowWorkPasses = kFrameNs / kPassNs;
// While the program runs ahead without sleeping, the host is still polled this often
// (a window to redraw, a close), in the host's time.
constexpr int64_t kPollNs = 5 * 1000000;
// A key wait sleeps until an event, or this long: a host whose wait a signal cannot
// end still sees it.
constexpr int64_t kIdleNs = 250 * 1000000;

// The host's libraries may raise floating-point flags of their own; they must not
// reach the program's calculation checks.
struct KeepFpFlags {
  std::fexcept_t saved;
  KeepFpFlags() { std::fegetexceptflag(&saved, FE_ALL_EXCEPT); }
  ~KeepFpFlags() { std::fesetexceptflag(&saved, FE_ALL_EXCEPT); }
};

int64_t nominal_of(uint64_t pass) {
  const PassClock& c = g_clock;
  return c.ref_ns + static_cast<int64_t>(pass - c.ref_passes) * c.pass_ns;
}

// Pass `pass` happens now: the nominal clock follows from here.
void rebase(uint64_t pass, int64_t now) {
  g_clock.ref_passes = pass;
  g_clock.ref_ns = now;
}

int64_t pass_ns_at(double pace) {
  return known_pace(pace) ? static_cast<int64_t>(kPassNs / pace) : kPassNs;
}

// The host's pace from the pass the program stands at: the nominal clock goes on
// from where it is, each pass worth its new time.
void follow_pace(Runtime& r) {
  PassClock& c = g_clock;
  const int64_t pass_ns = pass_ns_at(r.host.pace());
  if (pass_ns == c.pass_ns) return;
  rebase(c.passes, nominal_of(c.passes));
  c.pass_ns = pass_ns;
}

// Time the host stood still (paused) is no time of the program's: the nominal
// clock moves on by it.
void take_still(Runtime& r) {
  g_clock.ref_ns += r.host.take_still_ns();
}

// The next poll is due kPollNs after this one returns: a host's poll may itself
// wait (a system's move loop hands the thread back only at its timer), and that
// time is no reason to poll again at once.
void poll(Runtime& r) {
  KeepFpFlags keep;
  if (!r.host.poll(r.keys) || g_signal) r.quit = true;
  g_clock.last_poll_ns = r.host.now_ns();
  take_still(r);
  follow_pace(r);
}

// Sleeps until the nominal time of `pass` (which a change of pace moves); a key or
// window event ends the host's wait early and is polled, and the sleep goes on
// (unless a key is what the caller waits for). Woken far too late, the clock
// resumes from `pass`. Returns whether the host was polled.
bool sleep_until(Runtime& r, uint64_t pass, bool until_key) {
  bool polled = false;
  for (;;) {
    const int64_t t_ns = nominal_of(pass);
    const int64_t now = r.host.now_ns();
    if (now >= t_ns) {
      if (now - t_ns > kStallNs) rebase(pass, now);
      return polled;
    }
    r.host.wait_until_ns(t_ns);
    poll(r);
    polled = true;
    if (r.quit || (until_key && r.keys.size() > 0)) return polled;
  }
}

// Shows the changed screen: a finished change at the nominal time of its last
// drawing, a picture the program is still drawing as it stands at this pass. No
// frame limit delays it: a change is finished only after kSettlePasses without
// drawing, so changes that come together are one frame, and a program that keeps
// drawing is shown once a frame.
void present_change(Runtime& r, bool finished) {
  KeepFpFlags keep;
  PassClock& c = g_clock;
  const uint64_t at = finished ? c.last_change_pass : c.passes;
  sleep_until(r, at, false);
  if (r.quit) return;
  r.host.present(r.screen);
  take_still(r);
  c.changed = false;
}

}  // namespace

void start_clock(int64_t now_ns, double pace) {
  g_clock = PassClock{};
  g_clock.pass_ns = pass_ns_at(pace);
  g_clock.next_service = PassClock::kServiceEvery;
  g_clock.ref_ns = g_clock.last_poll_ns = now_ns;
  // The screen as the start-up left it (black) is the first change: a program that
  // draws nothing before it waits is shown black then.
  g_clock.changed = true;
}

void stop_clock() {
  g_clock.next_service = PassClock::kOff;
}

int64_t nominal_ns() {
  return nominal_of(g_clock.passes);
}

void service() {
  Runtime* r = g_rt;
  PassClock& c = g_clock;
  c.next_service = c.passes + PassClock::kServiceEvery;
  if (!r) return;
  check_calc();
  // Most services call nothing of the host but its clock; the floating-point flags
  // are kept around the calls that do (present_change, poll).
  if (c.changed) {
    if (c.passes - c.last_change_pass >= kSettlePasses)
      present_change(*r, true);
    else if (c.passes - c.first_change_pass >= kShowWorkPasses)
      present_change(*r, false);
  }
  const int64_t now = r->host.now_ns();
  if (now - c.last_poll_ns >= kPollNs || g_signal) poll(*r);
  if (now - nominal_of(c.passes) > kStallNs) rebase(c.passes, now);
  if (r->quit) throw EndProgram{};
}

KeyReadPlan plan_key_read(const KeyReadState& s) {
  // A key already waiting is the answer, whatever else comes: nothing to wait for.
  if (s.keys_waiting) return {false, KeyReadWait::kNone};
  // The program looks for the user: what it drew is shown first, at its time.
  const bool present = s.changed;
  // Every read finds the same empty queue until a key comes: sleep until one does.
  if (s.last_read_empty && s.passes_since_read <= kKeyWaitPasses && !s.drawn_since_read)
    return {present, KeyReadWait::kForKey};
  // Ahead of the clock, the keys pressed until this pass's time are the ones to see.
  return {present, s.now_ns < s.due_ns ? KeyReadWait::kToPass : KeyReadWait::kPollNow};
}

void before_key_read() {
  Runtime* r = g_rt;
  PassClock& c = g_clock;
  if (!r || c.next_service == PassClock::kOff) return;
  check_calc();
  KeyReadState s;
  s.keys_waiting = r->keys.size() > 0;
  s.changed = c.changed;
  s.drawn_since_read = c.changed && c.last_change_pass >= c.last_read_pass;
  s.last_read_empty = c.last_read_empty;
  s.passes_since_read = c.passes - c.last_read_pass;
  s.due_ns = nominal_of(c.passes);
  s.now_ns = s.keys_waiting ? 0 : r->host.now_ns();
  const KeyReadPlan plan = plan_key_read(s);
  if (plan.wait != KeyReadWait::kNone) {
    KeepFpFlags keep;
    if (plan.present_first) present_change(*r, true);
    if (r->quit) {
      // The program ends at this read.
    } else if (plan.wait == KeyReadWait::kForKey) {
      // The program's nominal time waits with it: the key starts the clock anew.
      r->host.wait_until_ns(r->host.now_ns() + kIdleNs);
      poll(*r);
      rebase(c.passes, r->host.now_ns());
    } else if (plan.wait == KeyReadWait::kPollNow || !sleep_until(*r, c.passes, true)) {
      poll(*r);
    }
  }
  c.last_read_pass = c.passes;
  c.last_read_empty = r->keys.size() == 0;
  if (r->quit) throw EndProgram{};
}

}  // namespace rt
