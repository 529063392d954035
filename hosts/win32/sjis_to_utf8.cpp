// Shift-JIS to UTF-8 on Windows, which has no iconv.
#include <windows.h>

#include <string>
#include <string_view>

#include "runtime/messages.h"

namespace rt {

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

}  // namespace rt
