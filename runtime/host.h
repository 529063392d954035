// What the runtime needs from the machine it runs on: a place to show the screen,
// the user's keys, a monotonic clock and a way to sleep. Two hosts implement it:
// the SDL2 window and the headless host of tests and tools.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/keys.h"
#include "runtime/screen.h"

namespace rt {

class Host {
 public:
  virtual ~Host() = default;

  // Opens the display with its title; throws StartupError when it cannot.
  virtual void open(const std::string& title_utf8) = 0;
  virtual void present(const Screen& screen) = 0;
  // Hands the keys pressed since the last call to the queue. Returns false once the
  // user has asked to end the program (window closed).
  virtual bool poll(KeyQueue& keys) = 0;
  virtual int64_t now_ns() = 0;
  // Sleeps until t_ns, or less when a user event (a key, the window) arrives first.
  virtual void wait_until_ns(int64_t t_ns) = 0;
  // The fatal-error box; the text is also written to stderr by the caller.
  virtual void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) = 0;
};

}  // namespace rt
