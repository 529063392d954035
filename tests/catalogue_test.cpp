// The texts outside the screen: both languages for every message, and the
// language chosen from the user's settings.
#include "locale/catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "hosts/kit/window_help.h"
#include "locale/text_encoding.h"

namespace {

size_t count_marks(const std::string& s) {
  size_t n = 0;
  for (size_t at = s.find("{}"); at != std::string::npos; at = s.find("{}", at + 2))
    ++n;
  return n;
}

TEST(Catalogue, EveryMessageInBothLanguages) {
  for (int i = 0; i < static_cast<int>(rt::Msg::kCount); ++i) {
    const rt::CatalogueEntry& e = rt::catalogue_entry(static_cast<rt::Msg>(i));
    SCOPED_TRACE(e.name);
    ASSERT_NE(e.japanese, nullptr);
    ASSERT_NE(e.english, nullptr);
    EXPECT_NE(std::string(e.japanese), "");
    EXPECT_NE(std::string(e.english), "");
    EXPECT_NE(std::string(e.japanese), e.english);
    // A translation that drops or adds a place for a value would say something else.
    EXPECT_EQ(count_marks(e.japanese), count_marks(e.english));
  }
}

TEST(Catalogue, ValuesGoInTheirPlaces) {
  EXPECT_EQ(rt::say(rt::Language::kEnglish, rt::Msg::kScaleDoesNotFit, {"3", "1400", "1000", "2"}),
            "--scale 3 does not fit the desktop (1400 x 1000), so the window is 2 times the "
            "screen.");
  EXPECT_EQ(rt::say(rt::Language::kJapanese, rt::Msg::kUnknownOption, {"-f"}),
            "不明なオプションです: -f");
}

// The windows draw their notes and help with the program's Shift-JIS font: no
// character of them may be lost on the way (it would show as the geta mark).
TEST(Catalogue, TheWindowsTextsAreAllShiftJis) {
  for (bool japanese : {true, false}) {
    std::vector<std::string> texts = rt::help_lines(japanese);
    texts.push_back(rt::paused_note(japanese));
    texts.push_back(rt::pace_note(0.25, japanese));
    const rt::Language l = japanese ? rt::Language::kJapanese : rt::Language::kEnglish;
    for (rt::Msg m :
         {rt::Msg::kSaved, rt::Msg::kSavedIn, rt::Msg::kCannotSave, rt::Msg::kSaveNotAllowed,
          rt::Msg::kSaveFull, rt::Msg::kSaveAllTaken, rt::Msg::kSaveFailed, rt::Msg::kStartFolder})
      texts.push_back(rt::say(l, m, {"/home/先生/ピクチャ"}));
    for (const std::string& t : texts) {
      SCOPED_TRACE(t);
      const std::string sjis = rt::utf8_to_sjis(t);
      EXPECT_EQ(sjis.find("\x81\xAC"), std::string::npos);  // the geta mark
      EXPECT_EQ(rt::sjis_to_utf8(sjis), t);
    }
  }
  // What Shift-JIS lacks is the geta mark, one for each character.
  EXPECT_EQ(rt::utf8_to_sjis("a\xF0\x9F\x98\x80"
                             "b"),
            "a\x81\xAC"
            "b");
}

// The help over a projector's 1366 x 768, where the picture is 1075 wide (x1.6),
// is drawn at x2: each line, a byte an 8-dot cell, within 1075 / 2 with its margins.
TEST(Catalogue, TheWindowsHelpFitsThePictureAtTwice) {
  for (bool japanese : {true, false})
    for (const std::string& line : rt::help_lines(japanese)) {
      SCOPED_TRACE(line);
      EXPECT_LE(rt::utf8_to_sjis(line).size() * 8 + 8, 1075u / 2);
    }
}

TEST(Catalogue, LanguageFromLocaleVariables) {
  struct Case {
    const char *lc_all, *lc_messages, *lang;
    rt::Language want;
  };
  const rt::Language ja = rt::Language::kJapanese, en = rt::Language::kEnglish;
  for (const Case& c : {
           Case{"ja_JP.UTF-8", nullptr, nullptr, ja},
           Case{"", nullptr, "ja_JP.UTF-8", ja},
           Case{nullptr, "C", "ja_JP.UTF-8", en},
           Case{"C", "ja_JP.UTF-8", "ja_JP.UTF-8", en},
           Case{nullptr, nullptr, nullptr, en},
           Case{nullptr, "", "ja", ja},
           Case{nullptr, nullptr, "POSIX", en},
           Case{nullptr, nullptr, "C.UTF-8", en},
           Case{nullptr, nullptr, "en_US.UTF-8", en},
           Case{nullptr, nullptr, "jam", en},
       }) {
    SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "-") + " " +
                 (c.lc_messages ? c.lc_messages : "-") + " " + (c.lang ? c.lang : "-"));
    EXPECT_EQ(rt::language_from_locale(c.lc_all, c.lc_messages, c.lang), c.want);
  }
}

TEST(Catalogue, LanguageFromWindowsLanguageId) {
  EXPECT_EQ(rt::language_from_langid(0x0411), rt::Language::kJapanese);  // ja-JP
  EXPECT_EQ(rt::language_from_langid(0x0011), rt::Language::kJapanese);  // neutral Japanese
  EXPECT_EQ(rt::language_from_langid(0x0409), rt::Language::kEnglish);   // en-US
  EXPECT_EQ(rt::language_from_langid(0x0804), rt::Language::kEnglish);   // zh-CN
}

}  // namespace
