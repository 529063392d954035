// A host that records, for the pace benchmark, when frames were shown, keys came,
// and lines were reached, with the process's CPU time; it passes everything on to
// the real host. Only the benchmark asks for it.
#pragma once

#include <cstdio>
#include <string>

#include "runtime/host.h"

namespace rt {

class ProbeHost : public Host {
 public:
  // Records into `path`, which is written when the host is destroyed.
  ProbeHost(Host& inner, const std::string& path);
  ~ProbeHost() override;

  void open(const std::string& title_utf8) override { inner_.open(title_utf8); }
  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;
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

  // Records each new source line; attach it to the runtime's line observer.
  void on_line(int32_t line);

 private:
  void record(const char* what, long value);

  Host& inner_;
  std::FILE* out_;
  int32_t last_line_ = 0;
};

}  // namespace rt
