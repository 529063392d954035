// The texts outside the screen: both languages for every message, and the
// language chosen from the user's settings.
#include "hosts/kit/catalogue.h"

#include <gtest/gtest.h>

#include <string>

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
            "--scale 3 does not fit the desktop (1400 x 1000); using 2");
  EXPECT_EQ(rt::say(rt::Language::kJapanese, rt::Msg::kUnknownOption, {"-f"}),
            "知らないオプションです: -f");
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
