// A host that passes everything on to another: the base of the hosts that stand
// between the run and the real host to record or to play what goes through.
#pragma once

#include <string>

#include "runtime/host.h"

namespace rt {

class HostRelay : public Host {
 public:
  explicit HostRelay(Host& inner) : inner_(inner) {}

  void open(const std::string& title_utf8) override { inner_.open(title_utf8); }
  void present(const Screen& screen) override { inner_.present(screen); }
  bool poll(KeyQueue& keys) override { return inner_.poll(keys); }
  int64_t now_ns() override { return inner_.now_ns(); }
  void wait_until_ns(int64_t t_ns) override { inner_.wait_until_ns(t_ns); }
  void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) override {
    inner_.show_fatal(caption_utf8, text_utf8);
  }
  void show_startup_failure(const std::string& caption_utf8,
                            const std::string& text_utf8) override {
    inner_.show_startup_failure(caption_utf8, text_utf8);
  }
  void text_drawn(std::string_view sjis, int x, int y, uint8_t colour) override {
    inner_.text_drawn(sjis, x, y, colour);
  }
  double pace() const override { return inner_.pace(); }
  int64_t take_still_ns() override { return inner_.take_still_ns(); }
  uint64_t next_input_pass() const override { return inner_.next_input_pass(); }
  void tell(const std::string& utf8) override { inner_.tell(utf8); }

 protected:
  Host& inner_;
};

}  // namespace rt
