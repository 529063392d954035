// Where a window's notes stand and how large: at the picture's scale, so that the
// class reads them as it reads the picture's text.
#include "hosts/kit/window_note.h"

#include <gtest/gtest.h>

#include "locale/text_encoding.h"
#include "runtime/sjis.h"

namespace {

TEST(WindowNote, AtThePicturesScaleInABarOrOverTheCorner) {
  struct Case {
    const char* what;
    int ww, wh, note_w, note_h;
    bool centred;
    int scale;
    rt::Rect at;
  };
  for (const Case& c : {
           // 672 x 480: no bars, over the bottom-right corner.
           Case{"scale 1", 672, 480, 56, 24, false, 1, {616, 456, 56, 24}},
           // 1366 x 768 fullscreen: the picture 1075 x 768 (x1.6), the note at 2 in the
           // bar to its right.
           Case{"x1.6, right bar", 1366, 768, 56, 24, false, 2, {1237, 720, 112, 48}},
           // A note wider than that bar: over the picture's corner, still at 2.
           Case{"x1.6, wide", 1366, 768, 200, 24, false, 2, {820, 720, 400, 48}},
           // 1344 x 1000: x2 with a bar of 40 below, too low for 48: over the corner.
           Case{"x2", 1344, 1000, 56, 24, false, 2, {1232, 932, 112, 48}},
           // x2 with room below: in the bar, centred.
           Case{"x2, bar", 1344, 1100, 56, 24, false, 2, {616, 1041, 112, 48}},
           // Wider than the window at 2: at 1.
           Case{"too wide", 700, 500, 600, 24, false, 1, {100, 476, 600, 24}},
           // The help over the picture's middle, at 2 where it fits, at 1 where not.
           Case{"help x1.6", 1366, 768, 400, 200, true, 2, {282, 184, 800, 400}},
           Case{"help too big", 1366, 768, 600, 400, true, 1, {382, 184, 600, 400}},
       }) {
    SCOPED_TRACE(c.what);
    rt::WindowNote n;
    n.w = c.note_w;
    n.h = c.note_h;
    n.centred = c.centred;
    int scale = 0;
    const rt::Rect at = rt::note_place(n, c.ww, c.wh, rt::place(c.ww, c.wh), scale);
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ((std::vector<int>{at.x, at.y, at.w, at.h}),
              (std::vector<int>{c.at.x, c.at.y, c.at.w, c.at.h}));
  }
}

TEST(WindowNote, LongLinesAreWrappedAtASpaceOrBetweenCharacters) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(rt::wrapped("short", 10), Lines{"short"});
  EXPECT_EQ(rt::wrapped("one two three", 9), (Lines{"one two", "three"}));
  EXPECT_EQ(rt::wrapped("abcdefghij", 4), (Lines{"abcd", "efgh", "ij"}));
  // 相似な: two-byte characters are never cut in two.
  EXPECT_EQ(rt::wrapped("\x91\x8a\x8e\x97\x82\xc8", 3),
            (Lines{"\x91\x8a", "\x8e\x97", "\x82\xc8"}));
}

// 髙 and 﨑 in a user's folder: CP932 writes them with lead bytes 0xFB and 0xFA,
// which the font lacks. Each is one geta mark in its 16-dot cell, never a geta
// mark and a stray half-width character (﨑 is 0xFA 0xB1, and 0xB1 alone is ア),
// and no wrapping parts a character's two bytes.
TEST(WindowNote, ExtensionKanjiAreOneGetaMarkEach) {
  const std::string geta = "\x81\xAC", hashi = "\x8B\xB4", yama = "\x8E\x52";
  const std::string folder = rt::utf8_to_sjis("C:\\users\\髙橋山﨑");
  EXPECT_EQ(folder, "C:\\users\\" + geta + hashi + yama + geta);

  for (int columns = 1; columns <= 18; ++columns) {
    SCOPED_TRACE(columns);
    std::string joined;
    for (const std::string& line : rt::wrapped(folder, columns)) {
      const auto* b = reinterpret_cast<const uint8_t*>(line.data());
      for (size_t i = 0; i < line.size(); i += rt::sjis_next(b + i, line.size() - i).bytes)
        EXPECT_NE(int{rt::sjis_next(b + i, line.size() - i).kind}, int{rt::SjisCell::kBad}) << i;
      joined += line;
    }
    EXPECT_EQ(joined, folder);
  }

  // Drawn: nine 8-dot cells and four 16-dot ones, the last the geta mark alone.
  std::unique_ptr<rt::Font> font;
  const rt::WindowNote note = rt::make_note(font, SF_FONT_DIR, folder);
  const rt::WindowNote mark = rt::make_note(font, SF_FONT_DIR, geta);
  ASSERT_TRUE(mark.shown());
  EXPECT_EQ(note.w, 4 + 9 * 8 + 4 * 16 + 4);
  EXPECT_EQ(mark.w, 4 + 16 + 4);
  for (int y = 0; y < mark.h; ++y)
    for (int x = 4; x < 20; ++x)
      EXPECT_EQ(note.pixels[static_cast<size_t>(y) * note.w + note.w - mark.w + x],
                mark.pixels[static_cast<size_t>(y) * mark.w + x])
          << x << "," << y;
}

}  // namespace
