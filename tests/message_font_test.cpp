// The glyphs baked for the window's boxes: every message of the catalogue, in both
// languages, and the fatal message can be drawn with them alone, each glyph the
// installed font's own.
#include <gtest/gtest.h>

#include <string>

#include "locale/catalogue.h"
#include "locale/text_encoding.h"
#include "runtime/font.h"
#include "runtime/messages.h"
#include "runtime/sjis.h"

namespace {

bool same(const rt::Glyph* a, const rt::Glyph* b) {
  return a && b && a->width == b->width && a->rows == b->rows;
}

TEST(MessageFont, DrawsEveryMessageAsTheInstalledFont) {
  const auto baked = rt::message_font();
  const auto files = rt::load_font(SF_FONT_DIR);
  std::string texts;
  for (int m = 0; m < static_cast<int>(rt::Msg::kCount); ++m) {
    const rt::CatalogueEntry& e = rt::catalogue_entry(static_cast<rt::Msg>(m));
    texts += rt::utf8_to_sjis(e.japanese) + rt::utf8_to_sjis(e.english);
  }
  texts += rt::utf8_to_sjis(rt::fatal_message("bas_main.cpp", 1234567890));
  const auto* t = reinterpret_cast<const uint8_t*>(texts.data());
  for (size_t i = 0; i < texts.size();) {
    const rt::SjisCell c = rt::sjis_next(t + i, texts.size() - i);
    i += c.bytes;
    if (c.kind == rt::SjisCell::kBad) continue;
    const bool full = c.kind == rt::SjisCell::kFull;
    EXPECT_TRUE(full ? same(baked->full(c.code), files->full(c.code))
                     : same(baked->half(c.code), files->half(c.code)))
        << std::hex << c.code;
  }
  // A path or a name in a message: every kana and sign, and the geta mark.
  for (uint16_t code : {0x2121, 0x222E, 0x2422, 0x2573, 0x2840})
    EXPECT_TRUE(same(baked->full(code), files->full(code))) << std::hex << code;
}

}  // namespace
