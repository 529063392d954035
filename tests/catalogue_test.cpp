// The texts outside the screen: both languages for every message, and the
// language chosen from the user's settings.
#include "locale/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// One set of punctuation a language: a Japanese text has the full-width colon,
// comma and brackets (a half-width one only inside a word such as an address,
// http://192.168.1.10:8000/), an English text none of them; and in Japanese every
// sentence ends with 。, or with an aside in brackets that is inside a sentence.
TEST(Catalogue, OnePunctuationALanguageAndEverySentenceEnds) {
  const std::string half = ":,;()!?";
  const std::vector<std::string> full = {"：", "、", "，", "；", "（",
                                         "）", "！", "？", "。", "「"};
  // The last words of a sentence in the polite form; the longest first.
  const std::vector<std::string> ends = {"ませんでした", "ください", "ました", "ません",
                                         "でした",       "です",     "ます"};
  const auto ascii_word = [](char c) { return c > ' ' && static_cast<unsigned char>(c) < 0x80; };
  std::vector<std::pair<std::string, std::string>> texts;  // name, Japanese
  for (int i = 0; i < static_cast<int>(rt::Msg::kCount); ++i) {
    const rt::CatalogueEntry& e = rt::catalogue_entry(static_cast<rt::Msg>(i));
    texts.emplace_back(e.name, e.japanese);
    for (const std::string& f : full)
      EXPECT_EQ(std::string(e.english).find(f), std::string::npos) << e.name << " " << f;
  }
  for (const rt::KeyText& k : rt::key_texts()) {
    texts.emplace_back(k.window_ja, k.window_ja);
    texts.emplace_back(k.page_ja, k.page_ja);
  }
  for (const auto& [name, ja] : texts) {
    SCOPED_TRACE(name + ": " + ja);
    for (size_t i = 0; i < ja.size(); ++i) {
      if (half.find(ja[i]) == std::string::npos) continue;
      EXPECT_TRUE(i > 0 && i + 1 < ja.size() && ascii_word(ja[i - 1]) && ascii_word(ja[i + 1]))
          << "half-width " << ja[i] << " at " << i;
    }
    for (size_t i = 0; i < ja.size(); ++i)
      for (const std::string& end : ends) {
        if (ja.compare(i, end.size(), end) != 0) continue;
        i += end.size();
        // Hiragana after it: the word goes on (まですでに), not a sentence's end.
        const auto next = [&](size_t at) { return static_cast<unsigned char>(ja[i + at]); };
        if (i + 2 < ja.size() && next(0) == 0xE3 &&
            (next(1) == 0x81 || (next(1) == 0x82 && next(2) <= 0x9F))) {
          --i;
          break;
        }
        // 。 after it, or an aside: its own end (）) or one that follows (（).
        const bool ended = ja.compare(i, 3, "。") == 0 || ja.compare(i, 3, "）") == 0 ||
                           ja.compare(i, 3, "（") == 0;
        EXPECT_TRUE(ended) << "a sentence without 。 before byte " << i;
        --i;
        break;
      }
    // Every aside after a sentence's last word closes before its 。.
    for (size_t at = ja.find("）"); at != std::string::npos; at = ja.find("）", at + 3)) {
      const size_t open = ja.rfind("（", at);
      bool after_sentence = false;
      for (const std::string& end : ends)
        after_sentence |= open != std::string::npos && open >= end.size() &&
                          ja.compare(open - end.size(), end.size(), end) == 0;
      if (after_sentence) {
        EXPECT_EQ(ja.compare(at + 3, 3, "。"), 0) << "an aside at " << open;
      }
    }
  }
}

TEST(Catalogue, ValuesGoInTheirPlaces) {
  EXPECT_EQ(rt::say(rt::Language::kEnglish, rt::Msg::kScaleDoesNotFit, {"3", "1400", "1000", "2"}),
            "--scale 3 does not fit the desktop (1400 x 1000), so the window is 2 times the "
            "screen.");
  EXPECT_EQ(rt::say(rt::Language::kJapanese, rt::Msg::kUnknownOption, {"-f"}),
            "-f というオプションはありません。");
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
