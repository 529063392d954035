// Placing and scaling the screen into the window's pixels.
#include "hosts/kit/scaler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(Scaler, LargestWholeScaleCentredWithBarsOrReducedToFit) {
  const struct {
    int w, h, scale, x, y, pw, ph;
  } kCases[] = {
      {672, 480, 1, 0, 0, 672, 480},
      {1344, 960, 2, 0, 0, 1344, 960},
      {1400, 1000, 2, 28, 20, 1344, 960},
      {1920, 1080, 2, 288, 60, 1344, 960},
      {2016, 1439, 2, 336, 239, 1344, 960},
      {2016, 1440, 3, 0, 0, 2016, 1440},
      {3840, 2160, 4, 576, 120, 2688, 1920},
      // Smaller than the screen: the whole picture, reduced, in the screen's shape.
      {640, 480, 0, 0, 11, 640, 457},
      {672, 400, 0, 56, 0, 560, 400},
      {336, 240, 0, 0, 0, 336, 240},
      {500, 300, 0, 40, 0, 420, 300},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const rt::Placement p = rt::place(c.w, c.h);
    EXPECT_EQ(p.scale, c.scale);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.w, c.pw);
    EXPECT_EQ(p.h, c.ph);
  }
}

TEST(Scaler, ChangedIsTheBoundingBoxOfTheDifferences) {
  rt::Screen a, b;
  EXPECT_TRUE(rt::changed(a.data(), b.data()).empty());
  b.set(10, 20, 5);
  b.set(30, 7, 11);
  b.set(671, 479, 1);
  const rt::Rect r = rt::changed(a.data(), b.data());
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 7);
  EXPECT_EQ(r.w, 662);
  EXPECT_EQ(r.h, 473);
}

// A target of any pixel size, every pixel first set to a value no colour has.
struct Pixels {
  int w, h, bytes;
  std::vector<uint8_t> data;
  Pixels(int w_, int h_, int bytes_)
      : w(w_), h(h_), bytes(bytes_), data(static_cast<size_t>(w_ * h_ * bytes_), 0xEE) {}
  rt::Target target() { return {data.data(), w, h, w * bytes, bytes}; }
  uint32_t at(int x, int y) const {
    uint32_t v = 0;
    std::memcpy(&v, data.data() + (static_cast<size_t>(y) * w + x) * bytes, bytes);
    return v;
  }
};

uint32_t fill(int bytes) {
  return bytes == 4 ? 0xEEEEEEEEu : bytes == 3 ? 0xEEEEEEu : bytes == 2 ? 0xEEEEu : 0xEEu;
}

rt::Colours numbered_colours() {
  rt::Colours c;
  for (uint32_t i = 0; i < 16; ++i)
    c.palette[i] = 0x30 + i;  // fits in one byte, unlike the 0xEE fill
  c.map = [](const void*, uint32_t rgb) { return rgb; };
  return c;
}

TEST(Scaler, WholeScalesWriteTheRectangleIntoPlaceAtEveryPixelSize) {
  rt::Screen s;
  s.set(1, 1, 11);
  s.set(2, 1, 5);
  for (int bytes : {1, 2, 3, 4}) {
    SCOPED_TRACE(bytes);
    Pixels px(1400, 1000, bytes);
    const rt::Placement p = rt::place(px.w, px.h);  // scale 2 at (28, 20)
    const rt::Rect out = rt::scale_into(s.data(), {1, 1, 2, 1}, p, numbered_colours(), px.target());
    EXPECT_EQ(out.x, 30);
    EXPECT_EQ(out.y, 22);
    EXPECT_EQ(out.w, 4);
    EXPECT_EQ(out.h, 2);
    int written = 0;
    for (int y = 0; y < px.h; ++y)
      for (int x = 0; x < px.w; ++x) {
        const uint32_t v = px.at(x, y);
        if (v == fill(bytes)) continue;
        ++written;
        EXPECT_TRUE(y == 22 || y == 23) << x << "," << y;
        EXPECT_TRUE(x >= 30 && x < 34) << x << "," << y;
        EXPECT_EQ(v, x < 32 ? 0x30u + 11 : 0x30u + 5) << x << "," << y;
      }
    EXPECT_EQ(written, 8);
  }
}

TEST(Scaler, ReducedPicturesAverageTheCoveredPixels) {
  // Half size: each window pixel is the mean of a 2 x 2 block.
  rt::Screen s;
  s.set(0, 0, 15);  // white in one of four: a quarter of 255
  for (int x = 2; x < 4; ++x)
    for (int y = 0; y < 2; ++y)
      s.set(x, y, 12);  // a whole block of 0xFF5555
  Pixels px(336, 240, 4);
  const rt::Placement p = rt::place(px.w, px.h);
  ASSERT_EQ(p.scale, 0);
  const rt::Rect out = rt::scale_into(s.data(), {0, 0, rt::kScreenW, rt::kScreenH}, p,
                                      numbered_colours(), px.target());
  EXPECT_EQ(out.w, 336);
  EXPECT_EQ(out.h, 240);
  EXPECT_EQ(px.at(0, 0), 0x404040u);
  EXPECT_EQ(px.at(1, 0), 0xFF5555u);
  EXPECT_EQ(px.at(2, 0), 0u);
  EXPECT_EQ(px.at(0, 1), 0u);
}

TEST(Scaler, ReducedPartialUpdatesMatchAFullOne) {
  // 640 x 457: pixels that straddle screen pixels unevenly. A change drawn alone
  // must give the same window as the whole picture drawn again.
  rt::Screen before, after;
  for (int i = 0; i < 400; ++i)
    before.set(i, i, 11);
  after = before;
  for (int x = 100; x < 140; ++x)
    after.set(x, 77, 5);
  Pixels partial(640, 480, 3), whole(640, 480, 3);
  const rt::Placement p = rt::place(640, 480);
  const rt::Colours c = numbered_colours();
  const rt::Rect all{0, 0, rt::kScreenW, rt::kScreenH};
  rt::scale_into(before.data(), all, p, c, partial.target());
  const rt::Rect out = rt::scale_into(after.data(), rt::changed(before.data(), after.data()), p, c,
                                      partial.target());
  rt::scale_into(after.data(), all, p, c, whole.target());
  EXPECT_EQ(partial.data, whole.data);
  EXPECT_LT(out.w * out.h, 60 * 5);
}

TEST(Scaler, ClipsToTheTarget) {
  rt::Screen s;
  for (int x = 0; x < rt::kScreenW; ++x)
    s.set(x, 0, 9);
  Pixels px(300, 10, 4);
  rt::Placement p;  // scale 1 at (0, 0): wider than the target
  rt::scale_into(s.data(), {0, 0, rt::kScreenW, rt::kScreenH}, p, numbered_colours(), px.target());
  for (int x = 0; x < px.w; ++x)
    EXPECT_EQ(px.at(x, 0), 0x30u + 9);
}

TEST(Scaler, BlocksArePutScaledAndClipped) {
  const uint8_t block[] = {1, 2, 3, 4};  // 2 x 2
  Pixels px(5, 5, 2);
  rt::put_block(block, 2, 2, 2, 2, 2, numbered_colours(), px.target());
  EXPECT_EQ(px.at(1, 1), fill(2));
  EXPECT_EQ(px.at(2, 2), 0x31u);
  EXPECT_EQ(px.at(3, 3), 0x31u);
  EXPECT_EQ(px.at(4, 2), 0x32u);
  EXPECT_EQ(px.at(4, 4), 0x34u);
}

}  // namespace
