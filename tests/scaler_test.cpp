// Placing and scaling the screen into the window's pixels.
#include "runtime/scaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Scaler, LargestWholeScaleCentredWithBars) {
  const struct {
    int w, h, scale, x, y;
  } kCases[] = {
      {672, 480, 1, 0, 0},       {1344, 960, 2, 0, 0},      {1400, 1000, 2, 28, 20},
      {1920, 1080, 2, 288, 60},  {2016, 1439, 2, 336, 239}, {2016, 1440, 3, 0, 0},
      {3840, 2160, 4, 576, 120}, {500, 300, 1, 0, 0},  // smaller: the top-left part
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const rt::Placement p = rt::place(c.w, c.h);
    EXPECT_EQ(p.scale, c.scale);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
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

TEST(Scaler, ScalesARectangleIntoPlaceAndNothingElse) {
  rt::Screen s;
  s.set(1, 1, 11);
  s.set(2, 1, 5);
  std::array<uint32_t, 16> colours{};
  for (uint32_t i = 0; i < 16; ++i)
    colours[i] = 0x100 + i;
  const int w = 1400, h = 1000;
  std::vector<uint32_t> target(static_cast<size_t>(w) * h, 0xDEAD);
  const rt::Placement p = rt::place(w, h);  // scale 2 at (28, 20)
  rt::scale_into(s.data(), {1, 1, 2, 1}, p, colours, target.data(), w, h, w * 4);
  int written = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t v = target[static_cast<size_t>(y) * w + x];
      if (v == 0xDEAD) continue;
      ++written;
      EXPECT_TRUE(y == 22 || y == 23) << x << "," << y;
      EXPECT_EQ(v, x < 32 ? 0x100u + 11 : 0x100u + 5) << x << "," << y;
      EXPECT_TRUE(x >= 30 && x < 34) << x << "," << y;
    }
  EXPECT_EQ(written, 8);
}

TEST(Scaler, ClipsToASmallWindow) {
  rt::Screen s;
  for (int x = 0; x < rt::kScreenW; ++x)
    s.set(x, 0, 9);
  std::array<uint32_t, 16> colours{};
  colours[9] = 7;
  const int w = 300, h = 10;
  std::vector<uint32_t> target(static_cast<size_t>(w) * h, 0);
  rt::scale_into(s.data(), {0, 0, rt::kScreenW, rt::kScreenH}, rt::place(w, h), colours,
                 target.data(), w, h, w * 4);
  for (int x = 0; x < w; ++x)
    EXPECT_EQ(target[static_cast<size_t>(x)], 7u);
}

}  // namespace
