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

// A UTF-8 text as stdout and stderr are read where the program was started: on
// Windows in the code page of its console (932 in a Japanese cmd), else as it is.
std::string console_text(std::string_view utf8);

}  // namespace rt
