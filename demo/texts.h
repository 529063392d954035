// The demonstration's texts, in Shift-JIS. Written as escapes: raw Shift-JIS in a
// source file breaks, since a trail byte 0x5C reads as a backslash.
// scripts/sjis-literal prints the escapes of a text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace demo {

struct Text {
  const char* bytes;
  int32_t length;
};

template <size_t N>
constexpr Text text(const char (&s)[N]) {
  return {s, static_cast<int32_t>(N - 1)};
}

// 相似な図形 (the window title)
constexpr Text kTitle = text("\x91\x8A\x8E\x97\x82\xC8\x90\x7D\x8C\x60");
// エンターキーを押して下さい。
constexpr Text kPressEnter = text(
    "\x83\x47\x83\x93\x83\x5E\x81\x5B\x83\x4C\x81\x5B\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x89\xBA"
    "\x82\xB3\x82\xA2\x81\x42");
// もう一度みますか。（ＹｏｒＮ）
constexpr Text kWatchAgain = text(
    "\x82\xE0\x82\xA4\x88\xEA\x93\x78\x82\xDD\x82\xDC\x82\xB7\x82\xA9\x81\x42\x81\x69\x82\x78"
    "\x82\x8F\x82\x92\x82\x6D\x81\x6A");
// ＡＢ
constexpr Text kHeadAB = text("\x82\x60\x82\x61");
// ＣＤ
constexpr Text kHeadCD = text("\x82\x62\x82\x63");
// エンターキーを押すと始まります。
constexpr Text kEnterStarts = text(
    "\x83\x47\x83\x93\x83\x5E\x81\x5B\x83\x4C\x81\x5B\x82\xF0\x89\x9F\x82\xB7\x82\xC6\x8E\x6E"
    "\x82\xDC\x82\xE8\x82\xDC\x82\xB7\x81\x42");
// エンターキーを押すとデータが取れます。
constexpr Text kEnterRecords = text(
    "\x83\x47\x83\x93\x83\x5E\x81\x5B\x83\x4C\x81\x5B\x82\xF0\x89\x9F\x82\xB7\x82\xC6\x83\x66"
    "\x81\x5B\x83\x5E\x82\xAA\x8E\xE6\x82\xEA\x82\xDC\x82\xB7\x81\x42");
// 終了しますか（Ｙ＝１，Ｎ＝９，補助線＝５）
constexpr Text kClosingMenu = text(
    "\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x69\x82\x78\x81\x81\x82\x50\x81\x43"
    "\x82\x6D\x81\x81\x82\x58\x81\x43\x95\xE2\x8F\x95\x90\xFC\x81\x81\x82\x54\x81\x6A");

// The one-byte texts: vertex labels and the keys compared.
constexpr Text kA = text("A"), kB = text("B"), kC = text("C"), kD = text("D"), kE = text("E");
constexpr Text kKeyY = text("Y"), kKeyy = text("y");
constexpr Text kKey1 = text("1"), kKey5 = text("5"), kKey9 = text("9");

}  // namespace demo
