/*
 * Builds the fatal message from one Shift-JIS format, either filled in and then converted to
 * UTF-8, or cut at its two placeholders into converted pieces.
 */
#include "runtime/messages.h"

#include <cstdio>

#include "locale/text_encoding.h"

namespace rt {

namespace {
// 続行不可能なエラーが発生しました %s [%u行]
constexpr const char kFatalFormat[] =
    "\x91\xB1\x8D\x73\x95\x73\x89\xC2\x94\x5C\x82\xC8\x83\x47\x83\x89\x81\x5B\x82\xAA\x94\xAD"
    "\x90\xB6\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x20\x25\x73\x20\x5B\x25\x75\x8D\x73\x5D\n";
}  // namespace

std::string fatal_message(const char* source_name, int32_t line) {
  char text[512];
  std::snprintf(text, sizeof text, kFatalFormat, source_name ? source_name : "?",
                static_cast<unsigned>(line));
  return sjis_to_utf8(text);
}

FatalMessageParts fatal_message_parts() {
  const std::string_view format(kFatalFormat);
  const size_t s = format.find("%s"), u = format.find("%u");
  // The + 2 steps over a placeholder; between the two lie u - s - 2 = 2 bytes, a space and a
  // bracket.
  return {sjis_to_utf8(format.substr(0, s)), sjis_to_utf8(format.substr(s + 2, u - s - 2)),
          sjis_to_utf8(format.substr(u + 2))};
}

}  // namespace rt
