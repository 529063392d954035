// The host of a web page: the palette frame on a canvas, keys from the page's key
// events, the page's clock, and sleeps that hand the browser back its thread
// (Asyncify) until their time or a page event. The page's own side is page.js.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hosts/kit/control_driver.h"
#include "hosts/kit/controls.h"
#include "hosts/kit/press_gesture.h"
#include "hosts/kit/scaler.h"
#include "hosts/web/dom_keys.h"
#include "runtime/host.h"

namespace rt {

class WebHost : public Host, private ControlSide {
 public:
  WebHost();
  ~WebHost() override;

  void open(const std::string& title_utf8) override;
  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;
  int64_t now_ns() override;
  void wait_until_ns(int64_t t_ns) override;
  void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) override;
  double pace() const override { return driver_.pace(); }
  int64_t take_still_ns() override { return driver_.take_still_ns(); }
  // The page says the program's texts in its live region.
  void text_drawn(std::string_view sjis, int x, int y, uint8_t colour) override;
  // Said over the picture for a while, as the windows say it.
  void tell(const std::string& utf8) override;

  // The page's events, while the program sleeps.
  // `fullscreen`: the page is in fullscreen, or has just left it by Esc.
  PageKey key_down(const DomKey& k, bool fullscreen);
  // The pointer's down, move, up or cancel at (x, y) of the view's device pixels:
  // one press on the picture is Enter; on an on-screen key (`on_key`), its code.
  void pointer(PointerInput in, bool on_key = false);
  // The pace's selector: a pace chosen, through the controls.
  void choose_pace(double pace) { driver_.choose_pace(pace); }
  void set_hidden(bool hidden) { driver_.set_hidden(hidden); }
  // The picture's place on the page: w x h device pixels, scaled as the windows
  // scale theirs (whole multiples only, when asked). Draws it all again.
  void set_view(int w, int h, bool whole_only);

 private:
  // What the controls ask of the page; fullscreen and the saved picture are the
  // page's own, told by key_down's answer.
  bool fullscreen() const override { return key_fullscreen_; }
  void say_pace(double pace) override;
  void say_help(bool shown) override;
  void say_pause(const Controls& c) override;
  void wait_still() override;
  bool ends() const override { return false; }  // a page is closed from outside
  int64_t still_clock_ns() override { return now_ns(); }

  std::string title_;
  // Shows the screen's rectangle r in the view.
  void draw_view(Rect r, bool full);

  std::vector<uint8_t> shown_;   // the frame on the canvas; the canvas starts black
  std::vector<uint32_t> view_;   // the view's RGBA pixels
  int view_w_ = 0, view_h_ = 0;  // 0: not placed yet
  bool whole_only_ = false;
  Colours colours_;
  Scaler scaler_;  // the screen into the view
  ControlDriver driver_{*this};
  bool key_fullscreen_ = false;  // the page was in fullscreen at the key in hand
  PressGesture gesture_;
  bool japanese_ = true;  // the page's language
};

// Tells the page the program has ended, with its exit code.
void tell_page_ended(int code);

}  // namespace rt
