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
// move loop, a slow device), which is made up over the next steps. A frame's work
// stays far below this even on a slowed browser.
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

int64_t pass_ns_at(double pace) {
  return known_pace(pace) ? static_cast<int64_t>(kPassNs / pace) : kPassNs;
}

}  // namespace

ServicePlan plan_service(const ServiceState& s) {
  ServicePlan p;
  if (s.changed) {
    if (s.passes_since_change >= kSettlePasses)
      p.present = ServicePresent::kFinished;
    else if (s.passes_since_first_change >= kShowWorkPasses)
      p.present = ServicePresent::kAsItStands;
  }
  p.poll = s.since_poll_ns >= kPollNs || s.signalled || s.input_due;
  p.rebase = s.behind_ns > kStallNs;
  return p;
}

KeyReadPlan plan_key_read(const KeyReadState& s) {
  // Input handed over at this very pass comes first: it may be the key to read.
  if (s.input_due) return {s.changed, KeyReadWait::kPollNow};
  // The program looks for the user: what it drew is shown first, at its time,
  // whether a key is waiting or not, so that the frames do not depend on when a key
  // came within a pass.
  const bool present = s.changed;
  // A key already waiting is the answer, whatever else comes: nothing to wait for.
  if (s.keys_waiting) return {present, KeyReadWait::kNone};
  // Every read finds the same empty queue until a key comes: sleep until one does.
  if (s.last_read_empty && s.passes_since_read <= kKeyWaitPasses && !s.drawn_since_read)
    return {present, KeyReadWait::kForKey};
  // Ahead of the clock, the keys pressed until this pass's time are the ones to see.
  return {present, s.now_ns < s.due_ns ? KeyReadWait::kToPass : KeyReadWait::kPollNow};
}

int64_t present_due_ns(int64_t nominal_ns, int64_t last_nominal_ns, int64_t last_shown_ns) {
  const int64_t spaced = last_shown_ns + (nominal_ns - last_nominal_ns) / 2;
  return spaced > nominal_ns ? spaced : nominal_ns;
}

void PassClock::rebase(Rebase why, uint64_t pass, int64_t now_ns) {
  // Either way pass `pass` happens now and the nominal clock follows from here; a
  // stall also forgets the picture shown last, whose distance no longer counts.
  ref_passes_ = pass;
  ref_ns_ = now_ns;
  if (why == Rebase::kStalled) shown_any_ = false;
}

// The host's pace from the pass the program stands at: the nominal clock goes on
// from where it is, each pass worth its new time.
void PassClock::follow_pace(Runtime& r) {
  const int64_t pass_ns = pass_ns_at(r.host.pace());
  if (pass_ns == pass_ns_) return;
  const int64_t at = nominal_of(passes_);
  ref_passes_ = passes_;
  ref_ns_ = at;
  pass_ns_ = pass_ns;
}

// Time the host stood still (paused) is no time of the program's: the nominal
// clock moves on by it, and so does the picture shown last.
void PassClock::take_still(Runtime& r) {
  const int64_t still = r.host.take_still_ns();
  ref_ns_ += still;
  shown_ns_ += still;
}

bool PassClock::input_due(Runtime& r) const {
  return r.host.next_input_pass() <= passes_;
}

// The next service is due kServiceEvery passes on, or at the pass at which the host
// has input to hand over, whichever comes first.
void PassClock::schedule_service(Runtime& r) {
  const uint64_t every = passes_ + kServiceEvery;
  const uint64_t input = r.host.next_input_pass();
  next_service_ = input <= passes_ ? passes_ + 1 : (input < every ? input : every);
}

// The next poll is due kPollNs after this one returns: a host's poll may itself
// wait (a system's move loop hands the thread back only at its timer), and that
// time is no reason to poll again at once.
void PassClock::poll(Runtime& r) {
  KeepFpFlags keep;
  r.keys.set_pass(passes_);
  if (!r.host.poll(r.keys) || g_signal) r.quit = true;
  last_poll_ns_ = r.host.now_ns();
  take_still(r);
  follow_pace(r);
}

