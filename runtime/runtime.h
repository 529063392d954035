// The state of one run of a program: the host, the screen and fonts, the keys, the
// pace, the current line and the working stores of the statements.
#pragma once

#include <csignal>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/font.h"
#include "runtime/host.h"
#include "runtime/keys.h"
#include "runtime/screen.h"

namespace rt {

// Thrown by END, and at the next pass after the window is closed or a signal
// arrives; the start-up catches it and ends the program with code 0.
struct EndProgram {};

// A fault that the program cannot continue after: shown with the current line.
struct FatalError : std::exception {
  explicit FatalError(const char* what) : what_(what) {}
  const char* what() const noexcept override { return what_; }

 private:
  const char* what_;
};

// The module block a program hands over at its start.
struct ModuleBlock {
  const char* source_name;  // named in fatal errors
  int32_t arrays;           // how many arrays DIM may create, numbered from 0
};

struct Runtime {
  explicit Runtime(Host& h) : host(h) {}

  Host& host;
  Screen screen;
  std::unique_ptr<Font> font;
  KeyQueue keys;

  bool quit = false;  // the host or a signal asked to end; END follows at the next pass

  // Program state the statements keep.
  const ModuleBlock* mcb = nullptr;
  int32_t line = 0;
  int gosub_depth = 0;
  // The string stack. Its slots are kept and refilled, so that the key waits, which
  // push and pop strings on every pass, allocate nothing.
  std::vector<std::string> strings;
  size_t string_depth = 0;
  std::vector<std::vector<float>> arrays;
  int text_col = 0, text_row = 0;
  uint8_t print_colour = 15;
  std::string print_line;  // the PRINT statement being built

  // Tests and tools watch the flow through this: called when the current line
  // changes, so a wait is one arrival at its line.
  std::function<void(int32_t line)> on_line;
};

// The run in progress, or nullptr.
extern Runtime* g_rt;

// The string stack of the statements, inline: a key wait pushes and pops strings
// on every pass. push_slot() gives the new top to fill; pop_string() gives the old
// top, valid until the next push.
[[noreturn]] void string_stack_empty();

inline std::string& push_slot() {
  Runtime& r = *g_rt;
  if (r.string_depth == r.strings.size()) r.strings.emplace_back();
  return r.strings[r.string_depth++];
}

inline void push_string(const char* bytes, size_t n) {
  push_slot().assign(bytes, n);
}

inline const std::string& pop_string() {
  Runtime& r = *g_rt;
  if (r.string_depth == 0) string_stack_empty();
  return r.strings[--r.string_depth];
}

// Set from the signal handler; the next service ends the program.
extern volatile std::sig_atomic_t g_signal;

}  // namespace rt
