// Shift-JIS decoding by arithmetic, without Unicode: each cell of a text is a
// JIS X 0201 character (8 px), a JIS X 0208 character (16 px) or a bad byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

struct SjisCell {
  enum Kind : uint8_t { kHalf, kFull, kBad };
  Kind kind;
  uint16_t code;  // JIS X 0201 byte, JIS X 0208 row/cell (0x2121..0x7E7E), or the bad byte
  uint8_t bytes;  // how many bytes of the text the cell used: 1 or 2
};

// Decodes the cell that starts at text[0]; n > 0 is what is left of the text.
// Never reads beyond text[n - 1].
SjisCell sjis_next(const uint8_t* text, size_t n);

}  // namespace rt
