// The glyphs that fonts/bake_fonts.cpp writes into a source file at build time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

struct BakedGlyph {
  uint16_t code;  // JIS X 0201 byte, or JIS X 0208 row/cell
  uint8_t width;
  uint16_t rows[16];  // bit 15 is the leftmost pixel
};

extern const BakedGlyph kBakedHalf[];
extern const size_t kBakedHalfCount;
extern const BakedGlyph kBakedFull[];
extern const size_t kBakedFullCount;

}  // namespace rt
