// Integer scaling of the screen into a window's pixels, with black bars, and the
// rectangle of the screen that changed since the last frame.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/screen.h"

namespace rt {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// Where the screen stands in a window of w x h pixels: the largest whole scale that
// fits (1 at least; a smaller window shows the top-left part), centred.
struct Placement {
  int scale = 1, x = 0, y = 0;
};
Placement place(int window_w, int window_h);

// The bounding box of the pixels that differ between two screens' pixel arrays.
Rect changed(const uint8_t* before, const uint8_t* after);

// Writes the screen's rectangle `r` (screen pixels) into a 32-bit target of
// target_w x target_h pixels with `pitch` bytes a row, scaled and placed by `p`.
void scale_into(const uint8_t* screen, Rect r, const Placement& p,
                const std::array<uint32_t, 16>& colours, uint32_t* target, int target_w,
                int target_h, int pitch);

}  // namespace rt
