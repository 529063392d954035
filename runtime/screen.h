// The graphics screen: one palette number (0..15) per pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace rt {

constexpr int kScreenW = 672;
constexpr int kScreenH = 480;

// The 16 classic colours in the IBM order, as 0xRRGGBB.
extern const std::array<uint32_t, 16> kPalette;

class Screen {
 public:
  Screen() { clear(); }

  void clear() { px_.fill(0); }
  // Writes a pixel; anything outside the screen is clipped.
  void set(int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return;
    px_[static_cast<size_t>(y) * kScreenW + static_cast<size_t>(x)] = colour & 15;
  }
  uint8_t at(int x, int y) const {
    return px_[static_cast<size_t>(y) * kScreenW + static_cast<size_t>(x)];
  }
  const uint8_t* data() const { return px_.data(); }

 private:
  // What changed and when is the pass clock's to know (screen_changed()).
  std::array<uint8_t, kScreenW * kScreenH> px_;
};

// A single-precision coordinate as a pixel: round to nearest, halves up.
// Values far outside the screen (or NaN) are reported as not representable.
bool to_pixel(float v, int& out);

// Bresenham from (x1, y1) to (x2, y2), both ends drawn, clipped to the screen.
void draw_line(Screen& s, int x1, int y1, int x2, int y2, uint8_t colour);

}  // namespace rt
