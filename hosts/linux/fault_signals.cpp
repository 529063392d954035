#include "hosts/linux/fault_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "runtime/host.h"
#include "runtime/messages.h"

namespace rt {

namespace {

FatalMessageParts g_parts;  // converted before any fault, never changed after
// The box's copy of the process and the pipe it reads; -1: none.
pid_t g_box_pid = -1;
int g_box_fd = -1;
char g_caption[256];  // what the box is told first, with a line break after it

void put(int fd, const char* s, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, s, n);
    if (w <= 0) return;
    s += w;
    n -= static_cast<size_t>(w);
  }
}

// The message, to stderr and to the box.
void tell(const char* s, size_t n) {
  put(STDERR_FILENO, s, n);
  if (g_box_fd >= 0) put(g_box_fd, s, n);
}
void tell(const std::string& s) {
  tell(s.data(), s.size());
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
  if (g_box_fd >= 0) put(g_box_fd, g_caption, std::strlen(g_caption));
  tell(g_parts.before_source);
  const char* source = at.source_name ? at.source_name : "?";
  tell(source, std::strlen(source));
  tell(g_parts.before_line);
  tell(digits + n, sizeof digits - n);
  tell(g_parts.after_line);
  if (g_box_fd >= 0) {
    ::close(g_box_fd);  // the box is told: it shows the message
    while (::waitpid(g_box_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::_exit(1);
}

// The box's copy of the process: reads the caption and the message until the
// program's end closes the pipe, and shows them if there are any.
[[noreturn]] void wait_for_a_fault(int fd, const FaultBox& box) {
  // It holds none of the program's streams: whoever reads them sees them end with
  // the program.
  const int none = ::open("/dev/null", O_RDWR);
  for (int std_fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (none >= 0) ::dup2(none, std_fd);
  // A signal that ends the program's session ends this copy with it.
  for (int sig : {SIGINT, SIGTERM, SIGHUP})
    ::signal(sig, SIG_DFL);
  std::string told;
  char buf[512];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR);)
    if (n > 0) told.append(buf, static_cast<size_t>(n));
  const size_t caption_end = told.find('\n');
  if (caption_end != std::string::npos && caption_end + 1 < told.size()) {
    std::string text = told.substr(caption_end + 1);
    while (!text.empty() && text.back() == '\n')
      text.pop_back();
    box(told.substr(0, caption_end), text);
  }
  ::_exit(0);
}

}  // namespace

void set_fault_caption(const std::string& caption_utf8) {
  // No line break inside: the box reads the caption up to the first.
  size_t n = 0;
  for (char c : caption_utf8)
    if (c != '\n' && n + 2 < sizeof g_caption) g_caption[n++] = c;
  g_caption[n++] = '\n';
  g_caption[n] = '\0';
}

void install_fault_handlers(FaultBox box) {
  g_parts = fatal_message_parts();
  if (!g_caption[0]) set_fault_caption("");
  int fds[2];
  if (box && ::pipe2(fds, O_CLOEXEC) == 0) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[1]);
      wait_for_a_fault(fds[0], box);
    }
    ::close(fds[0]);
    if (pid > 0) {
      g_box_pid = pid;
      g_box_fd = fds[1];
    } else {
      ::close(fds[1]);
    }
  }
  static char alt_stack[64 * 1024];
  stack_t ss{};
  ss.ss_sp = alt_stack;
  ss.ss_size = sizeof alt_stack;
  sigaltstack(&ss, nullptr);
  struct sigaction sa = {};
  sa.sa_handler = on_fault;
  sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
    sigaction(sig, &sa, nullptr);
}

}  // namespace rt
