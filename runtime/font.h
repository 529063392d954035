// The 16-dot fonts as a 1-bit atlas: JIS X 0201 cells of 8 x 16 and JIS X 0208
// cells of 16 x 16, addressed by JIS code. Where the glyphs come from is the
// build's choice: the installed font files on Linux (fonts/freetype_font.cpp), or
// glyphs baked into the program from the same files (fonts/baked_font.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/host_errors.h"

namespace rt {

struct Glyph {
  std::array<uint16_t, 16> rows{};  // bit 15 is the leftmost pixel
  uint8_t width = 0;                // 0: no such glyph
};

class Font {
 public:
  static constexpr uint16_t kGeta = 0x222E;

  Font() : full_(94 * 94) {}

  // nullptr when the font has no glyph for the code.
  const Glyph* half(uint16_t code) const;  // JIS X 0201 byte
  const Glyph* full(uint16_t code) const;  // JIS X 0208 row/cell

  // Loaders fill the atlas; codes outside it are ignored.
  void set_half(uint32_t code, const Glyph& g);
  void set_full(uint32_t code, const Glyph& g);
  // A digest of every glyph (FNV-1a, 64 bits): two programs with the same digest
  // draw every text alike. A lesson's log names the glyphs it was made with.
  uint64_t digest() const;

 private:
  std::array<Glyph, 256> half_{};
  std::vector<Glyph> full_;  // 94 x 94, indexed by (row - 0x21) * 94 + (cell - 0x21)
};

// The program's fonts: shnm8x16r.pcf.gz and shnmk16.pcf.gz from `folder`, or the
// baked glyphs where the build has them (the folder is then not read). Throws
// StartupError naming what is missing.
std::unique_ptr<Font> load_font(const std::string& folder);

// The glyphs baked into the program: every glyph where the build carries its
// fonts, else those of its own messages (the catalogue's texts, the fatal message,
// the rows of kana and signs), so that a start-up failure can be drawn in a box
// even when the font files are what is missing. Linked from sf_message_font.
std::unique_ptr<Font> message_font();

// The package that brings the font files, for the messages.
inline constexpr const char* kFontPackage = "xfonts-shinonome";

}  // namespace rt
