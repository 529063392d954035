// The text screen: 84 x 30 cells of 8 x 16 pixels on the graphics screen.
#include "runtime/ops.h"
#include "runtime/text.h"

using rt::g_rt;

namespace {
constexpr int kCols = rt::kScreenW / 8;
constexpr int kRows = rt::kScreenH / 16;

int clamp(int v, int hi) {
  return v < 0 ? 0 : v > hi ? hi : v;
}
}  // namespace

void $PsLOCATE(int32_t col, int32_t row, int32_t, int32_t, int32_t) {
  g_rt->text_col = clamp(col, kCols - 1);
  g_rt->text_row = clamp(row, kRows - 1);
}

void $PsPRINTs(int32_t) {
  g_rt->print_line.clear();
}

void $PsPRINT5(int32_t) {
  // Items follow one another directly (item code 2); the line is drawn at its end.
  g_rt->print_line += rt::pop_string();
}

void $PsPRINTend() {
  rt::screen_changed();
  const std::string& t = g_rt->print_line;
  rt::draw_text(g_rt->screen, *g_rt->font, reinterpret_cast<const uint8_t*>(t.data()), t.size(),
                g_rt->text_col * 8, g_rt->text_row * 16, g_rt->print_colour);
  g_rt->host.text_drawn(t, g_rt->text_col * 8, g_rt->text_row * 16, g_rt->print_colour);
  g_rt->print_line.clear();
  g_rt->text_col = 0;
  if (g_rt->text_row < kRows - 1) ++g_rt->text_row;
}
