// Shift-JIS decoding, and text on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/sjis.h"
#include "tests/pixels.h"

namespace {

TEST(Sjis, DecodesCellsByArithmetic) {
  const struct {
    std::vector<uint8_t> bytes;
    rt::SjisCell::Kind kind;
    uint16_t code;
    uint8_t used;
  } kCases[] = {
      {{'A'}, rt::SjisCell::kHalf, 'A', 1},
      {{0x20}, rt::SjisCell::kHalf, 0x20, 1},
      {{0xB1}, rt::SjisCell::kHalf, 0xB1, 1},          // half-width katakana
      {{0x81, 0x40}, rt::SjisCell::kFull, 0x2121, 2},  // ideographic space
      {{0x81, 0x7E}, rt::SjisCell::kFull, 0x215F, 2},
      {{0x81, 0x80}, rt::SjisCell::kFull, 0x2160, 2},  // the trail byte skips 0x7F
      {{0x82, 0x9F}, rt::SjisCell::kFull, 0x2421, 2},  // the second row of a lead byte
      {{0x82, 0x60}, rt::SjisCell::kFull, 0x2341, 2},  // full-width A
      {{0x88, 0x9F}, rt::SjisCell::kFull, 0x3021, 2},
      {{0x9F, 0xFC}, rt::SjisCell::kFull, 0x5E7E, 2},
      {{0xE0, 0x40}, rt::SjisCell::kFull, 0x5F21, 2},  // after the gap in the lead bytes
      {{0xEA, 0xA4}, rt::SjisCell::kFull, 0x7426, 2},
      {{0x80}, rt::SjisCell::kBad, 0x80, 1},
      {{0xA0}, rt::SjisCell::kBad, 0xA0, 1},
      {{0xFD, 0x40}, rt::SjisCell::kBad, 0xFD, 1},
      {{0xF0, 0x40}, rt::SjisCell::kBad, 0xF0, 1},  // user-defined rows: not in the font
      {{0x1B}, rt::SjisCell::kBad, 0x1B, 1},
      {{0x81, 0x7F}, rt::SjisCell::kBad, 0x81, 1},  // lead with a bad trail byte
      {{0x81, 0x39}, rt::SjisCell::kBad, 0x81, 1},
      {{0x82}, rt::SjisCell::kBad, 0x82, 1},  // a lone lead byte at the end
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // Heap copy of exactly the bytes: a read past them is an ASan report.
    std::vector<uint8_t> exact(c.bytes);
    const rt::SjisCell cell = rt::sjis_next(exact.data(), exact.size());
    EXPECT_EQ(cell.kind, c.kind);
    EXPECT_EQ(cell.code, c.code);
    EXPECT_EQ(cell.bytes, c.used);
  }
}

rt::Screen drawn(const std::vector<uint8_t>& bytes, int x = 10, int y = 10) {
  rt::Screen s;
  std::vector<uint8_t> exact(bytes);
  rt::draw_text(s, test::font(), exact.data(), exact.size(), x, y, 11);
  return s;
}

TEST(Text, BadBytesDrawTheGetaMark) {
  const rt::Screen geta = drawn({0x81, 0xAC});  // 〓 itself
  ASSERT_GT(test::count_of(geta, 11), 0);
  for (const std::vector<uint8_t>& bad :
       {std::vector<uint8_t>{0x80}, {0x82}, {0xFD}, {0x81, 0x7F}, {0xF0, 0x40}}) {
    SCOPED_TRACE(testing::PrintToString(bad));
    EXPECT_EQ(test::pixels_of(drawn(bad), 11, 10, 10, 26, 26), test::pixels_of(geta, 11));
  }
}

TEST(Text, CellWidthsFollowTheBytes) {
  // "A" is 8 pixels wide, a full-width character 16: the "B" after them starts at 34.
  const rt::Screen s = drawn({'A', 0x82, 0x60, 'B'});
  const rt::Screen b = drawn({'B'}, 34, 10);
  EXPECT_EQ(test::pixels_of(s, 11, 34, 0, 60, 40), test::pixels_of(b, 11));
}

TEST(Text, PaintsOnlySetPixelsAndRemovesWithoutTrace) {
  rt::Screen s;
  s.set(12, 20, 5);  // a pixel under the text's cell but not under the glyph
  const std::vector<uint8_t> t = {0x83, 0x47, 'X', '9'};
  const test::Pixels before = test::pixels_of(s, 5);
  rt::draw_text(s, test::font(), t.data(), t.size(), 10, 10, 11);
  EXPECT_GT(test::count_of(s, 11), 0);
  rt::draw_text(s, test::font(), t.data(), t.size(), 10, 10, 0);
  EXPECT_EQ(test::count_of(s, 11), 0);
  EXPECT_EQ(test::pixels_of(s, 5), before);
}

// A text partly off the screen is drawn exactly as far as it is on it: the pixels of
// the same text drawn whole, moved there, less those that fall outside.
TEST(Text, ClipsAtTheEdges) {
  const std::vector<uint8_t> t = {0x82, 0x60, 0x82, 0x61};
  constexpr int kX = 100, kY = 100;
  rt::Screen whole;
  rt::draw_text(whole, test::font(), t.data(), t.size(), kX, kY, 11);
  const test::Pixels glyphs = test::pixels_of(whole, 11);
  ASSERT_FALSE(glyphs.empty());
  const struct {
    int x, y;
    bool some;  // some of it is on the screen
  } kCases[] = {{-8, -8, true},   {-20, 200, true},   {660, 470, true},
                {300, -10, true}, {-40000, 0, false}, {700, 500, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    test::Pixels expected;
    for (auto [px, py] : glyphs) {
      const int x = px - kX + c.x, y = py - kY + c.y;
      if (x >= 0 && x < rt::kScreenW && y >= 0 && y < rt::kScreenH) expected.insert({x, y});
    }
    EXPECT_EQ(!expected.empty(), c.some);
    rt::Screen s;
    rt::draw_text(s, test::font(), t.data(), t.size(), c.x, c.y, 11);
    EXPECT_EQ(test::pixels_of(s, 11), expected);
  }
}

}  // namespace
