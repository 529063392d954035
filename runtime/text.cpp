/*
 * Draws and measures text by the same walk: sjis_next cuts off the next cell, cell_glyph finds its
 * glyph, and the glyph's width moves the position on. A change to the walk in one must be made in
 * the other, or widths stop matching what is drawn.
 */
#include "runtime/text.h"

#include "runtime/sjis.h"

namespace rt {

namespace {
void paint(Screen& s, const Glyph& g, long x, int y, uint8_t colour) {
  for (int r = 0; r < 16; ++r) {
    const uint16_t bits = g.rows[static_cast<size_t>(r)];
    for (int c = 0; bits != 0 && c < 16; ++c)
      if (bits & (0x8000 >> c)) s.set(static_cast<int>(x + c), y + r, colour);
  }
}

// The glyph a cell shows: its character's, else the geta mark.
const Glyph& cell_glyph(const Font& f, SjisCell cell) {
  const Glyph* g = cell.kind == SjisCell::kHalf   ? f.half(cell.code)
                   : cell.kind == SjisCell::kFull ? f.full(cell.code)
                                                  : nullptr;
  // The font must hold the geta mark, the last resort for a cell without a glyph.
  return g ? *g : *f.full(Font::kGeta);
}

}  // namespace

void draw_text(Screen& s, const Font& f, const uint8_t* text, size_t n, int x, int y,
               uint8_t colour) {
  long cx = x;
  for (size_t i = 0; i < n && cx < kScreenW;) {
    const SjisCell cell = sjis_next(text + i, n - i);
    i += cell.bytes;
    const Glyph& g = cell_glyph(f, cell);
    // A glyph is painted at most 16 pixels wide, so from -16 leftwards none of it would show; its
    // width still counts.
    if (cx > -16) paint(s, g, cx, y, colour);
    cx += g.width;
  }
}

int text_width(const Font& f, const uint8_t* text, size_t n) {
  int w = 0;
  for (size_t i = 0; i < n;) {
    const SjisCell cell = sjis_next(text + i, n - i);
    i += cell.bytes;
    w += cell_glyph(f, cell).width;
  }
  return w;
}

}  // namespace rt
