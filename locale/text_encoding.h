// The program's Shift-JIS read as Unicode and back, and UTF-8 as the console reads
// it: what the platform gives (iconv on POSIX, the code pages on Windows), for the
// runtime's messages and the hosts' texts alike.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Bytes that are not valid CP932 become U+FFFD; the result is always valid UTF-8.
std::string sjis_to_utf8(std::string_view sjis);
// The other way, for the texts that a window draws with the program's font; a
// character that Shift-JIS lacks becomes the font's geta mark.
std::string utf8_to_sjis(std::string_view utf8);

// Whether a character's CP932 bytes begin beyond the lead bytes of JIS X 0208
// (0xF0-0xFC: the user-defined rows and IBM's kanji such as 髙 and 﨑). The font
// lacks them and the drawing would read their two bytes apart (a geta mark and a
// stray half-width character), so utf8_to_sjis gives the geta mark for them.
inline bool beyond_jis_leads(std::string_view cp932_char) {
  return !cp932_char.empty() && static_cast<unsigned char>(cp932_char[0]) >= 0xF0;
}

// A UTF-8 text as stdout and stderr are read where the program was started: on
// Windows in the code page of its console (932 in a Japanese cmd), else as it is.
std::string console_text(std::string_view utf8);

}  // namespace rt
