#include "hosts/kit/control_driver.h"

#include <algorithm>
#include <utility>

#include "runtime/host.h"

namespace rt {

Act ControlDriver::key(const KeyEvent& e) {
  return apply(key_event_of(e, side_.fullscreen()));
}

Act ControlDriver::press(Press kind, uint8_t code) {
  return apply(pointer_event_of(kind, code));
}

void ControlDriver::frame_shown() {
  apply(event_of(ControlEvent::kFrame));
}

void ControlDriver::set_hidden(bool hidden) {
  if (hidden == c_.hidden) return;
  apply(event_of(hidden ? ControlEvent::kHide : ControlEvent::kShow));
  side_.say_pause(c_);
}

void ControlDriver::choose_pace(double pace) {
  apply(pace_event_of(pace));
}

Act ControlDriver::apply(const ControlEvent& e) {
  const ControlOutcome o = control(c_, e);
  c_ = o.next;
  if (o.code >= 0) {
    const Key k{static_cast<uint8_t>(o.code), o.press};
    // After keys kept, in their order, until they have gone to the program.
    if (c_.run == Run::kPaused || !kept_.empty())
      keep(k);
    else if (ready_.size() < KeyQueue::kCapacity)
      ready_.push_back(k);
  }
  act(o.act);
  return o.act;
}

void ControlDriver::act(Act a) {
  switch (a) {
    case Act::kToggleFullscreen:
      side_.toggle_fullscreen();
      break;
    case Act::kLeaveFullscreen:
      if (side_.fullscreen()) side_.toggle_fullscreen();
      break;
    case Act::kSave:
      side_.save_screen();
      break;
    case Act::kPace:
      side_.say_pace(c_.pace);
      break;
    case Act::kHelp:
    case Act::kHelpGone:
      side_.say_help(a == Act::kHelp);
      break;
    case Act::kPause:
    case Act::kResume:
    case Act::kKeptNote:
      side_.say_pause(c_);
      break;
    case Act::kNone:
      break;
  }
}

void ControlDriver::keep(const Key& k) {
  // Taps made while waiting for the lesson are one: nobody chose a row for each.
  if (k.press && std::any_of(kept_.begin(), kept_.end(), [](const Key& x) { return x.press; }))
    return;
  if (kept_.size() < KeyQueue::kCapacity) kept_.push_back(k);
}

void ControlDriver::give(std::vector<Key>& from, KeyQueue& keys) {
  for (const Key& k : from) {
    if (k.press)
      keys.push_press(k.code);
    else
      keys.push(k.code);
  }
  from.clear();
}

void ControlDriver::give_kept(KeyQueue& keys) {
  give(kept_, keys);
  apply(event_of(ControlEvent::kKeptGiven));
}

void ControlDriver::step_at_key_wait(KeyQueue& keys) {
  if (c_.run != Run::kStepping || !keys.key_wait()) return;
  if (!kept_.empty())
    give_kept(keys);  // the wait reads them as keys pressed now
  else
    apply(event_of(ControlEvent::kKeyWait));
}

void ControlDriver::poll(KeyQueue& keys) {
  // The lesson goes on inside a poll's standing still: kept keys go at the start of
  // the next one, never to a read that was under way when the pause began.
  if (!kept_.empty() && c_.run != Run::kPaused) give_kept(keys);
  give(ready_, keys);
  step_at_key_wait(keys);
  if (!stands_still(c_) || side_.ends() || quit_signalled()) return;
  const int64_t since = side_.still_clock_ns();
  while (stands_still(c_) && !side_.ends() && !quit_signalled()) {
    side_.wait_still();
    step_at_key_wait(keys);
  }
  still_ns_ += side_.still_clock_ns() - since;
  give(ready_, keys);
}

int64_t ControlDriver::take_still_ns() {
  return std::exchange(still_ns_, 0);
}

}  // namespace rt
