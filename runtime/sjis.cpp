#include "runtime/sjis.h"

namespace rt {

namespace {
bool is_lead(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF);
}
bool is_trail(uint8_t b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}
bool is_half(uint8_t b) {
  return (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
}
}  // namespace

SjisCell sjis_next(const uint8_t* text, size_t n) {
  const uint8_t b = text[0];
  if (is_half(b)) return {SjisCell::kHalf, b, 1};
  if (!is_lead(b) || n < 2 || !is_trail(text[1])) return {SjisCell::kBad, b, 1};

  // Each lead byte covers two JIS rows; the trail byte picks the row and the cell.
  int lead = b >= 0xE0 ? b - 0xC1 : b - 0x81;  // 0..46
  int trail = text[1];
  int row = 0x21 + 2 * lead;
  int cell;
  if (trail >= 0x9F) {
    row += 1;
    cell = trail - 0x9F + 0x21;
  } else {
    if (trail >= 0x80) trail -= 1;  // 0x7F is not a trail byte
    cell = trail - 0x40 + 0x21;
  }
  return {SjisCell::kFull, static_cast<uint16_t>(row << 8 | cell), 2};
}

}  // namespace rt
