// The screen into a window's pixels: integer scaling with black bars when the
// window holds the whole picture, smooth reduction when it does not; and the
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

// Where the picture stands in a window of w x h pixels, centred. A window of at
// least 672 x 480 shows it at the largest whole scale that fits (scale >= 1); a
// smaller one at the largest size of the screen's shape that fits (scale 0), each
// window pixel the average of the screen pixels it covers.
struct Placement {
  int scale = 1;  // 0: reduced
  int x = 0, y = 0, w = kScreenW, h = kScreenH;
};
Placement place(int window_w, int window_h);

// The bounding box of the pixels that differ between two screens' pixel arrays.
Rect changed(const uint8_t* before, const uint8_t* after);

// A window's pixels: 1, 2, 3 or 4 bytes a pixel in the machine's byte order.
struct Target {
  uint8_t* pixels = nullptr;
  int w = 0, h = 0, pitch = 0, bytes = 4;
};

// The 16 colours as the target's pixel values, and the target's pixel value of any
// colour (0xRRGGBB), for reduced pictures.
struct Colours {
  std::array<uint32_t, 16> palette{};
  uint32_t (*map)(const void* format, uint32_t rgb) = nullptr;
  const void* format = nullptr;
};

// Writes the screen's rectangle `r` (screen pixels) into the target, scaled and
// placed by `p`, clipped to the target. Returns the target's rectangle written.
Rect scale_into(const uint8_t* screen, Rect r, const Placement& p, const Colours& colours,
                const Target& t);

// Writes a w x h palette picture at (x, y) of the target, each pixel a square of
// `scale`, clipped to the target: a small picture over the window's own one.
void put_block(const uint8_t* pixels, int w, int h, int x, int y, int scale, const Colours& colours,
               const Target& t);

}  // namespace rt
