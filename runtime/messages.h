// Texts for people outside the screen (stderr, the window title, the error box):
// the program's Shift-JIS converted to UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Bytes that are not valid CP932 become U+FFFD; the result is always valid UTF-8.
std::string sjis_to_utf8(std::string_view sjis);

// "一時停止中" (paused), in Shift-JIS: the note on a paused window, and in its title.
inline constexpr char kPausedNote[] = "\x88\xea\x8e\x9e\x92\xe2\x8e\x7e\x92\x86";

// The window's title while paused: "<title>（一時停止中）", in UTF-8.
std::string paused_title(const std::string& title_utf8);

// "続行不可能なエラーが発生しました <source> [<line>行]" and a line break, in UTF-8.
std::string fatal_message(const char* source_name, int32_t line);

// The same message in UTF-8 pieces around the source name and the line, for a
// writer that cannot format or allocate (a signal handler).
struct FatalMessageParts {
  std::string before_source, before_line, after_line;
};
FatalMessageParts fatal_message_parts();

}  // namespace rt
