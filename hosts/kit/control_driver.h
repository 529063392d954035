// The one driver of the controls (controls.h) for every host: it takes the host's
// events, keeps the program's keys pressed while paused, stands still while the
// controls say so, and asks the host only for what the platform does (ControlSide).
//
// The program's keys reach its queue at a poll. A key pressed while paused is kept
// here, not in the queue, and goes to the program at the first poll after the one
// in which the lesson went on (F9) or its step began (F10), which happen while a
// poll stands still: no read that was under way when the pause began takes it, so it acts as a key
// pressed at the resume, whichever way the lesson goes on. A step that comes to a key wait hands
// the kept keys over there instead of pausing. Keyboard keys are kept as typed (as many as the
// queue holds), the pointer's presses as one.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/kit/controls.h"
#include "runtime/keys.h"

namespace rt {

// What only the host does for the controls.
class ControlSide {
 public:
  virtual bool fullscreen() const { return false; }
  virtual void toggle_fullscreen() {}
  virtual void save_screen() {}
  // A new pace, said for a moment.
  virtual void say_pace(double /*pace*/) {}
  // The window keys shown over the picture, or taken away.
  virtual void say_help(bool /*shown*/) {}
  // The pause as the controls stand: the title and the note (paused, a key kept).
  virtual void say_pause(const Controls& /*c*/) {}
  // One look at the host while it stands still: waits a short while (a tenth of a
  // second at most, so that a signal still ends it) for its events, which come to
  // the driver as they would at any other time.
  virtual void wait_still() = 0;
  // The user has asked to end the program.
  virtual bool ends() const = 0;
  virtual int64_t still_clock_ns() = 0;

 protected:
  ~ControlSide() = default;
};

class ControlDriver {
 public:
  explicit ControlDriver(ControlSide& side) : side_(side) {}

  const Controls& controls() const { return c_; }
  double pace() const { return c_.pace; }
  // The pace to start at, said nowhere (one of kPaces).
  void set_pace(double pace) { c_.pace = pace; }

  // The host's events, at any time. Each returns what the controls did besides
  // passing a key on (the host has already been asked for it).
  Act key(const KeyEvent& e);
  Act press(Press kind, uint8_t code = 13);
  // A picture that changed has been shown: the step's picture ends it.
  void frame_shown();
  void set_hidden(bool hidden);
  // A pace chosen as such (the page's selector).
  void choose_pace(double pace);

  // The host's poll: hands the program's keys to its queue, and stands still there
  // while paused or hidden (side's wait_still) until the lesson goes on or the user
  // asks to end.
  void poll(KeyQueue& keys);
  // Keys wait to be handed over at the next poll: a host's wait ends at once.
  bool keys_due() const { return !ready_.empty() || (!kept_.empty() && c_.run != Run::kPaused); }
  // Time stood still since the last call.
  int64_t take_still_ns();

 private:
  struct Key {
    uint8_t code;
    bool press;
  };
  Act apply(const ControlEvent& e);
  void act(Act a);
  void keep(const Key& k);
  void give(std::vector<Key>& from, KeyQueue& keys);
  void give_kept(KeyQueue& keys);
  // A step at a key wait: over there, unless kept keys are what the wait wants.
  void step_at_key_wait(KeyQueue& keys);

  ControlSide& side_;
  Controls c_;
  std::vector<Key> ready_;  // pressed while the lesson runs, for the next poll
  std::vector<Key> kept_;   // pressed while paused, for the lesson when it goes on
  int64_t still_ns_ = 0;
};

}  // namespace rt
