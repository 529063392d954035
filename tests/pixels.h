// Small helpers for comparing screens in tests.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "runtime/font.h"
#include "runtime/screen.h"
#include "runtime/text.h"

namespace test {

using Pixels = std::set<std::pair<int, int>>;

// The rectangle is half-open: x1 and y1 are not included, so the defaults cover the whole screen.
// Being sets, two results compare equal exactly when the same positions have the colour.
inline Pixels pixels_of(const rt::Screen& s, uint8_t colour, int x0 = 0, int y0 = 0,
                        int x1 = rt::kScreenW, int y1 = rt::kScreenH) {
  Pixels p;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (s.at(x, y) == colour) p.insert({x, y});
  return p;
}

inline int count_of(const rt::Screen& s, uint8_t colour) {
  return static_cast<int>(pixels_of(s, colour).size());
}

// Loads the font on the first call and keeps it until the process ends, so the returned reference
// stays valid.
inline const rt::Font& font() {
  static const auto f = rt::load_font(SF_FONT_DIR);
  return *f;
}

inline void text(rt::Screen& s, const char* bytes, size_t n, int x, int y, uint8_t colour) {
  rt::draw_text(s, font(), reinterpret_cast<const uint8_t*>(bytes), n, x, y, colour);
}

}  // namespace test
