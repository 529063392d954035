/*
 * Keeps glyphs in two fixed tables, which loaders fill through the setters; lookups and the digest
 * then read them, a zero width marking an empty cell.
 */
#include "runtime/font.h"

namespace rt {

namespace {
int full_index(uint32_t code) {
  const uint32_t row = code >> 8, cell = code & 0xFF;
  // Codes above 0xFFFF fail here too, their row being over 0x7E. 0x222E gives 1 * 94 + 13 = 107;
  // 0x7E7E gives 8835, the last cell.
  if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) return -1;
  return static_cast<int>((row - 0x21) * 94 + (cell - 0x21));
}
}  // namespace

const Glyph* Font::half(uint16_t code) const {
  if (code >= half_.size() || half_[code].width == 0) return nullptr;
  return &half_[code];
}

const Glyph* Font::full(uint16_t code) const {
  const int i = full_index(code);
  if (i < 0 || full_[static_cast<size_t>(i)].width == 0) return nullptr;
  return &full_[static_cast<size_t>(i)];
}

void Font::set_half(uint32_t code, const Glyph& g) {
  if (code < half_.size()) half_[code] = g;
}

void Font::set_full(uint32_t code, const Glyph& g) {
  const int i = full_index(code);
  if (i >= 0) full_[static_cast<size_t>(i)] = g;
}

uint64_t Font::digest() const {
  uint64_t h = 0xcbf29ce484222325u;
  const auto mix = [&h](uint32_t v) {
    // Low byte first by shifts, so the digest does not depend on the machine's byte order.
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 0x100000001b3u;
    }
  };
  const auto glyph = [&mix](const Glyph& g) {
    mix(g.width);
    for (uint16_t row : g.rows)
      mix(row);
  };
  // Empty cells are mixed in too, so a glyph's position counts.
  for (const Glyph& g : half_)
    glyph(g);
  for (const Glyph& g : full_)
    glyph(g);
  return h;
}

}  // namespace rt
