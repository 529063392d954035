// Shift-JIS to UTF-8 and back with iconv, on Linux and in the page.
#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "locale/text_encoding.h"

namespace rt {

namespace {

// `text` from one code to the other; where a character cannot be read or written,
// `bad` in its place, skipping one byte (a character's whole UTF-8 form when
// `from_utf8`).
std::string convert(std::string_view text, const char* to, const char* from, bool from_utf8,
                    std::string_view bad) {
  iconv_t cd = iconv_open(to, from);
  // musl, the C library of the WebAssembly build, has no CP932 but a SHIFT_JIS that
  // reads the program's texts the same way (0x5C a backslash, not a yen sign).
  if (cd == reinterpret_cast<iconv_t>(-1))
    cd = std::string_view(to) == "CP932" ? iconv_open("SHIFT_JIS", from)
                                         : iconv_open(to, "SHIFT_JIS");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  std::vector<char> buf(text.size() * 4 + 16);
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  while (in_left > 0) {
    char* o = buf.data();
    size_t o_left = buf.size();
    const size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buf.data(), static_cast<size_t>(o - buf.data()));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out += bad;
      do {
        ++in;
        --in_left;
      } while (from_utf8 && in_left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string sjis_to_utf8(std::string_view sjis) {
  return convert(sjis, "UTF-8", "CP932", false, "\xEF\xBF\xBD");
}

std::string utf8_to_sjis(std::string_view utf8) {
  const std::string_view geta = "\x81\xAC";
  // One character at a time: musl writes "*" for a character that the code lacks,
  // where glibc fails; either way it is the geta mark.
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 1;
    while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80)
      ++n;
    const std::string_view c = utf8.substr(i, n);
    const std::string s = convert(c, "CP932", "UTF-8", true, geta);
    out += (s == "*" && c != "*") || beyond_jis_leads(s) ? std::string(geta) : s;
    i += n;
  }
  return out;
}

}  // namespace rt
