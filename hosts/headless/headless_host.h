// A host without a display, for tests and tools: the frame stays in memory, keys
// come from a script, and the clock is virtual, so sleeping costs no time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/host.h"

namespace rt {

class HeadlessHost : public Host {
 public:
  HeadlessHost() { pending_.reserve(64); }
  void open(const std::string& title_utf8) override { title_ = title_utf8; }
  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;
  int64_t now_ns() override { return now_ns_; }
  void wait_until_ns(int64_t t_ns) override {
    if (t_ns > now_ns_) now_ns_ = t_ns;
  }
  void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) override;

  // Keys pressed now reach the program's queue at its next poll.
  void press(uint8_t code) { pending_.push_back(code); }
  void request_quit() { quit_ = true; }
  // Called at every poll, before the keys are handed over.
  std::function<void()> on_poll;

  const std::string& title() const { return title_; }
  const std::vector<uint8_t>& frame() const { return frame_; }  // the last presented
  const std::string& fatal_caption() const { return fatal_caption_; }
  const std::string& fatal_text() const { return fatal_text_; }

 private:
  std::string title_;
  std::vector<uint8_t> pending_;
  std::vector<uint8_t> frame_;
  bool quit_ = false;
  int64_t now_ns_ = 0;
  std::string fatal_caption_, fatal_text_;
};

}  // namespace rt
