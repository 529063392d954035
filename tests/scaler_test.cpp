// Placing and scaling the screen into the window's pixels.
#include "hosts/kit/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace {

TEST(Scaler, AsLargeAsFitsInTheScreensShapeCentredOrWholeMultiplesOnRequest) {
  const struct {
    int w, h;
    bool whole_only;
    int scale, x, y, pw, ph;
  } kCases[] = {
      {672, 480, false, 1, 0, 0, 672, 480},
      {1344, 960, false, 2, 0, 0, 1344, 960},
      {1344, 1000, false, 2, 0, 20, 1344, 960},
      {1400, 1000, false, 0, 0, 0, 1400, 1000},
      {1366, 768, false, 0, 145, 0, 1075, 768},
      {1024, 768, false, 0, 0, 18, 1024, 731},
      {1920, 1080, false, 0, 204, 0, 1512, 1080},
      {2016, 1440, false, 3, 0, 0, 2016, 1440},
      {3840, 2160, false, 0, 408, 0, 3024, 2160},
      // Whole multiples only: wider bars.
      {1400, 1000, true, 2, 28, 20, 1344, 960},
      {1920, 1080, true, 2, 288, 60, 1344, 960},
      {2016, 1439, true, 2, 336, 239, 1344, 960},
      {3840, 2160, true, 4, 576, 120, 2688, 1920},
      // Smaller than the screen: the whole picture, reduced, in the screen's shape.
      {640, 480, false, 0, 0, 11, 640, 457},
      {640, 480, true, 0, 0, 11, 640, 457},
      {672, 400, false, 0, 56, 0, 560, 400},
      {336, 240, false, 0, 0, 0, 336, 240},
      {500, 300, false, 0, 40, 0, 420, 300},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.whole_only ? " whole" : ""));
    const rt::Placement p = rt::place(c.w, c.h, c.whole_only);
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
  rt::Scaler scaler;
  rt::Screen s;
  s.set(1, 1, 11);
  s.set(2, 1, 5);
  for (int bytes : {1, 2, 3, 4}) {
    SCOPED_TRACE(bytes);
    Pixels px(1400, 1000, bytes);
    const rt::Placement p = rt::place(px.w, px.h, true);  // scale 2 at (28, 20)
    const rt::Rect out =
        scaler.scale_into(s.data(), {1, 1, 2, 1}, p, numbered_colours(), px.target());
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
  rt::Scaler scaler;
  rt::Screen s;
  s.set(0, 0, 15);  // white in one of four: a quarter of 255
  for (int x = 2; x < 4; ++x)
    for (int y = 0; y < 2; ++y)
      s.set(x, y, 12);  // a whole block of 0xFF5555
  Pixels px(336, 240, 4);
  const rt::Placement p = rt::place(px.w, px.h);
  ASSERT_EQ(p.scale, 0);
  const rt::Rect out = scaler.scale_into(s.data(), {0, 0, rt::kScreenW, rt::kScreenH}, p,
                                         numbered_colours(), px.target());
  EXPECT_EQ(out.w, 336);
  EXPECT_EQ(out.h, 240);
  EXPECT_EQ(px.at(0, 0), 0x404040u);
  EXPECT_EQ(px.at(1, 0), 0xFF5555u);
  EXPECT_EQ(px.at(2, 0), 0u);
  EXPECT_EQ(px.at(0, 1), 0u);
}

// A screen of every colour in a pattern that changes at every pixel somewhere.
rt::Screen mixed_screen() {
  rt::Screen s;
  uint32_t v = 12345;
  for (int y = 0; y < rt::kScreenH; ++y)
    for (int x = 0; x < rt::kScreenW; ++x) {
      v = v * 1103515245u + 12345u;
      s.set(x, y, static_cast<uint8_t>(y % 3 == 0 ? (x / 5) & 15 : v >> 16 & 15));
    }
  return s;
}

