// Shift-JIS to UTF-8 with iconv, on Linux and in the page.
#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messages.h"

namespace rt {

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

}  // namespace rt
