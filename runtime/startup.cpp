#include "runtime/startup.h"

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <iterator>

#include "locale/text_encoding.h"
#include "runtime/calc_check.h"
#include "runtime/messages.h"
#include "runtime/pass_clock.h"

namespace rt {

Runtime* g_rt = nullptr;
volatile std::sig_atomic_t g_signal = 0;

namespace {

void on_signal(int) {
  g_signal = 1;
}

// SIGINT, SIGTERM and SIGHUP (the terminal that started it closed) end the program
// at its next pass, as closing the window does. std::signal, so that every
// platform's start-up shares this; a handler that only sets a flag needs no more.
struct SignalScope {
  static constexpr int kSignals[] = {
      SIGINT,
      SIGTERM,
#ifdef SIGHUP
      SIGHUP,
#endif
  };
  void (*old_[std::size(kSignals)])(int);
  SignalScope() {
    g_signal = 0;
    for (size_t i = 0; i < std::size(kSignals); ++i)
      old_[i] = std::signal(kSignals[i], on_signal);
  }
  ~SignalScope() {
    for (size_t i = 0; i < std::size(kSignals); ++i)
      std::signal(kSignals[i], old_[i]);
  }
};

struct RuntimeScope {
  explicit RuntimeScope(Runtime& r) { g_rt = &r; }
  ~RuntimeScope() {
    g_rt = nullptr;
    stop_clock();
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
  r.font = load_font(o.font_folder);
  r.text_col = r.text_row = 0;
}
void $PxScrInit(Runtime& r, const Program& p) {
  r.host.open(sjis_to_utf8(p.title_sjis));
  // Nothing is presented yet: the first frame is the program's first picture.
  start_clock(r.host.now_ns(), r.host.pace());
}
void $PxCalInit(Runtime&) {
  std::feclearexcept(FE_ALL_EXCEPT);
}

int fatal(Runtime& r, const Program& p) {
  const std::string text = fatal_message(r.mcb ? r.mcb->source_name : nullptr, r.line);
  std::fputs(console_text(text).c_str(), stderr);
  r.host.show_fatal(sjis_to_utf8(p.title_sjis), text);
  return 1;
}

// One line on stderr (the what and the developers' detail that may follow it on a
// line of its own, after a space, or none before a Japanese bracket), and the same
// in the host's box where there is a display.
int startup_failure(Runtime& r, const Program& p, const std::string& text) {
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n')
      line += text[i];
    else if (i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0x80)
      line += ' ';
  }
  std::fprintf(stderr, "similar-figures: %s\n", console_text(line).c_str());
  r.host.show_startup_failure(sjis_to_utf8(p.title_sjis), text);
  return 1;
}

}  // namespace

bool quit_signalled() {
  return g_signal != 0;
}

ProgramPosition program_position() {
  const Runtime* r = g_rt;
  if (!r) return {nullptr, 0};
  return {r->mcb ? r->mcb->source_name : nullptr, r->line};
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
    return startup_failure(r, program, e.what());
  }
  if (options.on_ready) options.on_ready(r);
  try {
    program.main_routine();
    check_calc();  // a fault in the last statements
  } catch (const EndProgram&) {
    return 0;
  } catch (const HostLost& e) {
    std::fprintf(stderr, "similar-figures: %s\n", console_text(e.what()).c_str());
    return 1;
  } catch (...) {
    return fatal(r, program);
  }
  return 0;  // a main routine that runs off its end ends as END does
}

}  // namespace rt
