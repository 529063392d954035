// The fonts baked into the program, for builds that cannot read the installed
// files (the browser, Windows). The folder is not read.
#include <algorithm>

#include "fonts/baked_glyphs.h"
#include "runtime/font.h"

namespace rt {

namespace {
Glyph glyph_of(const BakedGlyph& b) {
  Glyph g;
  g.width = b.width;
  std::copy(std::begin(b.rows), std::end(b.rows), g.rows.begin());
  return g;
}
}  // namespace

std::unique_ptr<Font> load_font(const std::string&) {
  auto font = std::make_unique<Font>();
  for (size_t i = 0; i < kBakedHalfCount; ++i)
    font->set_half(kBakedHalf[i].code, glyph_of(kBakedHalf[i]));
  for (size_t i = 0; i < kBakedFullCount; ++i)
    font->set_full(kBakedFull[i].code, glyph_of(kBakedFull[i]));
  return font;
}

}  // namespace rt
