// The start-up that the program had on its own platform, before the runtime's
// services: no critical-error or file-not-found boxes, the main window's class with
// the stock black brush, the keyboard hook on the GUI thread, and a filter that
// shows a fault that nothing handles as the fatal message, in a system-modal box
// captioned with the window's title, and ends the process with code 1. The
// destructor removes the filter and the hook.
#pragma once

#include <string>

namespace rt {

class Win32Startup {
 public:
  explicit Win32Startup(const std::string& title_utf8);
  ~Win32Startup();
  Win32Startup(const Win32Startup&) = delete;
  Win32Startup& operator=(const Win32Startup&) = delete;

  // Empty when the start-up is made; else one plain sentence that says what failed.
  const std::string& failure() const { return failure_; }

 private:
  std::string failure_;
};

// A box with the program's title and one sentence: a start-up that failed.
void show_startup_failure(const std::string& title_utf8, const std::string& sentence);

}  // namespace rt
