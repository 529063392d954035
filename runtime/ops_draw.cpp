// Drawing statements: the graphics screen, lines, outlines and text.
#include <cstring>

#include "runtime/ops.h"
#include "runtime/text.h"

using rt::g_rt;

namespace {
uint8_t colour_of(int32_t c) {
  return static_cast<uint8_t>(c & 15);
}

// Modes 0 and -1 draw; mode 1 removes, painting 0 on the same pixels.
uint8_t paint_colour(int32_t colour, int32_t mode) {
  return mode == 1 ? 0 : colour_of(colour);
}

void line(float x1, float y1, float x2, float y2, uint8_t colour) {
  int a, b, c, d;
  if (!rt::to_pixel(x1, a) || !rt::to_pixel(y1, b) || !rt::to_pixel(x2, c) || !rt::to_pixel(y2, d))
    return;
  rt::draw_line(g_rt->screen, a, b, c, d, colour);
}

float float_of(int32_t word) {
  float f;
  std::memcpy(&f, &word, sizeof f);
  return f;
}
}  // namespace

void $PsCOLOR(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t print) {
  // The background stays colour 0; the last value is the colour PRINT uses.
  g_rt->print_colour = colour_of(print);
}

void $PsCLS(int32_t, int32_t) {
  rt::screen_changed();
  g_rt->screen.clear();
}

void $PsLINE(int32_t, int32_t, float x1, float y1, int32_t, float x2, float y2, int32_t,
             int32_t colour, int32_t, int32_t, int32_t, int32_t) {
  rt::check_calc();  // nothing is drawn from a faulty value
  rt::screen_changed();
  line(x1, y1, x2, y2, colour_of(colour));
}

void $PsCONNECT(const int32_t* block) {
  rt::check_calc();
  rt::screen_changed();
  const int32_t points = block[1];
  const uint8_t colour = paint_colour(block[6], block[5]);
  // The points are stored last first; the segments are drawn in the program's order.
  for (int32_t i = points - 1; i > 0; --i) {
    const int32_t* from = block + 7 + 3 * i;
    const int32_t* to = from - 3;
    line(float_of(from[1]), float_of(from[0]), float_of(to[1]), float_of(to[0]), colour);
  }
}

void $PsSYMBOL40(int32_t, int32_t, float x, float y, int32_t, int32_t, int32_t colour, int32_t,
                 int32_t mode, int32_t) {
  rt::check_calc();
  rt::screen_changed();
  const std::string& text = rt::pop_string();
  int px, py;
  if (!rt::to_pixel(x, px) || !rt::to_pixel(y, py)) return;
  const uint8_t c = paint_colour(colour, mode);
  rt::draw_text(g_rt->screen, *g_rt->font, reinterpret_cast<const uint8_t*>(text.data()),
                text.size(), px, py, c);
  g_rt->host.text_drawn(text, px, py, c);
}
