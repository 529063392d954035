// The host of a web page: the palette frame on a canvas, keys from the page's key
// events, the page's clock, and sleeps that hand the browser back its thread
// (Asyncify) until their time or a page event. The page's own side is page.js.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/web/dom_keys.h"
#include "runtime/host.h"

namespace rt {

class WebHost : public Host {
 public:
  WebHost();
  ~WebHost() override;

  void open(const std::string& title_utf8) override;
  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;
  int64_t now_ns() override;
  void wait_until_ns(int64_t t_ns) override;
  void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) override;
  // The page says the program's texts in its live region.
  void text_drawn(std::string_view sjis, int x, int y, uint8_t colour) override;

  // The page's events, while the program sleeps.
  PageKey key_down(const DomKey& k);
  void set_hidden(bool hidden);
  void toggle_pause();

 private:
  bool paused() const { return user_paused_ || hidden_; }
  void show_pause();

  std::string title_;
  std::vector<uint8_t> shown_;     // the frame on the canvas; the canvas starts black
  std::vector<KeyEvent> pending_;  // pressed since the last poll
  bool user_paused_ = false;       // Pause, or the page's button
  bool hidden_ = false;            // the tab is hidden
};

// Tells the page the program has ended, with its exit code.
void tell_page_ended(int code);

}  // namespace rt