rt::Colours true_colours(bool packed) {
  rt::Colours c;
  std::copy(rt::kPalette.begin(), rt::kPalette.end(), c.palette.begin());
  c.map = [](const void*, uint32_t rgb) { return rgb; };
  c.packed = packed;
  return c;
}

// Along one axis: the screen pixel that device pixel o of m wholly lies in, or -1.
int alone_in(int o, int n, int m) {
  const int64_t a = static_cast<int64_t>(o) * n, b = a + n;
  return a / m == (b - 1) / m ? static_cast<int>(a / m) : -1;
}

TEST(Scaler, SharpScalingGivesEachDevicePixelInsideOneScreenPixelItsExactColour) {
  // The classrooms' screens, the fast way (packed pixels) and the general one. A
  // device pixel inside one screen pixel has exactly its colour; one on an edge, a
  // mix of the two sides, the two ways alike within one step of a channel.
  rt::Scaler scaler;
  const rt::Screen s = mixed_screen();
  for (const auto& [w, h] : {std::pair{1024, 768}, {1366, 768}, {1280, 800}, {1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const rt::Placement p = rt::place(w, h);
    ASSERT_EQ(p.scale, 0);
    Pixels fast(w, h, 4), general(w, h, 4);
    const rt::Rect all{0, 0, rt::kScreenW, rt::kScreenH};
    scaler.scale_into(s.data(), all, p, true_colours(true), fast.target());
    scaler.scale_into(s.data(), all, p, true_colours(false), general.target());
    int exact = 0, mixed = 0;
    for (int oy = 0; oy < p.h; ++oy)
      for (int ox = 0; ox < p.w; ++ox) {
        const uint32_t f = fast.at(p.x + ox, p.y + oy), g = general.at(p.x + ox, p.y + oy);
        const int sx = alone_in(ox, rt::kScreenW, p.w), sy = alone_in(oy, rt::kScreenH, p.h);
        if (sx >= 0 && sy >= 0) {
          ++exact;
          ASSERT_EQ(f, rt::kPalette[s.at(sx, sy)]) << ox << "," << oy;
          ASSERT_EQ(g, f) << ox << "," << oy;
          continue;
        }
        ++mixed;
        for (int shift : {0, 8, 16})
          ASSERT_LE(
              std::abs(static_cast<int>(f >> shift & 0xFF) - static_cast<int>(g >> shift & 0xFF)),
              1)
              << ox << "," << oy;
      }
    // Each edge between two screen pixels mixes one device pixel at the most.
    EXPECT_LE(mixed, (rt::kScreenW - 1) * p.h + (rt::kScreenH - 1) * p.w);
    EXPECT_GT(exact, 0);
    // Nothing outside the picture: the bars are the host's.
    if (p.x > 0) {
      EXPECT_EQ(fast.at(p.x - 1, p.y), fill(4));
    }
    if (p.y > 0) {
      EXPECT_EQ(fast.at(p.x, p.y - 1), fill(4));
    }
  }
}

TEST(Scaler, SharpScalingBlendsEachEdgeOverOneDevicePixelAtTheMost) {
  // Each screen column its own colour of the sixteen in turn: between the last
  // device column wholly of screen column i and the next of column j, at most
  // j - i mix, one for each edge between them.
  rt::Scaler scaler;
  rt::Screen s;
  for (int y = 0; y < rt::kScreenH; ++y)
    for (int x = 0; x < rt::kScreenW; ++x)
      s.set(x, y, static_cast<uint8_t>(x % 16));
  for (int w : {1024, 1075, 1120, 1512, 3024}) {
    SCOPED_TRACE(w);
    const rt::Placement p = rt::place(w, w * rt::kScreenH / rt::kScreenW + 1);
    Pixels px(w, p.h + p.y, 4);
    scaler.scale_into(s.data(), {0, 0, rt::kScreenW, rt::kScreenH}, p, true_colours(true),
                      px.target());
    int last = -1, mixed = 0, pure = 0;
    for (int ox = 0; ox < p.w; ++ox) {
      const uint32_t v = px.at(p.x + ox, p.y);
      const int sx = ox * rt::kScreenW / p.w;  // the screen column under its left edge
      int column = -1;
      for (int c = std::max(0, sx - 1); c <= std::min(rt::kScreenW - 1, sx + 1); ++c)
        if (v == rt::kPalette[static_cast<size_t>(c % 16)]) column = c;
      if (column < 0) {
        ++mixed;
        continue;
      }
      ++pure;
      if (column != last) {
        ASSERT_LE(mixed, column - last) << ox;
      }
      last = column;
      mixed = 0;
    }
    EXPECT_GT(pure, p.w / 3);
  }
}

TEST(Scaler, PartialUpdatesMatchAFullOne) {
  // Reduced (640 x 457, 3 bytes a pixel) and sharp (1366 x 768, packed): pixels
  // that straddle screen pixels unevenly. A change drawn alone must give the same
  // window as the whole picture drawn again.
  rt::Scaler scaler;
  rt::Screen before, after;
  for (int i = 0; i < 400; ++i)
    before.set(i, i, 11);
  after = before;
  for (int x = 100; x < 140; ++x)
    after.set(x, 77, 5);
  for (const auto& [w, h, bytes, packed] : {std::tuple{640, 480, 3, false}, {1366, 768, 4, true}}) {
    SCOPED_TRACE(w);
    Pixels partial(w, h, bytes), whole(w, h, bytes);
    const rt::Placement p = rt::place(w, h);
    const rt::Colours c = true_colours(packed);
    const rt::Rect all{0, 0, rt::kScreenW, rt::kScreenH};
    scaler.scale_into(before.data(), all, p, c, partial.target());
    const rt::Rect out = scaler.scale_into(after.data(), rt::changed(before.data(), after.data()),
                                           p, c, partial.target());
    scaler.scale_into(after.data(), all, p, c, whole.target());
    EXPECT_EQ(partial.data, whole.data);
    EXPECT_LT(out.w * out.h, 60 * 5 * (p.w / 600 + 1) * (p.w / 600 + 1));
  }
}

TEST(Scaler, OneScalerServesEverySizeInTurnAsAFreshOneDoes) {
  // What a scaler keeps from one frame to the next is made again for a new size:
  // a window resized back and forth, sharp and reduced, whole frames and a part.
  const rt::Screen s = mixed_screen();
  const rt::Rect all{0, 0, rt::kScreenW, rt::kScreenH}, part{100, 50, 40, 30};
  const struct {
    int w, h, bytes;
    bool packed;
    rt::Rect r;
  } kCases[] = {
      {1366, 768, 4, true, all},  {1920, 1080, 4, true, all},   {1366, 768, 4, true, part},
      {1024, 768, 3, false, all}, {640, 480, 2, false, all},    {336, 240, 4, false, part},
      {640, 480, 2, false, part}, {1920, 1080, 4, false, part},
  };
  rt::Scaler kept;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.w << "x" << c.h << " " << c.bytes << (c.packed ? " packed" : ""));
    const rt::Placement p = rt::place(c.w, c.h);
    Pixels again(c.w, c.h, c.bytes), fresh(c.w, c.h, c.bytes);
    kept.scale_into(s.data(), c.r, p, true_colours(c.packed), again.target());
    rt::Scaler scaler;
    scaler.scale_into(s.data(), c.r, p, true_colours(c.packed), fresh.target());
    EXPECT_EQ(again.data, fresh.data);
  }
}

TEST(Scaler, ClipsToTheTarget) {
  rt::Scaler scaler;
  rt::Screen s;
  for (int x = 0; x < rt::kScreenW; ++x)
    s.set(x, 0, 9);
  Pixels px(300, 10, 4);
  rt::Placement p;  // scale 1 at (0, 0): wider than the target
  scaler.scale_into(s.data(), {0, 0, rt::kScreenW, rt::kScreenH}, p, numbered_colours(),
                    px.target());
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