// Sleeps until the nominal time of `pass` (which a change of pace moves), or for a
// picture (`presenting`) until it is due after the one before; a key or window
// event ends the host's wait early and is polled, and the sleep goes on (unless a
// key is what the caller waits for). Woken far too late, the clock resumes from
// `pass`. Returns whether the host was polled.
bool PassClock::sleep_until(Runtime& r, uint64_t pass, bool until_key, bool presenting) {
  bool polled = false;
  for (;;) {
    const int64_t nominal = nominal_of(pass);
    const int64_t t_ns = presenting && shown_any_
                             ? present_due_ns(nominal, nominal_of(shown_pass_), shown_ns_)
                             : nominal;
    const int64_t now = r.host.now_ns();
    if (now >= t_ns) {
      if (now - nominal > kStallNs) rebase(Rebase::kStalled, pass, now);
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
void PassClock::present_change(Runtime& r, bool finished) {
  KeepFpFlags keep;
  const uint64_t at = finished ? last_change_pass_ : passes_;
  sleep_until(r, at, false, true);
  if (r.quit) return;
  const int64_t start = r.host.now_ns();
  r.host.present(r.screen);
  const int64_t still = r.host.take_still_ns();
  ref_ns_ += still;
  // What a present costs as a rule is the host's work, and comes out of the wait;
  // a present that took far longer than the one before (the machine stood still
  // in it) showed its picture only at its end, from which the next is spaced.
  const int64_t cost = r.host.now_ns() - start - still;
  const int64_t excess = cost > shown_cost_ns_ ? cost - shown_cost_ns_ : 0;
  shown_cost_ns_ = cost;
  shown_ns_ = start + still + excess;
  shown_any_ = true;
  shown_pass_ = at;
  changed_ = false;
}

void PassClock::start(int64_t now_ns, double pace) {
  *this = PassClock{};
  pass_ns_ = pass_ns_at(pace);
  next_service_ = 1;  // the first service finds when the host has input
  ref_ns_ = last_poll_ns_ = now_ns;
  // The screen as the start-up left it (black) is the first change: a program that
  // draws nothing before it waits is shown black then.
  changed_ = true;
}

void PassClock::service() {
  Runtime* r = g_rt;
  if (!r) {
    next_service_ = passes_ + kServiceEvery;
    return;
  }
  check_calc();
  ServiceState s;
  s.changed = changed_;
  s.passes_since_change = passes_ - last_change_pass_;
  s.passes_since_first_change = passes_ - first_change_pass_;
  s.input_due = input_due(*r);
  s.signalled = g_signal != 0;
  // Most services call nothing of the host but its clock; the floating-point flags
  // are kept around the calls that do (present_change, poll).
  ServicePlan p = plan_service(s);
  if (p.present != ServicePresent::kNone)
    present_change(*r, p.present == ServicePresent::kFinished);
  const int64_t now = r->host.now_ns();
  s.since_poll_ns = now - last_poll_ns_;
  s.behind_ns = now - nominal_of(passes_);
  s.input_due = input_due(*r);
  p = plan_service(s);
  if (p.poll) poll(*r);
  if (p.rebase) rebase(Rebase::kStalled, passes_, now);
  schedule_service(*r);
  if (r->quit) throw EndProgram{};
}

void PassClock::before_key_read() {
  Runtime* r = g_rt;
  if (!r || !running()) return;
  check_calc();
  KeyReadState s;
  s.input_due = input_due(*r);
  s.keys_waiting = r->keys.size() > 0;
  s.changed = changed_;
  s.drawn_since_read = changed_ && last_change_pass_ >= last_read_pass_;
  s.last_read_empty = last_read_empty_;
  s.passes_since_read = passes_ - last_read_pass_;
  s.due_ns = nominal_of(passes_);
  s.now_ns = r->host.now_ns();
  const KeyReadPlan plan = plan_key_read(s);
  if (plan.present_first) present_change(*r, true);
  if (plan.wait != KeyReadWait::kNone) {
    KeepFpFlags keep;
    if (r->quit) {
      // The program ends at this read.
    } else if (plan.wait == KeyReadWait::kForKey) {
      // The program's nominal time waits with it: the key starts the clock anew.
      r->host.wait_until_ns(r->host.now_ns() + kIdleNs);
      poll(*r);
      rebase(Rebase::kKeyCame, passes_, r->host.now_ns());
    } else if (plan.wait == KeyReadWait::kPollNow || !sleep_until(*r, passes_, true, false)) {
      poll(*r);
    }
    schedule_service(*r);
  }
  last_read_pass_ = passes_;
  last_read_empty_ = r->keys.size() == 0;
  if (r->quit) throw EndProgram{};
}

void start_clock(int64_t now_ns, double pace) {
  g_clock.start(now_ns, pace);
}

void stop_clock() {
  g_clock.stop();
}

int64_t nominal_ns() {
  return g_clock.nominal_ns();
}

void service() {
  g_clock.service();
}

void before_key_read() {
  g_clock.before_key_read();
}

}  // namespace rt
