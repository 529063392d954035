#include "runtime/screen.h"

#include <cmath>
#include <cstdlib>

namespace rt {

const std::array<uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Coordinates beyond this lie far off the screen; keeping them bounded keeps the
// integer arithmetic of the line routine exact and its loop short.
constexpr float kCoordLimit = 32768.0f;

bool to_pixel(float v, int& out) {
  if (!(v > -kCoordLimit && v < kCoordLimit)) return false;  // also NaN
  // In double, v + 0.5 is exact: no rounding can move a value across a half.
  out = static_cast<int>(std::floor(static_cast<double>(v) + 0.5));
  return true;
}

void draw_line(Screen& s, int x1, int y1, int x2, int y2, uint8_t colour) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    s.set(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

}  // namespace rt
