// The screen into a window's pixels, as large as the window holds with the
// screen's shape, black bars on the two sides that do not fit. At a whole multiple
// each screen pixel is a square of device pixels; at any other size the picture is
// scaled sharply: each device pixel takes the screen pixels it covers in the shares
// it covers them, so every screen pixel keeps the same size within a device pixel
// and only its edges blend (the same as nearest-neighbour scaling to the next whole
// multiple, then a smooth reduction to the size). Whole multiples alone, with wider
// bars, on request. And the rectangle of the screen that changed since the last
// frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "runtime/screen.h"

namespace rt {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// Where the picture stands in a window of w x h pixels, centred: at the largest
// size of the screen's shape that fits (scale 0 unless that is a whole multiple),
// or with `whole_only` at the largest whole scale that fits (scale >= 1), a window
// smaller than the screen still showing it reduced.
struct Placement {
  int scale = 1;  // 0: not a whole multiple (sharp, or reduced)
  int x = 0, y = 0, w = kScreenW, h = kScreenH;
  // Whether the window's pixel (x, y) shows the picture (a click on it is Enter).
  bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
Placement place(int window_w, int window_h, bool whole_only = false);

// The bounding box of the pixels that differ between two screens' pixel arrays.
Rect changed(const uint8_t* before, const uint8_t* after);

// A window's pixels: 1, 2, 3 or 4 bytes a pixel in the machine's byte order.
struct Target {
  uint8_t* pixels = nullptr;
  int w = 0, h = 0, pitch = 0, bytes = 4;
};

// The 16 colours as the target's pixel values, and the target's pixel value of any
// colour (0xRRGGBB), for pictures that are not a whole multiple. `packed`: pixels
// of 4 bytes, each colour channel a byte of its own, so that two pixels mix byte by
// byte (the fast way; any other format mixes through `map`).
struct Colours {
  std::array<uint32_t, 16> palette{};
  uint32_t (*map)(const void* format, uint32_t rgb) = nullptr;
  const void* format = nullptr;
  bool packed = false;
};

// Scales the screen into one window's pixels, frame after frame. It keeps what
// each output column and row takes from the screen, made again only when the
// picture's size changes, and the rows of a frame under way: one for each window
// (or each thread) that scales.
class Scaler {
 public:
  Scaler();
  ~Scaler();
  Scaler(Scaler&&) noexcept;
  Scaler& operator=(Scaler&&) noexcept;

  // Writes the screen's rectangle `r` (screen pixels) into the target, scaled and
  // placed by `p`, clipped to the target. Returns the target's rectangle written.
  Rect scale_into(const uint8_t* screen, Rect r, const Placement& p, const Colours& colours,
                  const Target& t);

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

// Writes a w x h palette picture at (x, y) of the target, each pixel a square of
// `scale`, clipped to the target: a small picture over the window's own one.
void put_block(const uint8_t* pixels, int w, int h, int x, int y, int scale, const Colours& colours,
               const Target& t);

}  // namespace rt
