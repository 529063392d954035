// A host without a display, for tests and tools: the frame stays in memory, keys
// come from a script, and the clock is virtual, so sleeping costs no time. The
// keys go through the key rules as any host's do; a window key does nothing here.
//
// The virtual clock moves only when the runtime sleeps. Like a real host's, a sleep
// ends early when something happens: at once when a key is pressed, or at the time
// of a press or wake-up scheduled ahead (press_at, wake_at).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/host.h"
#include "runtime/key_rules.h"

namespace rt {

class HeadlessHost : public Host {
 public:
  HeadlessHost() { pending_.reserve(64); }
  void open(const std::string& title_utf8) override { title_ = title_utf8; }
  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;
  int64_t now_ns() override { return now_ns_; }
  void wait_until_ns(int64_t t_ns) override;
  void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) override;
  double pace() const override { return pace_; }
  void tell(const std::string& utf8) override { told_.push_back(utf8); }

  // The pace from the next poll on (one of kPaces).
  void set_pace(double pace) { pace_ = pace; }
  // Keys pressed now reach the program's queue at its next poll.
  void press(const KeyEvent& e) { pending_.push_back(e); }
  // The key that gives `code` (13 Enter, 27 Esc, 'y', ...).
  void press(uint8_t code) { press(key_of_code(code)); }
  // A key pressed at t_ns of the virtual clock.
  void press_at(int64_t t_ns, uint8_t code);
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

 private:
  struct Scheduled {
    int64_t t_ns;
    bool wake_only;
    KeyEvent key;
  };
  std::string title_;
  std::vector<KeyEvent> pending_;
  std::vector<Scheduled> scheduled_;
  std::vector<uint8_t> frame_;
  std::vector<Presented> frames_;
  int presents_ = 0;
  bool quit_ = false;
  double pace_ = 1;
  int64_t now_ns_ = 0;
  std::string fatal_caption_, fatal_text_;
  std::vector<std::string> told_;
};

}  // namespace rt
