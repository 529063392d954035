// Texts for people outside the screen (stderr, the window title, the error box):
// the program's Shift-JIS converted to UTF-8.
#pragma once

#include <cstdint>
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

// "続行不可能なエラーが発生しました <source> [<line>行]" and a line break, in UTF-8.
std::string fatal_message(const char* source_name, int32_t line);

// The same message in UTF-8 pieces around the source name and the line, for a
// writer that cannot format or allocate (a signal handler).
struct FatalMessageParts {
  std::string before_source, before_line, after_line;
};
FatalMessageParts fatal_message_parts();

}  // namespace rt
