// The 16-dot fonts, loaded once into a 1-bit atlas: JIS X 0201 cells of 8 x 16 and
// JIS X 0208 cells of 16 x 16, addressed by JIS code.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// A start-up failure that a user can fix: what is missing and how to get it.
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Glyph {
  std::array<uint16_t, 16> rows{};  // bit 15 is the leftmost pixel
  uint8_t width = 0;                // 0: no such glyph
};

class Font {
 public:
  static constexpr uint16_t kGeta = 0x222E;

  // Loads shnm8x16r.pcf.gz and shnmk16.pcf.gz from the folder; throws StartupError.
  explicit Font(const std::string& folder);

  // nullptr when the font has no glyph for the code.
  const Glyph* half(uint16_t code) const;  // JIS X 0201 byte
  const Glyph* full(uint16_t code) const;  // JIS X 0208 row/cell

 private:
  std::array<Glyph, 256> half_{};
  std::vector<Glyph> full_;  // 94 x 94, indexed by (row - 0x21) * 94 + (cell - 0x21)
};

}  // namespace rt
