#include "runtime/startup.h"

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "runtime/messages.h"

namespace rt {

Runtime* g_rt = nullptr;
volatile std::sig_atomic_t g_signal = 0;

namespace {

void on_signal(int) {
  g_signal = 1;
}

// SIGINT and SIGTERM end the program at its next pass, as closing the window does.
struct SignalScope {
  struct sigaction old_int {
  }, old_term{};
  SignalScope() {
    g_signal = 0;
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &old_int);
    sigaction(SIGTERM, &sa, &old_term);
  }
  ~SignalScope() {
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGTERM, &old_term, nullptr);
  }
};

struct RuntimeScope {
  explicit RuntimeScope(Runtime& r) {
    g_rt = &r;
    g_clock.passes = 0;
    g_clock.next_service = PassClock::kServiceEvery;
  }
  ~RuntimeScope() {
    g_rt = nullptr;
    g_clock.next_service = PassClock::kOff;
  }
};

// The services, initialised in this order.
void $PxKbdInit(Runtime& r) {
  r.keys.clear();
}
void $PxPrnInit(Runtime&) {}  // no printer
void $PxGrpInit(Runtime& r) {
  r.screen.clear();
}
void $PxComInit(Runtime&) {}  // no communication ports
void $PxTxtInit(Runtime& r, const StartOptions& o) {
  r.font = std::make_unique<Font>(o.font_folder);
  r.text_col = r.text_row = 0;
}
void $PxScrInit(Runtime& r, const Program& p) {
  r.host.open(sjis_to_utf8(p.title_sjis));
  r.host.present(r.screen);  // black until the program draws
  r.screen.clear_dirty();
  r.presented = true;
  r.last_present_ns = r.ref_ns = r.host.now_ns();
  r.ref_passes = 0;
}
void $PxCalInit(Runtime&) {
  std::feclearexcept(FE_ALL_EXCEPT);
}

int fatal(Runtime& r, const Program& p) {
  const std::string text = fatal_message(r.mcb ? r.mcb->source_name : nullptr, r.line);
  std::fputs(text.c_str(), stderr);
  r.host.show_fatal(sjis_to_utf8(p.title_sjis), text);
  return 1;
}

}  // namespace

std::string font_folder() {
  const char* fonts = std::getenv("SIMILAR_FIGURES_FONT_DIR");
  return fonts && *fonts ? fonts : SF_FONT_DIR;
}

int run_program(Host& host, const Program& program, const StartOptions& options) {
  SignalScope signals;
  Runtime r(host);
  RuntimeScope scope(r);
  try {
    $PxKbdInit(r);
    $PxPrnInit(r);
    $PxGrpInit(r);
    $PxComInit(r);
    $PxTxtInit(r, options);
    $PxScrInit(r, program);
    $PxCalInit(r);
  } catch (const StartupError& e) {
    std::fprintf(stderr, "similar-figures: %s\n", e.what());
    return 1;
  }
  if (options.on_ready) options.on_ready(r);
  try {
    program.main_routine();
  } catch (const EndProgram&) {
    return 0;
  } catch (...) {
    return fatal(r, program);
  }
  return 0;  // a main routine that runs off its end ends as END does
}

}  // namespace rt
