// The texts outside the screen: both languages for every message, and the
// language chosen from the user's settings.
#include "locale/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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

bool at(const std::string& s, size_t i, std::string_view what) {
  return s.compare(i, what.size(), what) == 0;
}

// Hiragana (U+3041 to U+309F) at byte i.
bool hiragana_at(const std::string& s, size_t i) {
  if (i + 2 >= s.size() || static_cast<unsigned char>(s[i]) != 0xE3) return false;
  const auto b = static_cast<unsigned char>(s[i + 1]), c = static_cast<unsigned char>(s[i + 2]);
  return b == 0x81 || (b == 0x82 && c <= 0x9F);
}

// Where a Japanese text leaves a sentence without its 。: the bytes just after a
// sentence's last polite word (です, ます, ...) that neither 。 nor an aside in
// brackets follows, and after an aside that closes such a sentence without 。. A
// sentence quoted (『…してください』と伝えて) ends with its quote.
std::vector<size_t> unended_sentences(const std::string& ja) {
  static constexpr std::string_view kLastWords[] = {
      "ませんでした", "ください", "ました", "ません",
      "でした",       "です",     "ます"};  // the longest first
  std::vector<size_t> out;
  for (size_t i = 0; i < ja.size(); ++i)
    for (std::string_view word : kLastWords) {
      if (!at(ja, i, word)) continue;
      const size_t after = i + word.size();
      i = after - 1;
      if (hiragana_at(ja, after)) break;  // the word goes on: まですでに
      if (at(ja, after, "（")) {
        const size_t close = ja.find("）", after);
        if (close == std::string::npos || !at(ja, close + 3, "。")) out.push_back(after);
      } else if (!at(ja, after, "。") && !at(ja, after, "）") &&  // its own aside's end
                 !at(ja, after, "』") && !at(ja, after, "」")) {  // words quoted
        out.push_back(after);
      }
      break;
    }
  return out;
}

// One set of punctuation a language: a Japanese text has the full-width colon,
// comma and brackets (a half-width one only inside a word such as an address,
// http://192.168.1.10:8000/), an English text none of them; and in Japanese every
// sentence ends with 。.
TEST(Catalogue, OnePunctuationALanguageAndEverySentenceEnds) {
  const std::string half = ":,;()!?";
  const std::vector<std::string> full = {"：", "、", "，", "；", "（",
                                         "）", "！", "？", "。", "「"};
  const auto in_word = [](char c) { return c > ' ' && static_cast<unsigned char>(c) < 0x80; };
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
  for (const auto& text : texts) {
    const std::string& ja = text.second;
    SCOPED_TRACE(text.first + ": " + ja);
    for (size_t i = 0; i < ja.size(); ++i) {
      if (half.find(ja[i]) == std::string::npos) continue;
      EXPECT_TRUE(i > 0 && i + 1 < ja.size() && in_word(ja[i - 1]) && in_word(ja[i + 1]))
          << "half-width " << ja[i] << " at " << i;
    }
    EXPECT_EQ(unended_sentences(ja), std::vector<size_t>{});
  }
  // The rule itself, on texts that break it and texts that keep it.
  EXPECT_EQ(unended_sentences("読めません。インストールしてください"), std::vector<size_t>{54});
  EXPECT_EQ(unended_sentences("表示します（帯が広くなります）"), std::vector<size_t>{15});
  EXPECT_EQ(unended_sentences("不明なオプションです: {}"), std::vector<size_t>{30});
  EXPECT_EQ(unended_sentences("一時停止中（押したキーは再開後に効きます）"), std::vector<size_t>{});
  EXPECT_EQ(unended_sentences("001.png まですでにあります。"), std::vector<size_t>{});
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
