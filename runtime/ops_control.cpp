// Control: subroutines, END, the module block, the pass and the current line.
#include "runtime/ops.h"

using rt::g_rt;

namespace {
// Far beyond what a program of subroutines without recursion needs; deeper is a
// runaway GOSUB, reported before the C++ stack runs out.
constexpr int kMaxGosubDepth = 256;
}  // namespace

void $PsGOSUB(void (*subroutine)()) {
  if (g_rt->gosub_depth >= kMaxGosubDepth) throw rt::FatalError("GOSUB too deep");
  const int depth = g_rt->gosub_depth++;
  subroutine();
  if (g_rt->gosub_depth != depth) throw rt::FatalError("subroutine left without RETURN");
}

void $PsRETURN() {
  if (g_rt->gosub_depth == 0) throw rt::FatalError("RETURN without GOSUB");
  --g_rt->gosub_depth;
}

void $PsEND(int32_t) {
  rt::check_calc();  // a fault before END ends the program as a fault
  throw rt::EndProgram{};
}

void $PbSetMcbMain(const rt::ModuleBlock* mcb) {
  g_rt->mcb = mcb;
}

void $PbSetMcb(const rt::ModuleBlock* mcb) {
  g_rt->mcb = mcb;
}

void $PbSetCurLineDbg(int32_t line) {
  if (g_rt->line == line) return;  // a wait sets its line on every pass
  rt::check_calc();                // a fault is reported with the line it happened on
  g_rt->line = line;
  if (g_rt->on_line) g_rt->on_line(line);
}
