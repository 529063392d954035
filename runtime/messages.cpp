#include "runtime/messages.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <cerrno>
#include <cstdio>
#include <vector>

namespace rt {

namespace {
// 続行不可能なエラーが発生しました %s [%u行]
constexpr const char kFatalFormat[] =
    "\x91\xB1\x8D\x73\x95\x73\x89\xC2\x94\x5C\x82\xC8\x83\x47\x83\x89\x81\x5B\x82\xAA\x94\xAD"
    "\x90\xB6\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x20\x25\x73\x20\x5B\x25\x75\x8D\x73\x5D\n";
}  // namespace

#ifdef _WIN32
// Windows has no iconv; its own code page 932 is the same table. One character at
// a time, so that a byte it cannot read becomes U+FFFD alone, as with iconv.
std::string sjis_to_utf8(std::string_view sjis) {
  std::string out;
  size_t i = 0;
  while (i < sjis.size()) {
    const auto lead = static_cast<unsigned char>(sjis[i]);
    const size_t n = IsDBCSLeadByteEx(932, lead) && i + 1 < sjis.size() ? 2 : 1;
    wchar_t w[2];
    const int wn =
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, sjis.data() + i, static_cast<int>(n), w, 2);
    char u[8];
    const int un =
        wn > 0 ? WideCharToMultiByte(CP_UTF8, 0, w, wn, u, sizeof u, nullptr, nullptr) : 0;
    if (un > 0 && !(n == 1 && IsDBCSLeadByteEx(932, lead))) {
      out.append(u, static_cast<size_t>(un));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";  // skip one byte that CP932 cannot read
      ++i;
    }
  }
  return out;
}
#else
std::string sjis_to_utf8(std::string_view sjis) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // musl, the C library of the WebAssembly build, has no CP932 but a SHIFT_JIS that
  // reads the program's texts the same way (0x5C a backslash, not a yen sign).
  if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-8", "SHIFT_JIS");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(sjis);
  std::string out;
  std::vector<char> buf(sjis.size() * 4 + 16);
  char* in = const_cast<char*>(sjis.data());
  size_t in_left = sjis.size();
  while (in_left > 0) {
    char* o = buf.data();
    size_t o_left = buf.size();
    const size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buf.data(), static_cast<size_t>(o - buf.data()));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";  // skip one byte that CP932 cannot read
      ++in;
      --in_left;
    }
  }
  iconv_close(cd);
  return out;
}

#endif

std::string paused_title(const std::string& title_utf8) {
  // （一時停止中）
  return title_utf8 + sjis_to_utf8("\x81\x69\x88\xEA\x8E\x9E\x92\xE2\x8E\x7E\x92\x86\x81\x6A");
}

std::string fatal_message(const char* source_name, int32_t line) {
  char text[512];
  std::snprintf(text, sizeof text, kFatalFormat, source_name ? source_name : "?",
                static_cast<unsigned>(line));
  return sjis_to_utf8(text);
}

FatalMessageParts fatal_message_parts() {
  const std::string_view format(kFatalFormat);
  const size_t s = format.find("%s"), u = format.find("%u");
  return {sjis_to_utf8(format.substr(0, s)), sjis_to_utf8(format.substr(s + 2, u - s - 2)),
          sjis_to_utf8(format.substr(u + 2))};
}

}  // namespace rt
