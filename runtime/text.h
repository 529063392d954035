// Shift-JIS text on the graphics screen in the 16-dot fonts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/font.h"
#include "runtime/screen.h"

namespace rt {

// Paints the set pixels of each glyph in `colour` (0 removes the text), the first
// cell's top-left corner at (x, y). A bad byte, a lone lead byte or a code the font
// lacks shows the geta mark in a 16-pixel cell.
void draw_text(Screen& s, const Font& f, const uint8_t* text, size_t n, int x, int y,
               uint8_t colour);

// The width in pixels that draw_text gives the text.
int text_width(const Font& f, const uint8_t* text, size_t n);

}  // namespace rt
