// The fonts read from the installed Shinonome files with FreeType.
#include <ft2build.h>

#include "locale/catalogue.h"
#include "runtime/font.h"
#include FT_FREETYPE_H

#include <algorithm>
#include <utility>

namespace rt {

namespace {

constexpr const char* kHalfFile = "shnm8x16r.pcf.gz";
constexpr const char* kFullFile = "shnmk16.pcf.gz";

// If the constructor throws, the destructor does not run, so FT_Done_FreeType only ever gets a
// library that was initialised.
struct FtLibrary {
  FT_Library lib = nullptr;
  FtLibrary() {
    if (FT_Init_FreeType(&lib)) throw StartupError(say(Msg::kNoFreeType));
  }
  ~FtLibrary() { FT_Done_FreeType(lib); }
};

struct FtFace {
  FT_Face face = nullptr;
  ~FtFace() {
    // face stays null when FT_New_Face fails, and the exception thrown then still runs this
    // destructor.
    if (face) FT_Done_Face(face);
  }
};

// Calls put(code, glyph) for every glyph of the face. The glyphs are rendered in
// glyph-index order: FreeType re-inflates a gzip PCF on every backward seek.
template <typename Put>
void load_face(FT_Library lib, const std::string& folder, const char* file, Put put) {
  const std::string path = folder + "/" + file;
  FtFace f;
  if (FT_New_Face(lib, path.c_str(), 0, &f.face))
    throw StartupError(say(Msg::kFontMissing, {path, kFontPackage}));
  // The counts are tested first, so charmaps[0] and size 0 are used only when they exist.
  if (f.face->num_charmaps < 1 || f.face->num_fixed_sizes < 1 ||
      FT_Set_Charmap(f.face, f.face->charmaps[0]) || FT_Select_Size(f.face, 0))
    throw StartupError(say(Msg::kFontNotBitmap, {path, kFontPackage}));
  const int ascent = static_cast<int>(f.face->size->metrics.ascender >> 6);

  std::vector<std::pair<FT_UInt, FT_ULong>> order;  // glyph index, code
  FT_UInt gi = 0;
  // FreeType sets gi to 0 after the last character, which ends the loop.
  for (FT_ULong c = FT_Get_First_Char(f.face, &gi); gi != 0; c = FT_Get_Next_Char(f.face, c, &gi))
    order.emplace_back(gi, c);
  std::sort(order.begin(), order.end());

  for (const auto& [index, code] : order) {
    if (FT_Load_Glyph(f.face, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO))
      continue;
    const FT_GlyphSlot slot = f.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph g;
    g.width = static_cast<uint8_t>(slot->advance.x >> 6);
    for (unsigned r = 0; r < bm.rows; ++r) {
      // Turns FreeType's height above the baseline into a row from the cell's top: with ascent 14
      // and bitmap_top 12, bitmap row 0 lands on row 2.
      const int y = ascent - slot->bitmap_top + static_cast<int>(r);
      if (y < 0 || y >= 16) continue;
      for (unsigned x = 0; x < bm.width; ++x) {
        const int px = slot->bitmap_left + static_cast<int>(x);
        if (px < 0 || px >= 16) continue;
        // One bit per pixel, leftmost pixel in the high bit: x = 10 is bit 5 of the row's byte 1.
        // The index is signed because pitch can be negative.
        const uint8_t byte = bm.buffer[static_cast<int>(r) * bm.pitch + static_cast<int>(x / 8)];
        if (byte >> (7 - x % 8) & 1) g.rows[static_cast<size_t>(y)] |= 0x8000 >> px;
      }
    }
    put(code, g);
  }
}

}  // namespace

std::unique_ptr<Font> load_font(const std::string& folder) {
  auto font = std::make_unique<Font>();
  FtLibrary ft;
  load_face(ft.lib, folder, kHalfFile, [&](FT_ULong code, const Glyph& g) {
    if (code <= 0xFFFF) font->set_half(static_cast<uint32_t>(code), g);
  });
  load_face(ft.lib, folder, kFullFile, [&](FT_ULong code, const Glyph& g) {
    if (code <= 0xFFFF) font->set_full(static_cast<uint32_t>(code), g);
  });
  // Tested only after both files are loaded, since the mark comes from the full-width file. A
  // throw here frees the font and the library.
  if (!font->full(Font::kGeta))
    throw StartupError(say(Msg::kFontNoGeta, {folder + "/" + kFullFile, kFontPackage}));
  return font;
}

}  // namespace rt
