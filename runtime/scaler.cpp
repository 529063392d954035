#include "runtime/scaler.h"

#include <algorithm>
#include <cstring>

namespace rt {

static_assert(kScreenW % 8 == 0);

Placement place(int window_w, int window_h) {
  Placement p;
  p.scale = std::max(1, std::min(window_w / kScreenW, window_h / kScreenH));
  p.x = std::max(0, (window_w - kScreenW * p.scale) / 2);
  p.y = std::max(0, (window_h - kScreenH * p.scale) / 2);
  return p;
}

Rect changed(const uint8_t* before, const uint8_t* after) {
  int y0 = kScreenH, y1 = -1, x0 = kScreenW, x1 = -1;
  for (int y = 0; y < kScreenH; ++y) {
    const uint8_t* a = before + static_cast<size_t>(y) * kScreenW;
    const uint8_t* b = after + static_cast<size_t>(y) * kScreenW;
    if (std::memcmp(a, b, kScreenW) == 0) continue;
    y0 = std::min(y0, y);
    y1 = y;
    // Eight pixels at a time from each end (kScreenW is a multiple of 8), then the
    // pixel itself: a present scans every changed row of the screen.
    int l = 0, r = kScreenW;
    while (std::memcmp(a + l, b + l, 8) == 0)
      l += 8;
    while (std::memcmp(a + r - 8, b + r - 8, 8) == 0)
      r -= 8;
    while (a[l] == b[l])
      ++l;
    --r;
    while (a[r] == b[r])
      --r;
    x0 = std::min(x0, l);
    x1 = std::max(x1, r);
  }
  if (y1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void scale_into(const uint8_t* screen, Rect r, const Placement& p,
                const std::array<uint32_t, 16>& colours, uint32_t* target, int target_w,
                int target_h, int pitch) {
  const int s = p.scale;
  // Clip the rectangle to what the target can show.
  const int max_w = (target_w - p.x + s - 1) / s, max_h = (target_h - p.y + s - 1) / s;
  const int x_end = std::min(r.x + r.w, max_w), y_end = std::min(r.y + r.h, max_h);
  if (x_end <= r.x || y_end <= r.y) return;
  const int out_x0 = p.x + r.x * s;
  const int out_w = std::min((x_end - r.x) * s, target_w - out_x0);
  for (int y = r.y; y < y_end; ++y) {
    const int out_y = p.y + y * s;
    auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target) +
                                            static_cast<ptrdiff_t>(out_y) * pitch) +
                out_x0;
    const uint8_t* src = screen + static_cast<size_t>(y) * kScreenW;
    uint32_t* o = row;
    for (int x = r.x; x < x_end; ++x) {
      const uint32_t c = colours[src[x] & 15];
      for (int k = 0; k < s; ++k)
        *o++ = c;
    }
    // The other rows of this screen row are copies of the first.
    for (int k = 1; k < s && out_y + k < target_h; ++k)
      std::memcpy(reinterpret_cast<uint8_t*>(row) + static_cast<ptrdiff_t>(k) * pitch, row,
                  static_cast<size_t>(out_w) * 4);
  }
}

}  // namespace rt
