// A host without a display, for tests and tools: the frame stays in memory, keys
// come from a script, and the clock is virtual, so sleeping costs no time. The
// keys and presses go through the controls as every window's do: the pause and its
// step, the pace and the help act; fullscreen and the saved picture do nothing here.
//
// The virtual clock moves only when the runtime sleeps, or while paused. Like a real
// host's, a sleep ends early when something happens: at once when a key is pressed,
// or at the time of a press or wake-up scheduled ahead (press_at, wake_at). While
// paused the host stands still in its poll, the clock going on to each thing
// scheduled; with nothing scheduled the script is over and the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hosts/kit/control_driver.h"
#include "runtime/host.h"
#include "runtime/key_rules.h"

namespace rt {

class HeadlessHost : public Host, private ControlSide {
 public:
  HeadlessHost() { pending_.reserve(64); }
  void open(const std::string& title_utf8) override { title_ = title_utf8; }
  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;
  int64_t now_ns() override { return now_ns_; }
  void wait_until_ns(int64_t t_ns) override;
  void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) override;
  double pace() const override { return driver_.pace(); }
  int64_t take_still_ns() override { return driver_.take_still_ns(); }
  void tell(const std::string& utf8) override { told_.push_back(utf8); }

  // The pace from the next poll on (one of kPaces).
  void set_pace(double pace) { driver_.set_pace(pace); }
  // Keys pressed now reach the program's queue at its next poll.
  void press(const KeyEvent& e) { pending_.push_back({e, false}); }
  // The key that gives `code` (13 Enter, 27 Esc, 'y', ...).
  void press(uint8_t code) { press(key_of_code(code)); }
  void press(KeyName name);
  // One deliberate press of the pointer on the picture.
  void tap() { pending_.push_back({{}, true}); }
  // A key pressed, or the picture tapped, at t_ns of the virtual clock.
  void press_at(int64_t t_ns, uint8_t code) { press_at(t_ns, key_of_code(code)); }
  void press_at(int64_t t_ns, const KeyEvent& e);
  void press_at(int64_t t_ns, KeyName name);
  void tap_at(int64_t t_ns);
  // Something happens at t_ns (a script's next step): a sleep that would pass it
  // ends there, and the runtime polls.
  void wake_at(int64_t t_ns);
  // The machine stood still for ns (a stopped process, a suspended laptop): the
  // clock jumps.
  void stall(int64_t ns) { now_ns_ += ns; }
  void request_quit() { quit_ = true; }
  // Called at every poll, before the keys are handed over.
  std::function<void()> on_poll;
  // Called at every present, at now_ns(), before the frame is kept: frame() is still
  // the picture shown until now, `screen` the one shown from now on.
  std::function<void(const Screen& screen)> on_present;

  // Every presented frame with its time, when asked for (tests of the pace).
  struct Presented {
    int64_t t_ns;
    std::vector<uint8_t> frame;
  };
  bool keep_frames = false;
  const std::vector<Presented>& frames() const { return frames_; }

  const std::string& title() const { return title_; }
  const std::vector<uint8_t>& frame() const { return frame_; }  // the last presented
  int presents() const { return presents_; }
  const std::vector<std::string>& told() const { return told_; }
  const std::string& fatal_caption() const { return fatal_caption_; }
  const std::string& fatal_text() const { return fatal_text_; }
  const Controls& controls() const { return driver_.controls(); }

 private:
  struct Input {
    KeyEvent key;
    bool tap;
  };
  struct Scheduled {
    int64_t t_ns;
    bool wake_only;
    Input input;
  };
  // What the script has done by now, through the controls.
  void take_due();
  void wait_still() override;
  bool ends() const override { return quit_; }
  int64_t still_clock_ns() override { return now_ns_; }

  std::string title_;
  std::vector<Input> pending_;
  std::vector<Scheduled> scheduled_;
  std::vector<uint8_t> frame_;
  std::vector<Presented> frames_;
  int presents_ = 0;
  bool quit_ = false;
  int64_t now_ns_ = 0;
  ControlDriver driver_{*this};
  std::string fatal_caption_, fatal_text_;
  std::vector<std::string> told_;
};

}  // namespace rt
