// A font of baked glyphs: the whole font in the builds that carry it, or, beside
// the installed files, the glyphs of the program's own messages alone.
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

std::unique_ptr<Font> message_font() {
  auto font = std::make_unique<Font>();
  for (size_t i = 0; i < kBakedHalfCount; ++i)
    font->set_half(kBakedHalf[i].code, glyph_of(kBakedHalf[i]));
  for (size_t i = 0; i < kBakedFullCount; ++i)
    font->set_full(kBakedFull[i].code, glyph_of(kBakedFull[i]));
  return font;
}

}  // namespace rt
