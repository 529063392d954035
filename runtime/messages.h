// The runtime's own words for people outside the screen: the fatal error's message
// on stderr and in the error box, in UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

// "続行不可能なエラーが発生しました <source> [<line>行]" and a line break, in UTF-8.
std::string fatal_message(const char* source_name, int32_t line);

// The same message in UTF-8 pieces around the source name and the line, for a
// writer that cannot format or allocate (a signal handler).
struct FatalMessageParts {
  std::string before_source, before_line, after_line;
};
FatalMessageParts fatal_message_parts();

}  // namespace rt
