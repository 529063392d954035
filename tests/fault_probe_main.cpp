// A program that faults on purpose at a known line, as the window program would:
// fault_probe segv|bus|fpe|ill [restore]; with restore, a host's hook that says
// "restored" first. Never part of the product.
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "app/font_folder.h"
#include "demo/texts.h"
#include "hosts/headless/headless_host.h"
#include "hosts/linux/fault_signals.h"
#include "runtime/ops.h"
#include "runtime/startup.h"

namespace {

const rt::ModuleBlock kMcb = {"probe.cpp", 0};
const char* g_kind = "";

void faulting_main() {
  $PbSetMcbMain(&kMcb);
  $PbSetMcb(&kMcb);
  $PbSetCurLineDbg(10);
  $PbCheckTrapMsg();
  $PbSetCurLineDbg(42);
  $PbCheckTrapMsg();
  if (std::strcmp(g_kind, "segv") == 0) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  } else if (std::strcmp(g_kind, "fpe") == 0) {
    volatile int seven = 7, zero = 0;
    volatile int v = seven / zero;  // an idiv that traps, not a compare
    (void)v;
  } else if (std::strcmp(g_kind, "ill") == 0) {
    __builtin_trap();
  } else {
    std::raise(SIGBUS);
  }
}

// As a terminal host's would put its terminal back: with write(2) alone.
void restore() {
  static const char kSaid[] = "restored\n";
  (void)!::write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 3 && std::strcmp(argv[2], "restore") == 0)) return 2;
  g_kind = argv[1];
  rt::install_fault_handlers(argc == 3 ? restore : nullptr);
  rt::HeadlessHost host;
  rt::StartOptions o;
  o.font_folder = rt::font_folder();
  return rt::run_program(host, {demo::kTitle.bytes, faulting_main}, o);
}
