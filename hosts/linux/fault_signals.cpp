/*
 * Prints the fatal message and ends the process when a fault signal arrives. The message texts are
 * fetched at installation, so the handler only writes ready strings and digits.
 */
#include "hosts/linux/fault_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "runtime/host.h"
#include "runtime/messages.h"

namespace rt {

namespace {

FatalMessageParts g_parts;  // converted before any fault, never changed after

void put(const char* s, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(STDERR_FILENO, s, n);
    if (w <= 0) return;
    s += w;
    n -= static_cast<size_t>(w);
  }
}
void put(const std::string& s) {
  put(s.data(), s.size());
}

void on_fault(int) {
  const ProgramPosition at = program_position();
  char digits[12];
  size_t n = sizeof digits;
  auto line = static_cast<unsigned>(at.line);
  do {
    digits[--n] = static_cast<char>('0' + line % 10);
    line /= 10;
  } while (line != 0 && n > 0);
  put(g_parts.before_source);
  const char* source = at.source_name ? at.source_name : "?";
  put(source, std::strlen(source));
  put(g_parts.before_line);
  put(digits + n, sizeof digits - n);
  put(g_parts.after_line);
  ::_exit(1);
}

}  // namespace

void install_fault_handlers() {
  g_parts = fatal_message_parts();
  static char alt_stack[64 * 1024];
  stack_t ss{};
  ss.ss_sp = alt_stack;
  ss.ss_size = sizeof alt_stack;
  sigaltstack(&ss, nullptr);
  struct sigaction sa = {};
  sa.sa_handler = on_fault;
  // SA_RESETHAND restores the default action first, so a second fault inside on_fault kills the
  // process instead of entering it again.
  sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
    sigaction(sig, &sa, nullptr);
}

}  // namespace rt
