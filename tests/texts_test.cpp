// The program's texts are the Japanese they stand for, in Shift-JIS.
#include "demo/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "locale/text_encoding.h"
#include "runtime/messages.h"

namespace {

TEST(Texts, DecodeToTheirJapaneseWithTheirByteCounts) {
  const struct {
    demo::Text text;
    const char* japanese;
    // Counted in Shift-JIS, where a full-width character takes two bytes: the five characters of
    // kTitle make 10.
    int bytes;
  } kCases[] = {
      {demo::kTitle, "相似な図形", 10},
      {demo::kPressEnter, "エンターキーを押して下さい。", 28},
      {demo::kWatchAgain, "もう一度みますか。（ＹｏｒＮ）", 30},
      {demo::kHeadAB, "ＡＢ", 4},
      {demo::kHeadCD, "ＣＤ", 4},
      {demo::kEnterStarts, "エンターキーを押すと始まります。", 32},
      {demo::kEnterRecords, "エンターキーを押すとデータが取れます。", 38},
      {demo::kClosingMenu, "終了しますか（Ｙ＝１，Ｎ＝９，補助線＝５）", 42},
      {demo::kA, "A", 1},
      {demo::kKeyy, "y", 1},
      {demo::kKey9, "9", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.japanese);
    EXPECT_EQ(c.text.length, c.bytes);
    // Built from the stated length, not up to a terminator, so a wrong length also changes the
    // decoded text.
    EXPECT_EQ(rt::sjis_to_utf8(std::string(c.text.bytes, static_cast<size_t>(c.text.length))),
              c.japanese);
  }
}

TEST(Texts, FatalMessageNamesSourceAndLine) {
  EXPECT_EQ(rt::fatal_message("bas_main.cpp", 109),
            "続行不可能なエラーが発生しました bas_main.cpp [109行]\n");
}

TEST(Texts, InvalidShiftJisBecomesReplacementCharacters) {
  // The literals are split because B is a hex digit and would join the \xFF escape. 0xFF starts no
  // character and 0x82 lacks its trail byte; each becomes U+FFFD, EF BF BD in UTF-8.
  EXPECT_EQ(rt::sjis_to_utf8("A\xFF"
                             "B\x82"),
            "A\xEF\xBF\xBD"
            "B\xEF\xBF\xBD");
}

}  // namespace
